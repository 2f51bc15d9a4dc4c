#pragma once

#include "HistoryLoader.h"
#include "Sqlite.h"
#include "TempCopy.h"

#include <memory>
#include <string>

// The loader's steps, shared by each browser family's history file.

// Steps 1 and 2: the path, trimmed, names something that exists.
bool CheckHistoryPath(const std::string& pathText, std::string& path, CLoadOutcome& outcome);

// Steps 3 to 6: a copy in the private temporary folder, named after the
// current time and deleted with copy, opened read-only (read-write when a
// rollback journal came along, for SQLite to undo it in the copy).
bool OpenPrivateHistoryCopy(const std::string& path, std::unique_ptr<CTempCopy>& copy,
                            CSqliteDb& db, CLoadOutcome& outcome,
                            CTempCopy::Logs logs = CTempCopy::Logs::Wal);

// Step 8: the rows of a prepared query, whose fields are named id, url,
// title, visit_count and last_visit_date (microseconds since 1970), into sink.
void ReadHistoryRows(sqlite3_stmt* stmt, CHistorySink& sink, CLoadOutcome& outcome);

// Lets the sink stop a query while it sorts, before the first row.
void WatchForCancel(sqlite3* db, CHistorySink& sink);
