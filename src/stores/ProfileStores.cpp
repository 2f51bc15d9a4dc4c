/*
 * Runs the erasers of the profile's stores one after another and gathers their outcomes in one
 * list. Starting from a history file, it first works out the folders and takes the profile's lock,
 * and erases only when the lock is held. EraseProfileStores takes no lock itself, so a direct
 * caller must see to that.
 */
#include "ProfileStores.h"

#include "platform/ProfileLockHold.h"
#include "stores/CacheEraser.h"
#include "stores/SessionStoreEraser.h"
#include "stores/SiteDatabases.h"
#include "stores/SiteFiles.h"

namespace {

void Append(std::vector<CStoreOutcome>& to, std::vector<CStoreOutcome> more) {
    // more is this function's own copy, so its elements can be moved out.
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// What a profile held by another program keeps: everything, as it was.
std::vector<CStoreOutcome> LeftWhole(const std::string& folder, const std::string& why) {
    std::vector<CStoreOutcome> outcomes;
    for (const ProfileStore store : {ProfileStore::SessionFiles, ProfileStore::Cache}) {
        outcomes.emplace_back(store);
        outcomes.back().Leave(folder, why);
    }
    return outcomes;
}

} // namespace

std::vector<CStoreOutcome> EraseProfileStores(const CProfileFolders& folders,
                                              const CAddressMatch& match) {
    std::vector<CStoreOutcome> outcomes;
    // 1. What every erase reaches: sessions, cache, images of the pages.
    outcomes.push_back(EraseSessionFiles(folders.profile, match));
    // The cache is sought in the local folder, the sessions in the profile folder; the two may be
    // the same.
    outcomes.push_back(EraseCacheEntries(folders.local, match));
    Append(outcomes, EraseAddressImages(folders, match));
    // 2. What a site keeps by its host.
    if (match.Form() == CAddressMatch::Kind::Site) {
        Append(outcomes, EraseSiteDatabases(folders.profile, match));
        Append(outcomes, EraseSiteFiles(folders, match));
    }
    return outcomes;
}

std::vector<CStoreOutcome> EraseStoresOfHistoryFile(const std::string& historyPath,
                                                    const CAddressMatch& match) {
    const CProfileFolders folders = FoldersOfHistoryFile(historyPath);
    // Declared outside the switch, the lock object lives until the erase's result has been built.
    platform::CProfileLockHold lock;
    switch (lock.Take(folders.profile)) {
    case platform::ProfileLockResult::Held:
        return EraseProfileStores(folders, match);
    case platform::ProfileLockResult::InUse:
        return LeftWhole(folders.profile, "a program, such as Firefox, is using the profile");
    case platform::ProfileLockResult::Unwritable:
        break;
    }
    return LeftWhole(folders.profile, "the profile folder cannot be written");
}
