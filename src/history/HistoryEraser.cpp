#include "HistoryEraser.h"

#include "DbSchema.h"
#include "IconEraser.h"
#include "PlaceEraser.h"
#include "SiteHost.h"
#include "Sqlite.h"
#include "SqliteFile.h"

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

int Fail(CEraseOutcome& outcome, std::string error) {
    outcome.error = std::move(error);
    return 0;
}

// A page cache that holds the whole file, for an erase that touches most of it.
std::string CacheSizePragma(const std::string& path) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    const uintmax_t kib = ec ? 0 : std::min<uintmax_t>(bytes / 1024 + 1024, MAX_ERASE_CACHE_KIB);
    return "PRAGMA cache_size=-" + std::to_string(std::max<uintmax_t>(kib, 2000)) + ";";
}

// Opens the file itself for writing, never creating it. The connection
// overwrites what it deletes, keeps its temporary tables in memory, and may
// cache the whole file.
int OpenForErasing(CSqliteDb& db, const std::string& path) {
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return 0;
    sqlite3_busy_timeout(db.get(), ERASER_BUSY_TIMEOUT_MS);
    if (Tracer())
        sqlite3_trace_v2(db.get(), SQLITE_TRACE_STMT, TraceStatement, nullptr);
    return db.Exec(("PRAGMA secure_delete=ON; PRAGMA temp_store=MEMORY;" + CacheSizePragma(path))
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

int EraseFromFile(const std::string& path, const CTargetFill& fill, CEraseOutcome& outcome) {
    outcome = CEraseOutcome();
    // Only a database is opened: SQLite takes an empty file for a new one and
    // deletes the log beside it.
    if (!HasDatabaseHeader(path))
        return Fail(outcome, "not an SQLite database file");
    CSqliteDb db;
    if (!OpenForErasing(db, path))
        return Fail(outcome, db.LastError());
    // One transaction: a lock held elsewhere stops it before anything changes.
    CSqliteTransaction transaction(db);
    if (transaction.BeginImmediate() != SQLITE_OK)
        return Fail(outcome, db.LastError());
    // The icon file notes the erased addresses on the way.
    CIconEraser icons(path);
    // The places to erase, chosen by the file's own schema.
    CDbSchema schema;
    if (!schema.Read(db.get()) || !CreateEraseTable(db.get()) || !fill(db.get(), schema))
        return Fail(outcome, db.LastError());
    icons.CollectAddresses(db.get());
    // The places and all that belongs to them.
    CEraseCounts counts;
    if (!ErasePlaces(db.get(), schema, counts))
        return Fail(outcome, db.LastError());
    if (transaction.Commit() != SQLITE_OK)
        return Fail(outcome, db.LastError());
    outcome.places = counts.places;
    outcome.visits = counts.visits;
    // Overwrite the log's copies of what went; another reader may delay this.
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE);");
    // The icons last: their file never fails the erase.
    const auto keptHosts = KeptHosts(db.get(), schema);
    outcome.iconPages = icons.Erase(keptHosts.get());
    return 1;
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

// The places of a host, under the schemes the list shows (bound as ?1, its
// reversed form), that may be erased.
std::string SitePlacesSql(const CDbSchema& schema, const char* what) {
    return std::string("SELECT ") + what +
           " FROM moz_places WHERE moz_places.rev_host = ?1 AND "
           "(moz_places.url LIKE 'http%' OR moz_places.url LIKE 'ftp%') AND " +
           ErasableCondition(schema);
}

int InsertSiteTargets(sqlite3* db, const CDbSchema& schema, const std::string& host) {
    if (!schema.HasColumn("moz_places", "rev_host"))
        return 0;
    const std::string sql =
        std::string("INSERT INTO ") + ERASE_IDS_TABLE + " " + SitePlacesSql(schema, "id") + ";";
    CSqliteStmt stmt;
    return stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) == SQLITE_OK && stmt &&
           BindText(stmt.get(), 1, ReversedHost(host)) && sqlite3_step(stmt.get()) == SQLITE_DONE;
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
    return EraseFromFile(
        path,
        [&rows](sqlite3* db, const CDbSchema& schema) {
            return InsertRowTargets(db, schema, rows);
        },
        outcome);
}

int DeleteUnbookmarkedHistoryIn(const std::string& path, CEraseOutcome& outcome) {
    return EraseFromFile(
        path,
        [](sqlite3* db, const CDbSchema& schema) {
            return InsertTargets(db, std::string("INSERT INTO ") + ERASE_IDS_TABLE +
                                         " SELECT id FROM moz_places WHERE " +
                                         ErasableCondition(schema) + ";");
        },
        outcome);
}

int ForgetSiteHistory(const std::string& path, const std::string& host, CEraseOutcome& outcome) {
    if (host.empty())
        return Fail(outcome, "the address names no host");
    return EraseFromFile(
        path,
        [&host](sqlite3* db, const CDbSchema& schema) {
            return InsertSiteTargets(db, schema, host);
        },
        outcome);
}

int CountSitePlaces(const std::string& path, const std::string& host, long long& count,
                    std::string& error) {
    count = 0;
    // Read only, and only a database: nothing is created or changed.
    CSqliteDb db;
    if (!HasDatabaseHeader(path) || db.Open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        error = HasDatabaseHeader(path) ? db.LastError() : "not an SQLite database file";
        return 0;
    }
    sqlite3_busy_timeout(db.get(), ERASER_BUSY_TIMEOUT_MS);
    CDbSchema schema;
    if (!schema.Read(db.get()) || !schema.HasColumn("moz_places", "rev_host")) {
        error = db.LastError();
        return 0;
    }
    CSqliteStmt stmt;
    const std::string sql = SitePlacesSql(schema, "count(*)") + ";";
    if (stmt.Prepare(db.get(), sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK ||
        !BindText(stmt.get(), 1, ReversedHost(host)) || sqlite3_step(stmt.get()) != SQLITE_ROW) {
        error = db.LastError();
        return 0;
    }
    count = sqlite3_column_int64(stmt.get(), 0);
    return 1;
}
