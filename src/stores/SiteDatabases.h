#pragma once

#include "stores/AddressMatch.h"
#include "stores/StoreOutcome.h"

#include <string>
#include <vector>

// The site's rows in the profile's databases, each erased in a transaction
// of its own on the file itself, as Firefox forgets a site: cookies of its
// hosts and domain, and those set by others under it as the top site
// (partitioned); permissions of its origins and the storage grants naming
// it; site preferences of its hosts; local storage of its origins and of
// others under it. site is of the Site form; other forms erase nothing.
// Gives one outcome each for cookies, permissions, site preferences and
// local storage, whose removed counts rows of any of the file's tables. A
// file that is missing is skipped; one that is no database, is damaged,
// locked or not as Firefox keeps it is left as it was and named.
std::vector<CStoreOutcome> EraseSiteDatabases(const std::string& profileFolder,
                                              const CAddressMatch& site);

// How many cookies the erase would take; 0 when the profile has no cookie
// file or it cannot be read.
long long CountSiteCookies(const std::string& profileFolder, const CAddressMatch& site);
