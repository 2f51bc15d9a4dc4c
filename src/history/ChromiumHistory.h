#pragma once

#include "HistoryLoader.h"

#include <cstdint>
#include <string>
#include <vector>

// The history file of Chrome and the browsers built on Chromium: "History",
// an SQLite file whose table urls holds one row per address, times in
// microseconds since 1601-01-01 UTC. The running browser holds it in
// exclusive locking mode, so it is only ever read through a private copy.

constexpr char CHROMIUM_HISTORY_FILE_NAME[] = "History";

// Microseconds from 1601-01-01 to 1970-01-01, both UTC.
constexpr int64_t CHROMIUM_EPOCH_OFFSET_US = INT64_C(11644473600000000);

// The rows, as the loader reads Firefox's: each address that is not hidden
// and that no bookmark points to, the most recent first, its last visit in
// microseconds since 1970 (NULL for none). Bookmarked addresses are in the
// temporary table the loader fills first.
constexpr char CHROMIUM_HISTORY_QUERY[] =
    "SELECT urls.id AS id, urls.url AS url, urls.title AS title, urls.visit_count AS visit_count, "
    "CASE WHEN urls.last_visit_time > 0 THEN urls.last_visit_time - 11644473600000000 END AS "
    "last_visit_date FROM urls WHERE urls.hidden = 0 AND urls.url NOT IN (SELECT url FROM "
    "temp.bookmarked) ORDER BY urls.last_visit_time DESC;";

// Loads the rows of a Chromium History file named by pathText (trimmed here)
// into sink, leaving out bookmarkedUrls; results and messages as
// LoadHistoryFile's. The file itself and its journal are never opened.
int LoadChromiumHistoryFile(const std::string& pathText,
                            const std::vector<std::string>& bookmarkedUrls, CHistorySink& sink,
                            CLoadOutcome& outcome);

// How many rows LoadChromiumHistoryFile would give, counted on the private
// copy by a query; outcome.rows gets the count.
int CountChromiumHistoryFile(const std::string& pathText,
                             const std::vector<std::string>& bookmarkedUrls, CLoadOutcome& outcome);
