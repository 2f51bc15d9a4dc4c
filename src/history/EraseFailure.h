#pragma once

// Why an erase left a file as it was, or could not yet finish, in the terms
// a user can act on.
enum class EraseFailure {
    None,
    DiskFull,       // no room on the disk for the change
    NotWritable,    // the file or its folder cannot be written
    FileInUse,      // another program is using the file
    BrowserRunning, // a Firefox holds the profile
    AnotherErase,   // another Veltrane holds the profile, erasing from it
    FileChanged,    // the file at the path is no longer the one shown
    NotDatabase,    // not an SQLite database, or a damaged one
    NotSupported,   // the profile's browser's history cannot be erased yet
    Other,          // SQLite's own text says what
};

// The cause behind an SQLite result code (extended or primary) and the
// system's error number of the call that failed, where there was one.
EraseFailure FailureOfSqliteCode(int code, int systemError = 0);

struct sqlite3;
// The cause of the connection's last failure; Other where SQLite's code
// names none, and for a missing connection.
EraseFailure FailureOf(sqlite3* db);
