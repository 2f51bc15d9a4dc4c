#pragma once

#include "Sqlite.h"

#include <string>

// The first bytes of every SQLite database file.
constexpr char SQLITE_FILE_MAGIC[] = "SQLite format 3";

// 1 when path is a regular file that starts as an SQLite database does. SQLite
// itself takes an empty file for a new database and deletes a log lying beside
// it, so a file must pass this before it is opened for writing.
int HasDatabaseHeader(const std::string& path);

// Opens the database at path to read it only, leaving nothing beside it. To
// read a file kept with a log, SQLite makes the log and its index beside it;
// a connection that may write (never creating the file) removes them again as
// it closes, where one opened read-only would leave them. query_only keeps it
// from writing anything, and a log that was already there is left as it was,
// unmerged. 1 on success.
int OpenToReadLeavingNoTrace(CSqliteDb& db, const std::string& path, int busyTimeoutMs);
