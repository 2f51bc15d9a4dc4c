#pragma once

#include "stores/AddressMatch.h"
#include "stores/StoreOutcome.h"

#include <string>

// Removes the entries of localFolder/cache2/entries whose key names a
// matching address; when one goes, the index and its log go too, so that
// Firefox builds them again.
CStoreOutcome EraseCacheEntries(const std::string& localFolder, const CAddressMatch& match);
