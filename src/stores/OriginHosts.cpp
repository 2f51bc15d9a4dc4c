#include "OriginHosts.h"

#include "history/SiteHost.h"
#include "platform/StrCase.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t NONE = std::string_view::npos;

// An attribute's value, form-encoded as Firefox writes the suffix, with the
// ':' Firefox writes as '+' (an IPv6 address's) put back.
std::string Decoded(std::string_view value) {
    // The order matters: a plain '+' becomes a space before percent-decoding, so a '+' found
    // afterwards came from "%2B". "%5B%2B%2B1%5D" decodes to "[++1]" and ends as "[::1]".
    QByteArray encoded(value.data(), static_cast<qsizetype>(value.size()));
    encoded.replace('+', ' ');
    QByteArray decoded = QByteArray::fromPercentEncoding(encoded);
    return decoded.replace('+', ':').toStdString();
}

// The site of a partition key "(scheme,site[,port][,f])", or of its older
// form, the site alone.
std::string PartitionSite(std::string_view key) {
    // The size test comes first, as front and back need a character and size - 2 must not wrap.
    if (key.size() < 2 || key.front() != '(' || key.back() != ')')
        return HostForm(key);
    const std::string_view fields = key.substr(1, key.size() - 2);
    const size_t comma = fields.find(',');
    if (comma == NONE)
        return {};
    // "(https,example.com,8080)" leaves "example.com,8080" here, and the cut at the next comma
    // gives "example.com"; without a further comma the whole rest is the site.
    const std::string_view rest = fields.substr(comma + 1);
    return HostForm(rest.substr(0, rest.find(',')));
}

// The origin's own part and its attribute suffix, split at the '^'.
std::pair<std::string_view, std::string_view> SplitSuffix(std::string_view origin) {
    const size_t caret = origin.find('^');
    if (caret == NONE)
        return {origin, {}};
    // The suffix keeps its '^'. Both views point into the caller's text and must not outlive it.
    return {origin.substr(0, caret), origin.substr(caret)};
}

// The host of a folder name's "host[+port]" part; an IPv6 address is
// "[++1]" with its ':' made '+'.
std::string FolderHost(std::string_view hostAndPort) {
    if (!hostAndPort.empty() && hostAndPort.front() == '[') {
        // "[++1]+8080" is cut to "[++1]". Without a ']' npos + 1 wraps to 0, so the address is
        // empty and no host comes of it.
        std::string address(hostAndPort.substr(0, hostAndPort.find(']') + 1));
        std::replace(address.begin(), address.end(), '+', ':');
        return HostForm(address);
    }
    return HostForm(hostAndPort.substr(0, hostAndPort.find('+')));
}

} // namespace

bool COriginHosts::AnyOf(const CAddressMatch& site) const {
    if (!host.empty() && site.HostMatches(host))
        return true;
    return std::any_of(others.begin(), others.end(),
                       [&site](const std::string& other) { return site.HostMatches(other); });
}

std::string HostForm(std::string_view host) {
    std::string form = platform::AsciiLower(std::string(host));
    if (form.find(':') != std::string::npos && form.front() != '[')
        form = "[" + form + "]";
    return form;
}

std::vector<std::string> HostsOfAttributes(std::string_view suffix, NamingAttributes which) {
    if (!suffix.empty() && suffix.front() == '^')
        suffix.remove_prefix(1);
    std::vector<std::string> hosts;
    while (!suffix.empty()) {
        const std::string_view pair = suffix.substr(0, suffix.find('&'));
        const size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string value = equals == NONE ? std::string() : Decoded(pair.substr(equals + 1));
        std::string host;
        if (name == "partitionKey")
            host = PartitionSite(value);
        else if (name == "firstPartyDomain" && which == NamingAttributes::All)
            host = HostForm(value);
        if (!host.empty())
            hosts.push_back(host);
        // The last pair has no '&' behind it; min keeps the step from running past the end.
        suffix.remove_prefix(std::min(suffix.size(), pair.size() + 1));
    }
    return hosts;
}

COriginHosts HostsOfOrigin(std::string_view origin, NamingAttributes which) {
    const auto [own, suffix] = SplitSuffix(origin);
    return {HostOfUrl(own), HostsOfAttributes(suffix, which)};
}

COriginHosts HostsOfStorageFolder(std::string_view name) {
    const auto [own, suffix] = SplitSuffix(name);
    // "scheme+++host[+port]": the "://" made "+++".
    const size_t separator = own.find("+++");
    COriginHosts hosts{{}, HostsOfAttributes(suffix)};
    if (separator != NONE && separator > 0)
        hosts.host = FolderHost(own.substr(separator + 3));
    return hosts;
}
