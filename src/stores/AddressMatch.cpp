/*
 * Tests addresses against an erase by one of three rules, which a factory method fixes along with
 * a set of addresses. The set selects for Addresses and spares for AllBut, while Site goes by host
 * alone and never consults it in Matches.
 */
#include "AddressMatch.h"

#include "history/SiteHost.h"
#include "platform/StrCase.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The schemes Firefox keeps history of; its own pages are not erased.
constexpr std::array<std::string_view, 4> WEB_SCHEMES = {"http:", "https:", "ftp:", "file:"};

bool IsWebAddress(std::string_view url) {
    return std::any_of(WEB_SCHEMES.begin(), WEB_SCHEMES.end(), [url](std::string_view scheme) {
        return platform::StrNICmp(url, scheme, scheme.size()) == 0;
    });
}

} // namespace

CAddressMatch CAddressMatch::Addresses(const std::vector<std::string>& urls) {
    CAddressMatch match;
    match.m_kind = Kind::Addresses;
    match.m_urls.insert(urls.begin(), urls.end());
    return match;
}

CAddressMatch CAddressMatch::Site(const std::string& domain,
                                  const std::vector<std::string>& known) {
    CAddressMatch match;
    match.m_kind = Kind::Site;
    match.m_domain = domain;
    match.m_urls.insert(known.begin(), known.end());
    return match;
}

CAddressMatch CAddressMatch::AllBut(const std::vector<std::string>& kept) {
    CAddressMatch match;
    match.m_kind = Kind::AllBut;
    match.m_urls.insert(kept.begin(), kept.end());
    return match;
}

bool CAddressMatch::Matches(std::string_view url) const {
    switch (m_kind) {
    case Kind::Addresses:
        return m_urls.count(std::string(url)) != 0;
    case Kind::Site:
        return HostMatches(HostOfUrl(url));
    case Kind::AllBut:
        return IsWebAddress(url) && m_urls.count(std::string(url)) == 0;
    }
    return false;
}

bool CAddressMatch::HostMatches(std::string_view host) const {
    // The size test keeps the subtraction below from wrapping around.
    if (m_kind != Kind::Site || m_domain.empty() || host.size() < m_domain.size())
        return false;
    // Equal lengths end here, so at is at least 1 below and host[at - 1] stays in range.
    if (host.size() == m_domain.size())
        return host == m_domain;
    // No host lies under an IP address: "10.0.0.1" is not of "0.0.1".
    if (IsIpAddress(m_domain))
        return false;
    // A dot before the domain: "notexample.com" is not of "example.com".
    const size_t at = host.size() - m_domain.size();
    return host[at - 1] == '.' && host.substr(at) == m_domain;
}
