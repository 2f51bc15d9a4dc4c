#include "HistoryEraser.h"

#include "DbSchema.h"
#include "EraseProgress.h"
#include "FileShrink.h"
#include "IconEraser.h"
#include "LogCheckpoint.h"
#include "PlaceEraser.h"
#include "ProfileLock.h"
#include "SiteHost.h"
#include "Sqlite.h"
#include "SqliteFile.h"
#include "VisitRange.h"
#include "platform/FileOps.h"
#include "platform/ProfileLockHold.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// Fills the erase table with the ids of the places to erase; 1 on success.
using CTargetFill = std::function<int(sqlite3* db, const CDbSchema& schema)>;

// A row's place: the id names it, the address must match whole, or begin
// with the list's text when the list cut it.
constexpr char SELECT_ROW_SQL[] =
    "SELECT id FROM moz_places WHERE moz_places.id = ?1 AND (moz_places.url = ?2 OR "
    "(length(CAST(?2 AS BLOB)) >= 9996 AND "
    "substr(CAST(moz_places.url AS BLOB), 1, length(CAST(?2 AS BLOB))) = CAST(?2 AS BLOB)))";

EraseTracer& Tracer() {
    static EraseTracer tracer;
    return tracer;
}

int TraceStatement(unsigned, void*, void* stmt, void*) {
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
        Tracer()(sql);
        sqlite3_free(sql);
    }
    return 0;
}

constexpr char NOT_A_DATABASE[] = "not an SQLite database file";
constexpr char NOT_THE_FILE_SHOWN[] = "the file is no longer the one whose history is shown";

// Failures that may pass while the program waits: another program lets go,
// or the disk gets room.
bool MayPass(EraseFailure failure) {
    return failure == EraseFailure::FileInUse || failure == EraseFailure::BrowserRunning ||
           failure == EraseFailure::DiskFull;
}

// Notes the first reason that something is still left.
void NoteWhy(CEraseRemainder& left, EraseFailure failure, const std::string& error) {
    if (left.why != EraseFailure::None || failure == EraseFailure::None)
        return;
    left.why = failure;
    left.error = error;
}

// Whether a step's failure leaves something behind, noting why.
bool IsLeft(CEraseRemainder& left, EraseFailure failure, const std::string& error) {
    NoteWhy(left, failure, error);
    return failure != EraseFailure::None;
}

// A page cache that holds the whole file twice, for an erase that touches
// most of it: the tables made anew come beside the old pages it overwrites,
// and a cache that fills up writes them to the file before the commit. The
// file is read through a memory map as large as itself: its first reading
// is most of a big erase's own time.
std::string CacheSizePragma(const std::string& path) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    const uintmax_t kib =
        ec ? 0 : std::min<uintmax_t>(bytes / 1024 * 2 + 1024, MAX_ERASE_CACHE_KIB);
    return "PRAGMA cache_size=-" + std::to_string(std::max<uintmax_t>(kib, 2000)) +
           "; PRAGMA mmap_size=" + std::to_string(ec ? 0 : bytes) + ";";
}

// Opens the file itself for writing, never creating it. The connection
// overwrites what it deletes, keeps its temporary tables in memory, may
// cache the whole file, and reads it through a memory map. Its commit leaves the log to the erase's
// own checkpoint, after the file is shrunk: copying it back first would write the pages a shrink
// then cuts off.
int OpenForErasing(CSqliteDb& db, const std::string& path) {
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return 0;
    sqlite3_busy_timeout(db.get(), ERASER_BUSY_TIMEOUT_MS);
    if (Tracer())
        sqlite3_trace_v2(db.get(), SQLITE_TRACE_STMT, TraceStatement, nullptr);
    return db.Exec(("PRAGMA secure_delete=ON; PRAGMA temp_store=MEMORY; "
                    "PRAGMA wal_autocheckpoint=0;" +
                    CacheSizePragma(path))
                       .c_str()) == SQLITE_OK;
}

