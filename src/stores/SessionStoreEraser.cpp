#include "SessionStoreEraser.h"

CStoreOutcome EraseSessionFiles(const std::string&, const CAddressMatch&) {
    return CStoreOutcome{ProfileStore::SessionFiles};
}
