#pragma once

#include "EraseFailure.h"

#include <sqlite3.h>

#include <string>

// Copies every page of the file's write-ahead log into the file and empties
// the log, so that the old bytes it held are gone from both. None when done,
// also for a file that keeps no such log; FileInUse while another program
// reads an older state of the file. error gets SQLite's text of a failure.
EraseFailure EmptyLog(sqlite3* db, std::string& error);
