#pragma once

#include <optional>
#include <string>
#include <string_view>

// The authority of an address ("user@host:port"): what follows its "://", up
// to its path, query or fragment; none when it has no "://".
std::optional<std::string_view> AuthorityOf(std::string_view url);

// The host of an address as Firefox files its places under it: lower case,
// without user, password or port; empty when the address names none.
std::string HostOfUrl(std::string_view url);

// The host as moz_places.rev_host holds it: reversed, with a closing dot.
std::string ReversedHost(std::string_view host);

// Whether host is an IP address as URLs write it ("127.0.0.1", "[::1]"), or
// a part of one ("0.0.1"): a site of its own, with no host under it.
bool IsIpAddress(std::string_view host);
