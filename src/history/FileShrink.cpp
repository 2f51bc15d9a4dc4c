#include "FileShrink.h"

#include "EraseProgress.h"
#include "Sqlite.h"

namespace {

long long PragmaNumber(sqlite3* db, const char* sql) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql, -1) != SQLITE_OK || !stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(stmt.get(), 0);
}

} // namespace

bool ShrinkIfMostlyFree(sqlite3* db) {
    const long long pages = PragmaNumber(db, "PRAGMA main.page_count;");
    const long long free = PragmaNumber(db, "PRAGMA main.freelist_count;");
    // Of 100 pages, 50 free ones change nothing and 51 lead to a rewrite; a count that failed, -1,
    // also ends here.
    if (pages <= 0 || free * 2 <= pages)
        return false;
    CEraseProgressScope::Report(EraseStep::Shrinking);
    return sqlite3_exec(db, "VACUUM main;", nullptr, nullptr, nullptr) == SQLITE_OK;
}
