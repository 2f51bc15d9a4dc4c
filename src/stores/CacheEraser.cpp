#include "CacheEraser.h"

CStoreOutcome EraseCacheEntries(const std::string&, const CAddressMatch&) {
    return CStoreOutcome{ProfileStore::Cache};
}