// The hosts the history still has origins for; null when the file has none.
std::unique_ptr<std::set<std::string>> KeptHosts(sqlite3* db, const CDbSchema& schema) {
    if (!schema.HasColumn("moz_origins", "host"))
        return nullptr;
    auto hosts = std::make_unique<std::set<std::string>>();
    CSqliteStmt stmt;
    static const char SQL[] = "SELECT host FROM moz_origins;";
    if (stmt.Prepare(db, SQL, sizeof SQL - 1) != SQLITE_OK)
        return nullptr;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        if (const unsigned char* host = sqlite3_column_text(stmt.get(), 0))
            hosts->insert(reinterpret_cast<const char*>(host));
    return hosts;
}

// Takes in what the icon file's part of an erase left; returns a failure that
// waiting will not mend.
EraseFailure NoteIcons(const CIconOutcome& icon, CIconEraser& icons, CEraseRemainder& left) {
    left.iconLog = icon.logLeft;
    left.icons = MayPass(icon.failure);
    if (left.icons)
        left.iconPages = icons.TakeAddresses();
    NoteWhy(left, left.iconLog ? EraseFailure::FileInUse : icon.failure, icon.error);
    return left.icons ? EraseFailure::None : icon.failure;
}

// After the commit: the log's copies of what went, then the icons, whose file
// never fails the erase.
void EmptyLogAndIcons(const CSqliteDb& db, const CDbSchema& schema, CIconEraser& icons,
                      CEraseOutcome& outcome) {
    std::string error;
    outcome.left.historyLog = IsLeft(outcome.left, EmptyLog(db.get(), error), error);
    const auto keptHosts = KeptHosts(db.get(), schema);
    const CIconOutcome icon = icons.Erase(keptHosts.get());
    outcome.iconPages = icon.pages;
    outcome.iconFailure = NoteIcons(icon, icons, outcome.left);
}

int EraseFromFile(const platform::CFileIdentity& shown, const CTargetFill& fill,
                  CEraseOutcome& outcome) {
    outcome = CEraseOutcome();
    const std::string& path = shown.realPath;
    // 1. Only the file shown, and only a database: SQLite takes an empty file
    // for a new one and deletes the log beside it.
    if (!platform::IsStillFile(shown))
        return FailErase(outcome, EraseFailure::FileChanged, NOT_THE_FILE_SHOWN);
    if (!HasDatabaseHeader(path))
        return FailErase(outcome, EraseFailure::NotDatabase, NOT_A_DATABASE);
    // 2. No Firefox starts on the profile until the erase is over.
    platform::CProfileLockHold profileLock;
    std::string error;
    if (const EraseFailure failure = TakeProfileLock(profileLock, path, error);
        failure != EraseFailure::None)
        return FailErase(outcome, failure, error);
    // 3. One transaction: a lock held elsewhere stops it before anything changes.
    CSqliteDb db;
    if (!OpenForErasing(db, path))
        return FailEraseOn(outcome, db);
    CSqliteTransaction transaction(db);
    if (transaction.BeginImmediate() != SQLITE_OK)
        return FailEraseOn(outcome, db);
    // 4. Still the file shown, now that nobody else may write it.
    if (!platform::IsStillFile(shown))
        return FailErase(outcome, EraseFailure::FileChanged, NOT_THE_FILE_SHOWN);
    // 5. The places to erase, chosen by the file's own schema; the icon file
    // notes their addresses on the way.
    CEraseProgressScope::Report(EraseStep::Counting);
    CIconEraser icons(path);
    CDbSchema schema;
    if (!schema.Read(db.get()) || !CreateEraseTable(db.get()) || !fill(db.get(), schema))
        return FailEraseOn(outcome, db);
    icons.CollectAddresses(db.get());
    // 6. The places and all that belongs to them.
    CEraseCounts counts;
    if (!ErasePlaces(db.get(), schema, counts) || transaction.Commit() != SQLITE_OK)
        return FailEraseOn(outcome, db);
    outcome.places = counts.places;
    outcome.visits = counts.visits;
    // 7. The file at the size of what it holds, where most of it went.
    ShrinkIfMostlyFree(db.get());
    // 8. No old byte left, where no other program delays it.
    EmptyLogAndIcons(db, schema, icons, outcome);
    return 1;
}

