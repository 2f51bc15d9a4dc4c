#pragma once

#include "stores/AddressMatch.h"
#include "stores/ProfileFolders.h"
#include "stores/StoreOutcome.h"

#include <vector>

// The images Firefox keeps of pages, each named by the lower-case hex of a
// hash of the page's address (its UTF-8 bytes):
// - thumbnails/<MD5>.png, in the local folder;
// - places-previews/<SHA-256>.webp, in the profile (<MD5>.webp before).
// Both folders are searched for both, as either may hold them; a name with
// ".tmp" after it is a write Firefox did not finish.

// Removes the images of the erased addresses (any form of match): those named
// by a hash of one of match.Urls() for the Addresses and Site forms, and every
// one not named by a hash of a kept address for AllBut. Other files stay, and
// a folder that is a link is not entered.
std::vector<CStoreOutcome> EraseAddressImages(const CProfileFolders& folders,
                                              const CAddressMatch& match);
