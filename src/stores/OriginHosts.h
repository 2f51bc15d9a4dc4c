#pragma once

#include "stores/AddressMatch.h"

#include <string>
#include <string_view>
#include <vector>

// The hosts an origin in Firefox's stores names: its own, and those its
// attributes after '^' name (the top site its storage is partitioned under,
// its first party). Hosts are lower case, an IPv6 address in brackets, as
// HostOfUrl gives them.
struct COriginHosts {
    std::string host;                // the origin's own host; empty when none
    std::vector<std::string> others; // the hosts its attributes name

    // Whether any of them is the site's.
    bool AnyOf(const CAddressMatch& site) const;
};

// Which attributes name a host: the partition key's top site and the first
// party, or the partition key's alone (as Firefox forgets a site's rows).
enum class NamingAttributes { All, PartitionKey };

// The hosts an attribute suffix names: "^userContextId=1&partitionKey=%28https%2Cexample.com%29"
// names "example.com". The leading '^' may be left out.
std::vector<std::string> HostsOfAttributes(std::string_view suffix,
                                           NamingAttributes which = NamingAttributes::All);

// An origin as Firefox writes it: "https://www.example.com:8080^userContextId=1".
COriginHosts HostsOfOrigin(std::string_view origin, NamingAttributes which = NamingAttributes::All);

// A storage folder's name, the origin with its '/', ':' and other characters
// a file name cannot hold made '+': "https+++www.example.com+8080^userContextId=1".
COriginHosts HostsOfStorageFolder(std::string_view name);

// A host as the site's hosts are compared: lower case, an IPv6 address in brackets.
std::string HostForm(std::string_view host);
