#include "VisitRange.h"

#include "EraseProgress.h"
#include "PlaceEraser.h"
#include "RowDeletion.h"
#include "Sqlite.h"

#include <functional>
#include <string>

namespace {

using Binder = CStatementBinder;

// The places whose visits the range takes.
constexpr char TOUCHED_TABLE[] = "temp.veltrane_touched";
const std::string TOUCHED_IDS = std::string("(SELECT id FROM ") + TOUCHED_TABLE + ")";
constexpr char IN_RANGE[] = "visit_date BETWEEN ?1 AND ?2";

// Runs one statement with its values bound; adds the rows it changed to changed.
int RunBound(sqlite3* db, const std::string& sql, const Binder& bind,
             long long* changed = nullptr) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt)
        return 0;
    if (sqlite3_bind_parameter_count(stmt.get()) > 0 && !bind(stmt.get()))
        return 0;
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return 0;
    if (changed)
        *changed += sqlite3_changes64(db);
    return 1;
}

Binder BindRange(const CVisitRange& range) {
    return [range](sqlite3_stmt* stmt) {
        return sqlite3_bind_int64(stmt, 1, range.from) == SQLITE_OK &&
               sqlite3_bind_int64(stmt, 2, range.to) == SQLITE_OK;
    };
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
    // A place about to be erased is not worth the update of its indexes.
    return sql + " WHERE id IN " + TOUCHED_IDS + " AND id NOT IN (SELECT id FROM " +
           ERASE_IDS_TABLE + ");";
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

// The touched places, from a statement that selects their ids.
int FillTouched(sqlite3* db, const std::string& selectIds, const Binder& bind) {
    return Run(db, std::string("CREATE TEMP TABLE IF NOT EXISTS veltrane_touched (id INTEGER "
                               "PRIMARY KEY); DELETE FROM ") +
                       TOUCHED_TABLE + ";") &&
           RunBound(db,
                    std::string("INSERT OR IGNORE INTO ") + TOUCHED_TABLE + " " + selectIds + ";",
                    bind);
}

// Puts the touched places that may be erased into the erase table: with
// noVisit, only those that no visit names.
int QueueErasable(sqlite3* db, const CDbSchema& schema, bool noVisit) {
    return Run(db, std::string("INSERT INTO ") + ERASE_IDS_TABLE +
                       " SELECT id FROM moz_places WHERE id IN " + TOUCHED_IDS +
                       (noVisit ? " AND NOT EXISTS (SELECT 1 FROM moz_historyvisits v WHERE "
                                  "v.place_id = moz_places.id)"
                                : "") +
                       " AND " + ErasableCondition(schema) + ";");
}

// Once the touched places are known: the visits that visitsWhere picks (as
// plan has it), then the places that go, then those that stay.
int RemoveTouchedVisits(sqlite3* db, const CDbSchema& schema, const std::string& visitsWhere,
                        const Binder& bind, const CRowDeletion& plan, long long& visits,
                        std::vector<std::string>* erasedUrls) {
    // 1. The visits, with what is kept per visit.
    CEraseProgressScope::Report(EraseStep::Visits);
    if (schema.HasColumn("moz_historyvisits_extra", "visit_id") &&
        !RunBound(db, ExtraOfVisitsSql(visitsWhere), bind))
        return 0;
    if (!DeleteRows(db, "moz_historyvisits", visitsWhere, bind, plan, visits))
        return 0;
    // 2. Those left with no visit, unless a bookmark or keyword keeps them.
    if (!QueueErasable(db, schema, true))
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
    return !erasedUrls || ReadErasedUrls(db, *erasedUrls);
}

// A range of more than this share of the visits is found by reading the
// table through: looking each of them up by the date index costs more.
constexpr double SCAN_SHARE = 0.125;

} // namespace

int RemoveVisitsIn(sqlite3* db, const CDbSchema& schema, const CVisitRange& range,
                   long long& visits, std::vector<std::string>* erasedUrls) {
    // 1. How many visits the range holds, by the date index alone.
    const Binder bind = BindRange(range);
    CRowDeletion plan;
    if (!PlanDeletion(db, "moz_historyvisits", IN_RANGE, bind, plan))
        return 0;
    // 2. Their places, then the visits and places themselves.
    const bool scan = static_cast<double>(plan.picked) > SCAN_SHARE * static_cast<double>(plan.all);
    return FillTouched(db,
                       std::string("SELECT place_id FROM moz_historyvisits") +
                           (scan ? " NOT INDEXED" : "") + " WHERE " + IN_RANGE,
                       bind) &&
           RemoveTouchedVisits(db, schema, IN_RANGE, bind, plan, visits, erasedUrls);
}

int RemoveVisitsOfPlaces(sqlite3* db, const CDbSchema& schema, const std::string& selectIds,
                         const std::function<int(sqlite3_stmt*)>& bind, long long& visits) {
    if (!FillTouched(db, selectIds, bind))
        return 0;
    // A file that keeps no visits has only places to erase.
    if (!schema.HasColumn("moz_historyvisits", "place_id"))
        return QueueErasable(db, schema, false);
    const std::string picked = "place_id IN " + TOUCHED_IDS;
    CRowDeletion plan;
    return PlanDeletion(db, "moz_historyvisits", picked, nullptr, plan) &&
           RemoveTouchedVisits(db, schema, picked, bind, plan, visits, nullptr);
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
