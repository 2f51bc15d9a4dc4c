#pragma once

#include "stores/AddressMatch.h"
#include "stores/StoreOutcome.h"

#include <string>

// Rewrites each session file of the profile (sessionstore.jsonlz4,
// sessionstore-backups/*.jsonlz4 and *.baklz4, upgrade.jsonlz4-*) without
// the matching addresses: a tab's back and forward entries that name one
// (its index kept on the same page), and the closed tabs, windows and groups
// that name one. An open tab's current page stays. Each file is replaced
// whole, with its mode; one that cannot be read is left and named.
CStoreOutcome EraseSessionFiles(const std::string& profileFolder, const CAddressMatch& match);
