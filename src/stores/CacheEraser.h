#pragma once

#include "stores/AddressMatch.h"
#include "stores/StoreOutcome.h"

#include <string>

// Removes the entries of localFolder/cache2/entries whose key names a
// matching address (for a site, also the entries loaded under it: their
// partition key names it), and the matching ones Firefox already doomed
// (cache2/doomed, cache2/trash*). When an entry goes, the index and its log
// go too, so that Firefox builds them again. An entry that cannot be read as
// Firefox reads it stays; when its bytes may still name a matching address,
// it is counted as left (unread), and the cache is Left. A link is never
// followed; nothing outside cache2 changes. Missing when there is no
// cache2/entries folder.
CStoreOutcome EraseCacheEntries(const std::string& localFolder, const CAddressMatch& match);
