#include "SiteDomain.h"

#include "history/SiteHost.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <libpsl.h>

#include <algorithm>
#include <memory>

namespace {

using Kind = CSiteRule::Kind;

// The longest host name DNS allows, in ASCII.
constexpr size_t MAX_HOST_NAME = 253;

struct PslFree {
    void operator()(psl_ctx_t* psl) const { psl_free(psl); }
};

// The system's list where it is newer than the one built in.
const psl_ctx_t* SuffixList() {
    static const std::unique_ptr<psl_ctx_t, PslFree> list(psl_latest(nullptr));
    return list ? list.get() : psl_builtin();
}

bool AllOf(std::string_view text, bool (*test)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

CSiteRule Rule(Kind kind, std::string name, std::string domain = {}) {
    CSiteRule rule;
    rule.kind = kind;
    rule.name = std::move(name);
    rule.domain = std::move(domain);
    rule.exactHost = IsIpAddress(rule.domain);
    return rule;
}

// An IPv6 address as URLs write it, in brackets and in its shortest form.
CSiteRule Ipv6Site(std::string_view host) {
    if (host.front() == '[') {
        if (host.size() < 2 || host.back() != ']')
            return {};
        host = host.substr(1, host.size() - 2);
    }
    QUrl url;
    url.setHost(QString::fromUtf8(host.data(), static_cast<int>(host.size())), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const std::string address = "[" + url.host(QUrl::FullyEncoded).toStdString() + "]";
    return Rule(Kind::Site, address, address);
}

// The name in ASCII, as Firefox files hosts; empty when IDNA finds it
// invalid. Qt keeps a label in its "xn--" form when that form does not
// decode, or decodes to text that would be written otherwise.
std::string AsciiName(std::string_view host) {
    const QString given = QString::fromUtf8(host.data(), static_cast<int>(host.size()));
    const QByteArray ace = QUrl::toAce(given).toLower();
    if (ace.isEmpty() || ace.size() > static_cast<int>(MAX_HOST_NAME) || ace.endsWith('.'))
        return {};
    const QString unicode = QUrl::fromAce(ace, QUrl::IgnoreIDNWhitelist);
    if (QUrl::toAce(unicode).toLower() != ace)
        return {};
    for (const QString& label : unicode.split(QLatin1Char('.')))
        if (label.startsWith(QLatin1String("xn--")))
            return {};
    return ace.toStdString();
}

// A name whose last label is a number is read as an IPv4 address, as
// browsers read it.
bool EndsInANumber(std::string_view name) {
    const std::string_view last = name.substr(name.rfind('.') + 1);
    if (AllOf(last, IsDigit))
        return true;
    return last.size() >= 2 && last.substr(0, 2) == "0x" &&
           std::all_of(last.begin() + 2, last.end(), IsHexDigit);
}

// Four numbers from 0 to 255, as Firefox writes an IPv4 address.
bool IsWholeIpv4(std::string_view name) {
    int parts = 0;
    for (size_t at = 0; at <= name.size(); ++parts) {
        const size_t end = std::min(name.find('.', at), name.size());
        const std::string_view part = name.substr(at, end - at);
        if (!AllOf(part, IsDigit) || part.size() > 3 || (part.size() > 1 && part[0] == '0') ||
            std::stoi(std::string(part)) > 255)
            return false;
        at = end + 1;
    }
    return parts == 4;
}

bool IsPublicSuffix(const std::string& name) {
    // No implicit "*" rule: an unknown single name is no suffix.
    const psl_ctx_t* list = SuffixList();
    return list &&
           psl_is_public_suffix2(list, name.c_str(), PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) != 0;
}

std::string RegistrableDomain(const std::string& name) {
    const psl_ctx_t* list = SuffixList();
    const char* domain = list ? psl_registrable_domain(list, name.c_str()) : nullptr;
    return domain ? std::string(domain) : name;
}

} // namespace

CSiteRule SiteOfHost(std::string_view host) {
    // 1. The closing dot of a fully qualified name says nothing of the site.
    if (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    if (host.empty())
        return {};
    // 2. An IPv6 address is its own site.
    if (host.front() == '[' || host.find(':') != std::string_view::npos)
        return Ipv6Site(host);
    // 3. The name in ASCII.
    const std::string name = AsciiName(host);
    if (name.empty())
        return {};
    // 4. An IPv4 address is its own site; a part of one is none.
    if (EndsInANumber(name))
        return IsWholeIpv4(name) ? Rule(Kind::Site, name, name) : Rule(Kind::NotAnAddress, name);
    // 5. A suffix is shared by many sites.
    if (IsPublicSuffix(name))
        return Rule(Kind::PublicSuffix, name);
    // 6. A single name is its own site.
    if (name.find('.') == std::string::npos)
        return Rule(name == "localhost" ? Kind::Site : Kind::LocalName, name, name);
    // 7. Any other name is of its registrable domain.
    return Rule(Kind::Site, name, RegistrableDomain(name));
}

std::string NotASiteText(const CSiteRule& rule, std::string_view host) {
    const std::string quoted = "'" + std::string(host) + "'";
    switch (rule.kind) {
    case Kind::Site:
    case Kind::LocalName:
        break;
    case Kind::PublicSuffix:
        return quoted + " is a public suffix that many sites share, not a site";
    case Kind::NotAnAddress:
        return quoted + " is not a whole IP address";
    case Kind::InvalidName:
        return quoted + " is not a valid host name";
    }
    return {};
}
