#pragma once

#include <string>

// What a generated database holds, for checking a load against it.
struct CGeneratedHistory {
    int places = 0;      // rows of moz_places
    int bookmarked = 0;  // places with a bookmark, which the history query leaves out
    int nonWeb = 0;      // place:, file:, about: and data: addresses among the others
    int nullDates = 0;   // places never visited (NULL last_visit_date)
    int historyRows = 0; // rows the main window shows: not bookmarked, web addresses
};

// Writes a new Firefox-schema history database of rows places to path, the
// same for the same seed. An existing file is never replaced. Returns 1 on
// success; 0 with error set, and no file left behind, on failure.
int GenerateHistoryDb(const std::string& path, int rows, unsigned seed,
                      CGeneratedHistory* summary = nullptr, std::string* error = nullptr);
