#include "SiteFiles.h"

std::vector<CStoreOutcome> EraseSiteFiles(const CProfileFolders&, const CAddressMatch&) {
    return {};
}

bool HasSiteStorage(const std::string&, const CAddressMatch&) {
    return false;
}

std::vector<CStoreOutcome> EraseAddressImages(const CProfileFolders&, const CAddressMatch&) {
    return {};
}
