#include "ProfileStores.h"

#include "stores/CacheEraser.h"
#include "stores/SessionStoreEraser.h"
#include "stores/SiteDatabases.h"
#include "stores/SiteFiles.h"

namespace {

void Append(std::vector<CStoreOutcome>& to, std::vector<CStoreOutcome> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

} // namespace

std::vector<CStoreOutcome> EraseProfileStores(const CProfileFolders& folders,
                                              const CAddressMatch& match) {
    std::vector<CStoreOutcome> outcomes;
    // 1. What every erase reaches: sessions, cache, images of the pages.
    outcomes.push_back(EraseSessionFiles(folders.profile, match));
    outcomes.push_back(EraseCacheEntries(folders.local, match));
    Append(outcomes, EraseAddressImages(folders, match));
    // 2. What a site keeps by its host.
    if (match.Form() == CAddressMatch::Kind::Site) {
        Append(outcomes, EraseSiteDatabases(folders.profile, match));
        Append(outcomes, EraseSiteFiles(folders, match));
    }
    return outcomes;
}
