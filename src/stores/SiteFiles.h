#pragma once

#include "stores/AddressMatch.h"
#include "stores/ProfileFolders.h"
#include "stores/StoreOutcome.h"

#include <string>
#include <vector>

// The site's files: its storage/default/<origin> folders, its HTTPS (HSTS)
// and alternative-service entries. site is of the Site form.
std::vector<CStoreOutcome> EraseSiteFiles(const CProfileFolders& folders,
                                          const CAddressMatch& site);

// Whether the site has storage folders, for the question before it is forgotten.
bool HasSiteStorage(const std::string& profileFolder, const CAddressMatch& site);

// The thumbnails and page previews of the erased addresses (any form of
// match), named by a hash of the address: known are the addresses erased
// from the history file, AllBut's kept ones for that form.
std::vector<CStoreOutcome> EraseAddressImages(const CProfileFolders& folders,
                                              const CAddressMatch& match);