// The forms that take a path act on the file it names now.
int OnFileNow(const std::string& path, CEraseOutcome& outcome,
              const std::function<int(const platform::CFileIdentity&)>& erase) {
    platform::CFileIdentity now;
    if (platform::ReadFileIdentity(path, now))
        return erase(now);
    outcome = CEraseOutcome();
    return FailErase(outcome, EraseFailure::NotDatabase, NOT_A_DATABASE);
}

int InsertTargets(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// The rows' places that may be erased, each bound as values, never as text of the statement.
int InsertRowTargets(sqlite3* db, const CDbSchema& schema, const std::vector<CPlaceRef>& rows) {
    const std::string sql = std::string("INSERT OR IGNORE INTO ") + ERASE_IDS_TABLE + " " +
                            SELECT_ROW_SQL + " AND " + ErasableCondition(schema) + ";";
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt)
        return 0;
    for (const CPlaceRef& row : rows) {
        if (!BindText(stmt.get(), 1, row.rowId) || !BindText(stmt.get(), 2, row.url) ||
            sqlite3_step(stmt.get()) != SQLITE_DONE)
            return 0;
        sqlite3_reset(stmt.get());
    }
    return 1;
}

// The places of a host and of every host under it, under the schemes the
// list shows, that may be erased (or, with every, also those a bookmark or
// keyword keeps); BindSite gives the bounds of their reversed hosts
// ("elpmaxe." up to "elpmaxe/"), which the host index serves. An IP address
// is matched exactly: "1.0.0." would also take "1.0.0.721." and "1.0.0.01.".
std::string SitePlacesSql(const CDbSchema& schema, const char* what, const std::string& host,
                          bool every = false) {
    const char* const hosts = IsIpAddress(host)
                                  ? "moz_places.rev_host = ?1"
                                  : "moz_places.rev_host >= ?1 AND moz_places.rev_host < ?2";
    return std::string("SELECT ") + what + " FROM moz_places WHERE " + hosts +
           " AND (moz_places.url LIKE 'http%' OR moz_places.url LIKE 'ftp%')" +
           (every ? "" : " AND " + ErasableCondition(schema));
}

int BindSite(sqlite3_stmt* stmt, const std::string& host) {
    // No host would be every host.
    if (host.empty())
        return 0;
    const std::string from = ReversedHost(host);
    if (IsIpAddress(host))
        return BindText(stmt, 1, from);
    std::string to = from;
    to.back() = '.' + 1;
    return BindText(stmt, 1, from) && BindText(stmt, 2, to);
}

// Every visit of the site's places goes, as Firefox forgets a site: the
// places a bookmark or keyword keeps stay without one, the others go.
int InsertSiteTargets(sqlite3* db, const CDbSchema& schema, const std::string& host,
                      long long& visits) {
    if (!schema.HasColumn("moz_places", "rev_host"))
        return 0;
    return RemoveVisitsOfPlaces(
        db, schema, SitePlacesSql(schema, "id", host, true),
        [&host](sqlite3_stmt* stmt) { return BindSite(stmt, host); }, visits);
}

// Notes why a count failed, where its caller asks.
int FailCount(EraseFailure* failure, EraseFailure why) {
    if (failure)
        *failure = why;
    return 0;
}

