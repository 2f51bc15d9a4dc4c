#include "SiteHost.h"

#include "platform/StrCase.h"

#include <algorithm>

std::optional<std::string_view> AuthorityOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return std::nullopt;
    const std::string_view authority = url.substr(scheme + 3);
    return authority.substr(0, authority.find_first_of("/?#"));
}

std::string HostOfUrl(std::string_view url) {
    std::optional<std::string_view> found = AuthorityOf(url);
    if (!found)
        return {};
    std::string_view authority = *found;
    // No user or password.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // No port; an IPv6 address keeps its brackets and colons.
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
        authority = authority.substr(0, colon);
    return platform::AsciiLower(std::string(authority));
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
