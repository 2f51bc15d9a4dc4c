#pragma once

#include <string>

// Firefox's current moz_places (last_visit_date at 8) and a pre-55 one with
// favicon_id before frecency (last_visit_date at 9), plus moz_bookmarks.
extern const char CURRENT_SCHEMA[];
extern const char OLD_SCHEMA[];

// Firefox ESR 153's places.sqlite, every table that refers to a place
// included, and its favicons.sqlite.
extern const char FIREFOX_PLACES_SCHEMA[];
extern const char FIREFOX_ICONS_SCHEMA[];

// Opens (creating) the database at path and runs sql in it; false with error set on failure.
bool ExecSql(const std::string& path, const std::string& sql, std::string& error);

// The first column of every row of a read-only query, joined by spaces,
// NULL as "NULL"; "error: …" when the query fails.
std::string QueryColumn(const std::string& path, const std::string& sql);

// Places 1..rows with last_visit_date growing with the id.
std::string PlacesSql(int rows);
// A history file of rows places with a zeroed table page where the oldest
// visits live. With the date index the newest rows stream out before the
// damage is met; without it the query's sort meets it before any row.
bool MakeDamagedDb(const std::string& path, int rows, bool dateIndex, std::string& error);