// Opens the file to read it only, and only a database: nothing is created or changed.
int OpenToRead(CSqliteDb& db, CDbSchema& schema, const std::string& path, std::string& error,
               EraseFailure* failure = nullptr) {
    if (!HasDatabaseHeader(path)) {
        error = NOT_A_DATABASE;
        return FailCount(failure, EraseFailure::NotDatabase);
    }
    if (!OpenToReadLeavingNoTrace(db, path, ERASER_BUSY_TIMEOUT_MS) || !schema.Read(db.get())) {
        error = db.LastError();
        return FailCount(failure, FailureOf(db.get()));
    }
    return 1;
}

// The first column of every row of a prepared statement.
int ReadColumn(sqlite3_stmt* stmt, std::vector<std::string>& values) {
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        values.emplace_back(text ? text : "");
    }
    return rc == SQLITE_DONE;
}

} // namespace

void SetEraseTracer(EraseTracer tracer) {
    Tracer() = std::move(tracer);
}

int RemoveHistoryRow(const std::string& path, const std::string& rowId, const std::string& url,
                     CEraseOutcome& outcome) {
    return RemoveHistoryRows(path, {CPlaceRef{rowId, url}}, outcome);
}

int RemoveHistoryRows(const std::string& path, const std::vector<CPlaceRef>& rows,
                      CEraseOutcome& outcome) {
    return OnFileNow(path, outcome, [&](const platform::CFileIdentity& now) {
        return RemoveHistoryRows(now, rows, outcome);
    });
}

int RemoveHistoryRows(const platform::CFileIdentity& shown, const std::vector<CPlaceRef>& rows,
                      CEraseOutcome& outcome) {
    return EraseFromFile(
        shown,
        [&rows](sqlite3* db, const CDbSchema& schema) {
            return InsertRowTargets(db, schema, rows);
        },
        outcome);
}

int DeleteUnbookmarkedHistoryIn(const std::string& path, CEraseOutcome& outcome) {
    return OnFileNow(path, outcome, [&](const platform::CFileIdentity& now) {
        return DeleteUnbookmarkedHistoryIn(now, outcome);
    });
}

int DeleteUnbookmarkedHistoryIn(const platform::CFileIdentity& shown, CEraseOutcome& outcome) {
    return EraseFromFile(
        shown,
        [](sqlite3* db, const CDbSchema& schema) {
            return InsertTargets(db, std::string("INSERT INTO ") + ERASE_IDS_TABLE +
                                         " SELECT id FROM moz_places WHERE " +
                                         ErasableCondition(schema) + ";");
        },
        outcome);
}

int ForgetSiteHistory(const std::string& path, const std::string& host, CEraseOutcome& outcome) {
    return OnFileNow(path, outcome, [&](const platform::CFileIdentity& now) {
        return ForgetSiteHistory(now, host, outcome);
    });
}

int ForgetSiteHistory(const platform::CFileIdentity& shown, const std::string& host,
                      CEraseOutcome& outcome) {
    if (host.empty())
        return FailErase(outcome, EraseFailure::Other, "the address names no host");
    long long visits = 0;
    const int erased = EraseFromFile(
        shown,
        [&host, &visits](sqlite3* db, const CDbSchema& schema) {
            visits = 0;
            return InsertSiteTargets(db, schema, host, visits);
        },
        outcome);
    if (erased)
        outcome.visits += visits;
    return erased;
}

int EraseVisitsBetween(const std::string& path, const CVisitRange& range, CEraseOutcome& outcome) {
    return OnFileNow(path, outcome, [&](const platform::CFileIdentity& now) {
        return EraseVisitsBetween(now, range, outcome);
    });
}

int EraseVisitsBetween(const platform::CFileIdentity& shown, const CVisitRange& range,
                       CEraseOutcome& outcome, std::vector<std::string>* erasedUrls) {
    long long visits = 0;
    const int erased = EraseFromFile(
        shown,
        [&range, &visits, erasedUrls](sqlite3* db, const CDbSchema& schema) {
            if (erasedUrls)
                erasedUrls->clear();
            return RemoveVisitsIn(db, schema, range, visits, erasedUrls);
        },
        outcome);
    if (erased)
        outcome.visits += visits;
    return erased;
}

