#pragma once

#include <sqlite3.h>

#include <string>

// The working copy of a single-site removal, in this process's private folder.
constexpr char TEMP_COPY_NAME[] = "history_101";
// How long a removal waits for another connection's lock before it gives up.
constexpr int ERASER_BUSY_TIMEOUT_MS = 200;

// The row shown in the list: the id names it, the address checks that the
// file is still the one it was loaded from.
constexpr char DELETE_ROW_SQL[] =
    "DELETE FROM moz_places where moz_places.id = ?1 and (moz_places.url = ?2 or "
    "(length(CAST(?2 AS BLOB)) >= 9996 and "
    "substr(CAST(moz_places.url AS BLOB), 1, length(CAST(?2 AS BLOB))) = CAST(?2 AS BLOB)));";
constexpr char DELETE_UNBOOKMARKED_SQL[] =
    "DELETE FROM moz_places where moz_places.id NOT IN (SELECT fk FROM moz_bookmarks where fk "
    "!= 0);";

// Deletes the place with this id and address (as the list shows it, possibly
// cut); a row that matches nothing still counts as success.
int DeleteHistoryRow(sqlite3* db, const std::string& rowId, const std::string& url);
// Deletes every place that no bookmark points to.
int DeleteUnbookmarkedHistory(sqlite3* db);
// Removes one place from the history file, working on a copy that is then
// written back through SQLite; 1 when the row is gone from the file.
int RemoveHistoryRow(const std::string& path, const std::string& rowId, const std::string& url);
// Deletes every unbookmarked place in the history file itself.
int DeleteUnbookmarkedHistoryIn(const std::string& path);
