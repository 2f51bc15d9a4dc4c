#pragma once

#include <string>

// The first bytes of every SQLite database file.
constexpr char SQLITE_FILE_MAGIC[] = "SQLite format 3";

// 1 when path is a regular file that starts as an SQLite database does. SQLite
// itself takes an empty file for a new database and deletes a log lying beside
// it, so a file must pass this before it is opened for writing.
int HasDatabaseHeader(const std::string& path);
