#include "SiteHost.h"

#include <algorithm>
#include <cctype>

std::string HostOfUrl(std::string_view url) {
    // The authority follows "scheme://" and ends at the path, query or fragment.
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // No user or password.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // No port; an IPv6 address keeps its brackets and colons.
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
        authority = authority.substr(0, colon);
    std::string host(authority);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

std::string ReversedHost(std::string_view host) {
    std::string reversed(host.rbegin(), host.rend());
    return reversed + '.';
}

bool IsIpAddress(std::string_view host) {
    if (host.empty())
        return false;
    return host.front() == '[' || std::all_of(host.begin(), host.end(), [](char c) {
               return (c >= '0' && c <= '9') || c == '.';
           });
}
