#pragma once

#include "stores/AddressMatch.h"
#include "stores/ProfileFolders.h"
#include "stores/StoreOutcome.h"

#include <string>
#include <vector>

// Erases what the profile keeps of the matching addresses beyond its history
// file: the session files, the cache, thumbnails and previews, and for a
// site (the Site form) its cookies, permissions, preferences and data. Each
// store changes in one step of its own; a missing one is skipped, and one
// that cannot be changed is left as it was and named, never stopping the
// others. Nothing is written outside the profile's two folders.
std::vector<CStoreOutcome> EraseProfileStores(const CProfileFolders& folders,
                                              const CAddressMatch& match);

// The same for the profile of the history file at historyPath, while holding
// the profile's lock as Firefox takes it: a profile that a program holds is
// left as it was, every store named.
std::vector<CStoreOutcome> EraseStoresOfHistoryFile(const std::string& historyPath,
                                                    const CAddressMatch& match);
