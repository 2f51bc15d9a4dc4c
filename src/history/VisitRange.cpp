#include "VisitRange.h"

#include "PlaceEraser.h"
#include "Sqlite.h"

#include <string>

namespace {

// The places whose visits the range takes.
constexpr char TOUCHED_TABLE[] = "temp.veltrane_touched";
const std::string TOUCHED_IDS = std::string("(SELECT id FROM ") + TOUCHED_TABLE + ")";
constexpr char IN_RANGE[] = "visit_date BETWEEN ?1 AND ?2";

// Runs one statement with the range bound; adds the rows it changed to changed.
int RunInRange(sqlite3* db, const std::string& sql, const CVisitRange& range,
               long long* changed = nullptr) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt)
        return 0;
    if (sqlite3_bind_parameter_count(stmt.get()) >= 2 &&
        (sqlite3_bind_int64(stmt.get(), 1, range.from) != SQLITE_OK ||
         sqlite3_bind_int64(stmt.get(), 2, range.to) != SQLITE_OK))
        return 0;
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return 0;
    if (changed)
        *changed += sqlite3_changes64(db);
    return 1;
}

int Run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// What a touched place that stays is now, as Firefox recounts it.
std::string RecountSql(const CDbSchema& schema) {
    std::string sql = "UPDATE moz_places SET visit_count = (SELECT count(*) FROM moz_historyvisits "
                      "v WHERE v.place_id = moz_places.id AND v.visit_type NOT IN (0, 4, 7, 8, 9))";
    if (schema.HasColumn("moz_places", "last_visit_date"))
        sql += ", last_visit_date = (SELECT max(v.visit_date) FROM moz_historyvisits v WHERE "
               "v.place_id = moz_places.id)";
    for (const char* flag : {"recalc_frecency", "recalc_alt_frecency"})
        if (schema.HasColumn("moz_places", flag))
            sql += std::string(", ") + flag + " = 1";
    return sql + " WHERE id IN " + TOUCHED_IDS + ";";
}

// The addresses of the places about to be erased.
int ReadErasedUrls(sqlite3* db, std::vector<std::string>& urls) {
    const std::string sql = std::string("SELECT url FROM moz_places WHERE id IN (SELECT id FROM ") +
                            ERASE_IDS_TABLE + ");";
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt)
        return 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* url = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        urls.emplace_back(url ? url : "");
    }
    return rc == SQLITE_DONE;
}

} // namespace

int RemoveVisitsIn(sqlite3* db, const CDbSchema& schema, const CVisitRange& range,
                   long long& visits, std::vector<std::string>* erasedUrls) {
    const std::string inRange = std::string("SELECT id FROM moz_historyvisits WHERE ") + IN_RANGE;
    // 1. The places the range touches.
    if (!Run(db, std::string("CREATE TEMP TABLE IF NOT EXISTS veltrane_touched (id INTEGER "
                             "PRIMARY KEY); DELETE FROM ") +
                     TOUCHED_TABLE + ";") ||
        !RunInRange(db,
                    std::string("INSERT OR IGNORE INTO ") + TOUCHED_TABLE +
                        " SELECT place_id FROM moz_historyvisits WHERE " + IN_RANGE + ";",
                    range))
        return 0;
    // 2. The visits, with what is kept per visit.
    if (schema.HasColumn("moz_historyvisits_extra", "visit_id") &&
        !RunInRange(db, "DELETE FROM moz_historyvisits_extra WHERE visit_id IN (" + inRange + ");",
                    range))
        return 0;
    if (!RunInRange(db, std::string("DELETE FROM moz_historyvisits WHERE ") + IN_RANGE + ";", range,
                    &visits))
        return 0;
    // 3. The places that stay, and their origins, as Firefox would count them.
    if (!Run(db, RecountSql(schema)))
        return 0;
    if (schema.HasColumn("moz_origins", "recalc_frecency") &&
        schema.HasColumn("moz_places", "origin_id") &&
        !Run(db, "UPDATE moz_origins SET recalc_frecency = 1 WHERE id IN (SELECT origin_id FROM "
                 "moz_places WHERE id IN " +
                     TOUCHED_IDS + ");"))
        return 0;
    // 4. Those left with no visit, unless a bookmark or keyword keeps them.
    if (!Run(db, std::string("INSERT INTO ") + ERASE_IDS_TABLE +
                     " SELECT id FROM moz_places WHERE id IN " + TOUCHED_IDS +
                     " AND NOT EXISTS (SELECT 1 FROM moz_historyvisits v WHERE v.place_id = "
                     "moz_places.id) AND " +
                     ErasableCondition(schema) + ";"))
        return 0;
    return !erasedUrls || ReadErasedUrls(db, *erasedUrls);
}

int CountVisitsIn(sqlite3* db, const CVisitRange& range, long long& visits, long long& places) {
    const std::string sql = std::string("SELECT count(*), count(DISTINCT place_id) FROM "
                                        "moz_historyvisits WHERE ") +
                            IN_RANGE + ";";
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt ||
        sqlite3_bind_int64(stmt.get(), 1, range.from) != SQLITE_OK ||
        sqlite3_bind_int64(stmt.get(), 2, range.to) != SQLITE_OK ||
        sqlite3_step(stmt.get()) != SQLITE_ROW)
        return 0;
    visits = sqlite3_column_int64(stmt.get(), 0);
    places = sqlite3_column_int64(stmt.get(), 1);
    return 1;
}
