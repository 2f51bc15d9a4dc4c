#include "ChromiumHistory.h"

#include "HistoryLoadSteps.h"
#include "Sqlite.h"
#include "TempCopy.h"

#include <memory>

namespace {

constexpr char BOOKMARKED_TABLE_SQL[] =
    "CREATE TEMP TABLE bookmarked(url TEXT PRIMARY KEY) WITHOUT ROWID;";
constexpr char BOOKMARKED_INSERT_SQL[] = "INSERT OR IGNORE INTO temp.bookmarked VALUES (?1);";
constexpr char CHROMIUM_COUNT_SQL[] =
    "SELECT count(*) FROM urls WHERE urls.hidden = 0 AND urls.url NOT IN (SELECT url FROM "
    "temp.bookmarked) AND (urls.url LIKE 'http%' OR urls.url LIKE 'ftp%');";

int Fail(CLoadOutcome& outcome, const CSqliteDb& db, int message) {
    outcome.sqliteError = db.LastError();
    outcome.message = message;
    return 0;
}

// The bookmarked addresses, in the connection's own temporary table: the
// copy is read-only, and the addresses are bound, never part of the SQL.
bool FillBookmarked(const CSqliteDb& db, const std::vector<std::string>& urls) {
    if (db.Exec(BOOKMARKED_TABLE_SQL) != SQLITE_OK)
        return false;
    CSqliteStmt insert;
    if (insert.Prepare(db.get(), BOOKMARKED_INSERT_SQL, -1) != SQLITE_OK)
        return false;
    for (const std::string& url : urls) {
        sqlite3_bind_text(insert.get(), 1, url.data(), static_cast<int>(url.size()), SQLITE_STATIC);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return false;
        sqlite3_reset(insert.get());
    }
    return true;
}

// Steps 1 to 7 of both: the path, the private copy with its journal, the
// bookmarks, and the query prepared.
bool Prepare(const std::string& pathText, const std::vector<std::string>& bookmarkedUrls,
             const char* sql, std::unique_ptr<CTempCopy>& copy, CSqliteDb& db, CSqliteStmt& stmt,
             CLoadOutcome& outcome) {
    std::string path;
    if (!CheckHistoryPath(pathText, path, outcome) ||
        !OpenPrivateHistoryCopy(path, copy, db, outcome, CTempCopy::Logs::WalJournal))
        return false;
    if (!FillBookmarked(db, bookmarkedUrls))
        return Fail(outcome, db, LOAD_MSG_TEMP_FILE);
    if (stmt.Prepare(db.get(), sql, -1) != SQLITE_OK || !stmt)
        return Fail(outcome, db, LOAD_MSG_NO_HISTORY_DATA);
    return true;
}

} // namespace

int LoadChromiumHistoryFile(const std::string& pathText,
                            const std::vector<std::string>& bookmarkedUrls, CHistorySink& sink,
                            CLoadOutcome& outcome) {
    outcome = CLoadOutcome();
    // 1-7. The copy, its bookmarks and the query.
    std::unique_ptr<CTempCopy> copy;
    CSqliteDb db;
    CSqliteStmt stmt;
    if (!Prepare(pathText, bookmarkedUrls, CHROMIUM_HISTORY_QUERY, copy, db, stmt, outcome))
        return 0;
    // 8. The rows, as Firefox's are read.
    WatchForCancel(db.get(), sink);
    ReadHistoryRows(stmt.get(), sink, outcome);
    return 1;
}

int CountChromiumHistoryFile(const std::string& pathText,
                             const std::vector<std::string>& bookmarkedUrls,
                             CLoadOutcome& outcome) {
    outcome = CLoadOutcome();
    std::unique_ptr<CTempCopy> copy;
    CSqliteDb db;
    CSqliteStmt stmt;
    if (!Prepare(pathText, bookmarkedUrls, CHROMIUM_COUNT_SQL, copy, db, stmt, outcome))
        return 0;
    if (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        outcome.rows = sqlite3_column_int(stmt.get(), 0);
        return 1;
    }
    // A damaged file, as the loader says of rows that stop short.
    outcome.partial = true;
    outcome.sqliteError = db.LastError();
    return 1;
}
