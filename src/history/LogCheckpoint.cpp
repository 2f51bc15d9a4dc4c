/*
 * Runs a truncating checkpoint and judges it by the row it returns, since SQLite reports a blocked
 * checkpoint there rather than as a failed step.
 */
#include "LogCheckpoint.h"

#include "Sqlite.h"

EraseFailure EmptyLog(sqlite3* db, std::string& error) {
    static const char SQL[] = "PRAGMA wal_checkpoint(TRUNCATE);";
    CSqliteStmt stmt;
    if (stmt.Prepare(db, SQL, sizeof SQL - 1) != SQLITE_OK || !stmt) {
        error = sqlite3_errmsg(db);
        return FailureOf(db);
    }
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return FailureOf(db);
    }
    // A row of: blocked, pages in the log, pages copied; -1 without a log.
    const bool blocked = sqlite3_column_int(stmt.get(), 0) != 0;
    const int logPages = sqlite3_column_int(stmt.get(), 1);
    const int copiedPages = sqlite3_column_int(stmt.get(), 2);
    // Without a write-ahead log both counts are -1, so they match and the result is None.
    if (blocked || logPages != copiedPages) {
        error = "the log could not be emptied while another connection reads the file";
        return EraseFailure::FileInUse;
    }
    return EraseFailure::None;
}
