#pragma once

#include "HistoryEraser.h"

#include <string>
#include <vector>

// Erases addresses from a Chromium History file as Chromium's own history
// backend does when it deletes an address (ExpireHistoryBackend::DeleteURLs):
// each of its visits, with the visit's source, annotations, cluster entries
// and duplicates, its visited-link count, and the chains of later visits
// re-pointed past it; then the address's segments with their usage, its
// search terms and its row. One transaction on the file itself: a file the
// browser holds, or another program locks, is left as it was. Tables and
// columns that a Chromium version does not have are skipped. The other files
// of the profile (Favicons, Top Sites, …) are not touched here.
//
// Not used by the session yet: the browser's lock and its closing come first.

// The rows whose urls.id still holds the address listed with it.
int RemoveChromiumUrls(const std::string& path, const std::vector<CPlaceRef>& rows,
                       CEraseOutcome& outcome);

// All history, as Chromium clears it (HistoryBackend::ClearAllMainHistory):
// every address that none of bookmarkedUrls is, and every visit, with all
// that the visits and the addresses keep (sources, annotations, clusters,
// visited links, segments, search terms); the bookmarked addresses stay
// with no visit, their counts and last visit zero. The file is then written
// anew at the size of what it holds, as Chromium vacuums it.
int RemoveAllChromiumUrls(const std::string& path, const std::vector<std::string>& bookmarkedUrls,
                          CEraseOutcome& outcome);
