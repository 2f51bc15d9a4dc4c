#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The addresses an erase took, as the profile's other stores are searched
// for them.
class CAddressMatch {
public:
    // Exactly these addresses.
    static CAddressMatch Addresses(const std::vector<std::string>& urls);
    // Every address whose host is domain or lies under it; domain is a site
    // as SiteOfHost gives it. An IP address is its one host alone.
    // known are the site's addresses that the history file held.
    static CAddressMatch Site(const std::string& domain,
                              const std::vector<std::string>& known = {});
    // Every web address (http, https, ftp, file) but these kept ones, as
    // after erasing all unbookmarked history.
    static CAddressMatch AllBut(const std::vector<std::string>& kept);

    bool Matches(std::string_view url) const;
    // The site's domain, for the stores kept by host; empty for the other forms.
    const std::string& Domain() const { return m_domain; }
    // Whether host (lower case, as HostOfUrl gives it) is the site's or under it.
    bool HostMatches(std::string_view host) const;

    enum class Kind { Addresses, Site, AllBut };
    Kind Form() const { return m_kind; }
    // For the stores named by a hash of an address: the addresses
    // (Addresses), the site's known ones (Site), or the kept ones (AllBut).
    const std::unordered_set<std::string>& Urls() const { return m_urls; }

private:
    Kind m_kind = Kind::Addresses;
    std::unordered_set<std::string> m_urls; // the addresses, or the kept ones
    std::string m_domain;
};
