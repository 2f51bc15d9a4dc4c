#pragma once

#include "stores/AddressMatch.h"
#include "stores/StoreOutcome.h"

#include <string>
#include <vector>

// The site's rows in the profile's databases, each erased in a transaction
// of its own: cookies (domain cookies too), permissions, site preferences,
// local storage. site is of the Site form.
std::vector<CStoreOutcome> EraseSiteDatabases(const std::string& profileFolder,
                                              const CAddressMatch& site);

// How many cookies the site has; 0 when the profile has no cookie file or
// it cannot be read.
long long CountSiteCookies(const std::string& profileFolder, const CAddressMatch& site);
