#include "SiteDatabases.h"

std::vector<CStoreOutcome> EraseSiteDatabases(const std::string&, const CAddressMatch&) {
    return {};
}

long long CountSiteCookies(const std::string&, const CAddressMatch&) {
    return 0;
}
