#pragma once

#include "DbSchema.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

// Visits between two times (microseconds since 1970, both ends included), as
// Firefox removes them for a time range.
struct CVisitRange {
    long long from = 0;
    long long to = 0;
};

// Removes the range's visits, with their extra data, inside the caller's
// transaction; visits counts them. The places they leave behind are
// recounted as Firefox counts (visit types 0, 4, 7, 8 and 9 are not), get
// their newest visit left, and are marked, with their origins, for Firefox to
// rank again. Those left with no visit that may be erased go into the erase
// table (CreateEraseTable), for ErasePlaces; their addresses go into
// erasedUrls when given. 1 on success.
int RemoveVisitsIn(sqlite3* db, const CDbSchema& schema, const CVisitRange& range,
                   long long& visits, std::vector<std::string>* erasedUrls = nullptr);

// The same for every visit of the places that selectIds selects (with its
// values bound by bind): those a bookmark or keyword keeps stay, with no visit.
int RemoveVisitsOfPlaces(sqlite3* db, const CDbSchema& schema, const std::string& selectIds,
                         const std::function<int(sqlite3_stmt*)>& bind, long long& visits);

// How many visits the range holds, and of how many places.
int CountVisitsIn(sqlite3* db, const CVisitRange& range, long long& visits, long long& places);