int CountVisitsBetween(const std::string& path, const CVisitRange& range, long long& visits,
                       long long& places, std::string& error, EraseFailure* failure) {
    visits = places = 0;
    CSqliteDb db;
    CDbSchema schema;
    if (!OpenToRead(db, schema, path, error, failure))
        return 0;
    if (!CountVisitsIn(db.get(), range, visits, places)) {
        error = db.LastError();
        return FailCount(failure, FailureOf(db.get()));
    }
    return 1;
}

void FinishErase(const platform::CFileIdentity& shown, CEraseRemainder& left) {
    if (!left.Any())
        return;
    left.why = EraseFailure::None;
    left.error.clear();
    // 1. Only the file shown, and no Firefox starting on it meanwhile.
    platform::CProfileLockHold profileLock;
    std::string error;
    if (!platform::IsStillFile(shown))
        return NoteWhy(left, EraseFailure::FileChanged, NOT_THE_FILE_SHOWN);
    if (const EraseFailure failure = TakeProfileLock(profileLock, shown.realPath, error);
        failure != EraseFailure::None)
        return NoteWhy(left, failure, error);
    CSqliteDb db;
    if (!OpenForErasing(db, shown.realPath))
        return NoteWhy(left, FailureOf(db.get()), db.LastError());
    // 2. The history's log.
    if (left.historyLog)
        left.historyLog = IsLeft(left, EmptyLog(db.get(), error), error);
    // 3. The icons, or only the icon file's log.
    CIconEraser icons(shown.realPath);
    if (left.icons) {
        CDbSchema schema;
        const auto keptHosts = schema.Read(db.get()) ? KeptHosts(db.get(), schema) : nullptr;
        icons.SetAddresses(std::move(left.iconPages));
        NoteIcons(icons.Erase(keptHosts.get()), icons, left);
    } else if (left.iconLog) {
        left.iconLog = IsLeft(left, icons.EmptyIconLog(error), error);
    }
}

int ListSitePlaces(const std::string& path, const std::string& host, std::vector<std::string>& urls,
                   std::string& error, EraseFailure* failure) {
    urls.clear();
    CSqliteDb db;
    CDbSchema schema;
    if (!OpenToRead(db, schema, path, error, failure))
        return 0;
    CSqliteStmt stmt;
    const std::string sql = SitePlacesSql(schema, "moz_places.url", host) + ";";
    if (!schema.HasColumn("moz_places", "rev_host") ||
        stmt.Prepare(db.get(), sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK ||
        !BindSite(stmt.get(), host) || !ReadColumn(stmt.get(), urls)) {
        error = db.LastError();
        return FailCount(failure, FailureOf(db.get()));
    }
    return 1;
}

int CountSitePlaces(const std::string& path, const std::string& host, long long& count,
                    std::string& error) {
    std::vector<std::string> urls;
    const int listed = ListSitePlaces(path, host, urls, error);
    count = static_cast<long long>(urls.size());
    return listed;
}

int ListKeptPlaces(const std::string& path, std::vector<std::string>& urls, std::string& error) {
    urls.clear();
    CSqliteDb db;
    CDbSchema schema;
    if (!OpenToRead(db, schema, path, error))
        return 0;
    CSqliteStmt stmt;
    const char sql[] = "SELECT url FROM moz_places;";
    if (stmt.Prepare(db.get(), sql, sizeof sql - 1) != SQLITE_OK || !ReadColumn(stmt.get(), urls)) {
        error = db.LastError();
        return 0;
    }
    return 1;
}

int FailErase(CEraseOutcome& outcome, EraseFailure failure, std::string error) {
    outcome.failure = failure;
    outcome.error = std::move(error);
    return 0;
}

int FailEraseOn(CEraseOutcome& outcome, const CSqliteDb& db) {
    return FailErase(outcome, FailureOf(db.get()), db.LastError());
}
