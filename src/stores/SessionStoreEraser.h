#pragma once

#include "stores/AddressMatch.h"
#include "stores/StoreOutcome.h"

#include <string>

// Rewrites each session file of the profile (sessionstore.jsonlz4,
// sessionstore-backups/*.jsonlz4 and *.baklz4, upgrade.jsonlz4-*) without
// the matching addresses:
// - a tab's back and forward entries and frames that name one (its index
//   kept on the same page); an open tab's current page stays, as in
//   Firefox's own erase, in the open windows and in the sessions kept for
//   later (lastSessionState, deferredInitialState);
// - the closed tabs and tabs of closed or saved groups that name one
//   anywhere in their entries, whole; a group left empty goes too; a closed
//   window loses such tabs as Firefox's own erase does, and goes once it has
//   none left;
// - any other field of what stays that names one, as text or in base64
//   (principals, referrers, a typed address, icons, form data, session
//   storage, the global values); the session cookies of a site, and any
//   that names one.
// removed counts, over all the files, the entries and frames, closed tabs,
// closed windows and cookies that went. Each changed file is replaced whole,
// with its mode, synced with its folder; an unchanged one is not written.
// One that cannot be read, is not of the form Firefox writes where the
// eraser looks (SessionShape), still names one where it does not look, or
// holds a value that would not be written back exactly, is left as it is and
// named. What a rewrite cut short left beside a session file (its name, a
// dot and six letters) is removed. Missing when the profile has no session
// file.
CStoreOutcome EraseSessionFiles(const std::string& profileFolder, const CAddressMatch& match);
