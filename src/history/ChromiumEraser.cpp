#include "ChromiumEraser.h"

#include "DbSchema.h"
#include "EraseFailure.h"
#include "Sqlite.h"
#include "SqliteFile.h"

#include <functional>

namespace {

constexpr int CHROMIUM_ERASER_BUSY_TIMEOUT_MS = 100;

bool Exec(const CSqliteDb& db, const std::string& sql) {
    return db.Exec(sql.c_str()) == SQLITE_OK;
}

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

long long CountOf(const CSqliteDb& db, const char* sql) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db.get(), sql, -1) != SQLITE_OK || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return 0;
    return sqlite3_column_int64(stmt.get(), 0);
}

// The addresses to erase, by urls.id.
using FillTargets = std::function<bool(const CSqliteDb& db)>;

enum class Scope {
    Addresses, // the addresses and their visits
    All,       // every visit too, and what the kept addresses counted
};

// The tables Chromium drops and makes anew when it clears all history.
constexpr const char* VISIT_TABLES[] = {
    "visits",   "visit_source",        "visited_links",       "keyword_search_terms",
    "segments", "segment_usage",       "content_annotations", "context_annotations",
    "clusters", "clusters_and_visits", "cluster_keywords",    "cluster_visit_duplicates",
};

// Steps 3-5 of clearing all: the tables emptied, their counters started
// again as new tables start them, and the kept addresses left unvisited.
bool ClearAll(const CSqliteDb& db, const CDbSchema& schema) {
    for (const char* table : VISIT_TABLES)
        if (schema.HasTable(table) && !Exec(db, std::string("DELETE FROM ") + table + ";"))
            return false;
    if (schema.HasTable("sqlite_sequence") &&
        !Exec(db, "DELETE FROM sqlite_sequence WHERE name IN ('visits', 'visited_links', "
                  "'clusters');"))
        return false;
    return Exec(db, "DELETE FROM urls WHERE id IN (SELECT id FROM temp.erased_urls);"
                    "UPDATE urls SET visit_count = 0, typed_count = 0, last_visit_time = 0;");
}

// Step 3: each erased visit's later visits come from where it came from, one
// visit at a time in the order they were made, each with its source as read
// before the erase, as Chromium patches its chains.
bool RepointChains(const CSqliteDb& db) {
    CSqliteStmt visits;
    CSqliteStmt update;
    if (visits.Prepare(db.get(), "SELECT id, from_visit FROM temp.erased_visits ORDER BY id;",
                       -1) != SQLITE_OK ||
        update.Prepare(db.get(), "UPDATE visits SET from_visit = ?1 WHERE from_visit = ?2;", -1) !=
            SQLITE_OK)
        return false;
    while (sqlite3_step(visits.get()) == SQLITE_ROW) {
        sqlite3_bind_int64(update.get(), 1, sqlite3_column_int64(visits.get(), 1));
        sqlite3_bind_int64(update.get(), 2, sqlite3_column_int64(visits.get(), 0));
        if (sqlite3_step(update.get()) != SQLITE_DONE)
            return false;
        sqlite3_reset(update.get());
    }
    return true;
}

// Step 4: what belongs to each erased visit, in the tables this file has.
bool EraseVisitData(const CSqliteDb& db, const CDbSchema& schema) {
    const std::string erased = "(SELECT id FROM temp.erased_visits)";
    const struct {
        const char* table;
        const char* column;
    } perVisit[] = {
        {"visit_source", "id"},
        {"content_annotations", "visit_id"},
        {"context_annotations", "visit_id"},
        {"clusters_and_visits", "visit_id"},
        {"cluster_visit_duplicates", "visit_id"},
        {"cluster_visit_duplicates", "duplicate_visit_id"},
    };
    for (const auto& data : perVisit)
        if (schema.HasColumn(data.table, data.column) &&
            !Exec(db, std::string("DELETE FROM ") + data.table + " WHERE " + data.column + " IN " +
                          erased + ";"))
            return false;
    // A visited link counts its visits; one left with none goes.
    if (schema.HasColumn("visits", "visited_link_id") &&
        schema.HasColumn("visited_links", "visit_count") &&
        !Exec(db, "UPDATE visited_links SET visit_count = visit_count - (SELECT count(*) FROM "
                  "temp.erased_visits e WHERE e.visited_link_id = visited_links.id) WHERE id IN "
                  "(SELECT visited_link_id FROM temp.erased_visits);"
                  "DELETE FROM visited_links WHERE visit_count <= 0 AND id IN (SELECT "
                  "visited_link_id FROM temp.erased_visits);"))
        return false;
    return Exec(db, "DELETE FROM visits WHERE id IN " + erased + ";");
}

// Step 5: what belongs to each erased address, then the address itself.
bool EraseUrlData(const CSqliteDb& db, const CDbSchema& schema) {
    const std::string erased = "(SELECT id FROM temp.erased_urls)";
    if (schema.HasColumn("segments", "url_id")) {
        if (schema.HasColumn("segment_usage", "segment_id") &&
            !Exec(db, "DELETE FROM segment_usage WHERE segment_id IN (SELECT id FROM segments "
                      "WHERE url_id IN " +
                          erased + ");"))
            return false;
        if (!Exec(db, "DELETE FROM segments WHERE url_id IN " + erased + ";"))
            return false;
    }
    if (schema.HasColumn("keyword_search_terms", "url_id") &&
        !Exec(db, "DELETE FROM keyword_search_terms WHERE url_id IN " + erased + ";"))
        return false;
    return Exec(db, "DELETE FROM urls WHERE id IN " + erased + ";");
}

