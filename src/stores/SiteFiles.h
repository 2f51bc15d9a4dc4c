#pragma once

#include "stores/AddressImages.h" // EraseAddressImages, the images of erased addresses
#include "stores/AddressMatch.h"
#include "stores/ProfileFolders.h"
#include "stores/StoreOutcome.h"

#include <string>
#include <vector>

// The site's files (site is of the Site form), as Firefox's "Forget About
// This Site" clears them, in the profile folder:
// - site data: the folders storage/<repository>/<origin> of each origin whose
//   host is the site's, or that is partitioned under the site, removed whole
//   (a link as a link); and the rows naming them in storage.sqlite (whose
//   cache of them is then marked stale, for Firefox to read the folders anew)
//   and in storage/ls-archive.sqlite, the old local storage Firefox would
//   bring back;
// - HTTPS (HSTS) and alternative-service entries of the site, in
//   SiteSecurityServiceState and AlternateServices (.bin and the older .txt);
//   other sites' entries stay as they were.
std::vector<CStoreOutcome> EraseSiteFiles(const CProfileFolders& folders,
                                          const CAddressMatch& site);

// Whether the site has storage folders, for the question before it is forgotten.
bool HasSiteStorage(const std::string& profileFolder, const CAddressMatch& site);
