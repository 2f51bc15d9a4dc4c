#pragma once

#include <sqlite3.h>

// After an erase that freed most of the file: writes the file anew at the
// size of what it still holds, as Firefox's own idle maintenance does. Runs
// outside any transaction, on the erase's connection, so under its locks.
// A file another program keeps busy is left as it is for the next erase:
// true when the file was written anew.
bool ShrinkIfMostlyFree(sqlite3* db);