int EraseUrls(const std::string& path, const FillTargets& fill, Scope scope,
              CEraseOutcome& outcome) {
    outcome = CEraseOutcome();
    // 1. The file itself, only if it is a database, in one transaction that
    // a lock held elsewhere stops before anything changes.
    if (!HasDatabaseHeader(path))
        return FailErase(outcome, EraseFailure::NotDatabase, "not an SQLite database");
    CSqliteDb db;
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return FailEraseOn(outcome, db);
    sqlite3_busy_timeout(db.get(), CHROMIUM_ERASER_BUSY_TIMEOUT_MS);
    if (!Exec(db, "PRAGMA secure_delete=ON; PRAGMA temp_store=MEMORY;"))
        return FailEraseOn(outcome, db);
    CSqliteTransaction transaction(db);
    if (transaction.BeginImmediate() != SQLITE_OK)
        return FailEraseOn(outcome, db);
    // 2. The addresses and their visits, by the file's own schema.
    CDbSchema schema;
    if (!schema.Read(db.get()) || !schema.HasColumn("urls", "url") ||
        !schema.HasColumn("visits", "url"))
        return FailErase(outcome, EraseFailure::NotDatabase, "no Chromium history in the file");
    const std::string linkColumn =
        schema.HasColumn("visits", "visited_link_id") ? "visited_link_id" : "0";
    if (!Exec(db, "CREATE TEMP TABLE erased_urls(id INTEGER PRIMARY KEY);") || !fill(db) ||
        !Exec(db,
              "CREATE TEMP TABLE erased_visits(id INTEGER PRIMARY KEY, from_visit INTEGER, "
              "visited_link_id INTEGER); INSERT INTO temp.erased_visits SELECT id, "
              "from_visit, " +
                  linkColumn + " FROM visits" +
                  (scope == Scope::All ? ";" : " WHERE url IN (SELECT id FROM temp.erased_urls);")))
        return FailEraseOn(outcome, db);
    outcome.places = CountOf(db, "SELECT count(*) FROM temp.erased_urls;");
    outcome.visits = CountOf(db, "SELECT count(*) FROM temp.erased_visits;");
    // 3-5. The visits, what they and the addresses keep, the addresses.
    const bool erased = scope == Scope::All ? ClearAll(db, schema)
                                            : RepointChains(db) && EraseVisitData(db, schema) &&
                                                  EraseUrlData(db, schema);
    if (!erased || transaction.Commit() != SQLITE_OK)
        return FailEraseOn(outcome, db);
    // 6. After clearing all, the file at the size of what it holds; a file
    // that another program reads meanwhile stays as large, its free pages
    // overwritten all the same.
    if (scope == Scope::All)
        db.Exec("VACUUM;");
    return 1;
}

} // namespace

int RemoveChromiumUrls(const std::string& path, const std::vector<CPlaceRef>& rows,
                       CEraseOutcome& outcome) {
    return EraseUrls(
        path,
        [&rows](const CSqliteDb& db) {
            // Only a row that still holds the address it was listed with.
            CSqliteStmt insert;
            if (insert.Prepare(db.get(),
                               "INSERT OR IGNORE INTO temp.erased_urls SELECT id FROM urls WHERE "
                               "id = CAST(?1 AS INTEGER) AND url = ?2;",
                               -1) != SQLITE_OK)
                return false;
            for (const CPlaceRef& row : rows) {
                if (!BindText(insert.get(), 1, row.rowId) || !BindText(insert.get(), 2, row.url) ||
                    sqlite3_step(insert.get()) != SQLITE_DONE)
                    return false;
                sqlite3_reset(insert.get());
            }
            return true;
        },
        Scope::Addresses, outcome);
}

int RemoveAllChromiumUrls(const std::string& path, const std::vector<std::string>& bookmarkedUrls,
                          CEraseOutcome& outcome) {
    return EraseUrls(
        path,
        [&bookmarkedUrls](const CSqliteDb& db) {
            CSqliteStmt insert;
            if (!Exec(db, "CREATE TEMP TABLE kept(url TEXT PRIMARY KEY) WITHOUT ROWID;") ||
                insert.Prepare(db.get(), "INSERT OR IGNORE INTO temp.kept VALUES (?1);", -1) !=
                    SQLITE_OK)
                return false;
            for (const std::string& url : bookmarkedUrls) {
                if (!BindText(insert.get(), 1, url) || sqlite3_step(insert.get()) != SQLITE_DONE)
                    return false;
                sqlite3_reset(insert.get());
            }
            return Exec(db, "INSERT INTO temp.erased_urls SELECT id FROM urls WHERE url IS NULL "
                            "OR url NOT IN (SELECT url FROM temp.kept);");
        },
        Scope::All, outcome);
}
