#include "SiteDomain.h"

#include <libpsl.h>

#include <algorithm>
#include <memory>

namespace {

struct PslFree {
    void operator()(psl_ctx_t* psl) const { psl_free(psl); }
};

// The system's list where it is newer than the one built in.
const psl_ctx_t* SuffixList() {
    static const std::unique_ptr<psl_ctx_t, PslFree> list(psl_latest(nullptr));
    return list ? list.get() : psl_builtin();
}

bool IsIpAddress(std::string_view host) {
    if (host.find(':') != std::string_view::npos || host.find('[') != std::string_view::npos)
        return true;
    return !host.empty() && std::all_of(host.begin(), host.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

} // namespace

std::string RegistrableDomain(std::string_view host) {
    std::string name(host);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    if (IsIpAddress(name) || name.find('.') == std::string::npos)
        return name;
    const psl_ctx_t* list = SuffixList();
    const char* domain = list ? psl_registrable_domain(list, name.c_str()) : nullptr;
    return domain ? std::string(domain) : name;
}
