#pragma once

#include <string>
#include <string_view>

// What a host names as a site, as an erase of a site takes it.
struct CSiteRule {
    enum class Kind {
        Site,         // a registrable domain, an IP address or localhost
        LocalName,    // a single name such as "intranet": a site where the profile visited it
        PublicSuffix, // "com", "co.uk", "github.io": shared by many sites, none of them
        NotAnAddress, // "0.0.1": a part of an IP address, or a name ending in a number
        InvalidName,  // no host name, in ASCII or by IDNA
    };
    Kind kind = Kind::InvalidName;
    std::string name;       // the host in ASCII (IDNA), lower case; empty when invalid
    std::string domain;     // the site: name's registrable domain, or name; empty when no site
    bool exactHost = false; // the site is this one host, with none under it: an IP address

    bool IsSite() const { return kind == Kind::Site || kind == Kind::LocalName; }
};

// The site of host as Firefox forgets it: its registrable domain under the
// Public Suffix List ("www.example.co.uk" is of "example.co.uk"). An IP
// address or a single name is its own site. What would take many sites at
// once (a public suffix, a part of an address) is no site. host is UTF-8 in
// any letter case, as typed or as HostOfUrl gives it; a closing dot is allowed.
CSiteRule SiteOfHost(std::string_view host);

// Why the rule refuses host, host quoted as given: "'co.uk' is a public
// suffix that many sites share, not a site"; empty for a site.
std::string NotASiteText(const CSiteRule& rule, std::string_view host);
