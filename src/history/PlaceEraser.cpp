#include "PlaceEraser.h"

#include "EraseProgress.h"
#include "HistoryRow.h"
#include "RowDeletion.h"
#include "Sqlite.h"

#include <string>

namespace {

const std::string ERASED_IDS = std::string("(SELECT id FROM ") + ERASE_IDS_TABLE + ")";

// How many places go, of how many.
struct CEraseSizes {
    long long erased = 0;
    long long places = 0;
};

// Tables whose rows belong to one place, by their place_id column.
constexpr const char* PLACE_TABLES[] = {
    "moz_inputhistory",
    "moz_annos",
    "moz_places_metadata",
    "moz_places_extra",
    "moz_newtab_shortcuts_interaction",
};

// Runs one statement; adds the rows it changed to changed when given.
int Run(sqlite3* db, const std::string& sql, long long* changed = nullptr) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return 0;
    if (changed)
        *changed += sqlite3_changes64(db);
    return 1;
}

// The single number a query gives; -1 when it fails.
long long Number(sqlite3* db, const std::string& sql) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt ||
        sqlite3_step(stmt.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(stmt.get(), 0);
}

// How many rows a table of the main database holds.
long long RowsOf(sqlite3* db, const std::string& table) {
    return Number(db, "SELECT count(*) FROM main." + table);
}

// The condition that column of table names an erased place. SQLite runs an
// IN over the indexed column once per erased id, also on a table of a few
// rows; where the erased ids outnumber the table's rows, each row looks its
// value up among them instead.
std::string NamesErased(sqlite3* db, const std::string& table, const std::string& column,
                        long long erased) {
    if (erased <= RowsOf(db, table))
        return column + " IN " + ERASED_IDS;
    return std::string("EXISTS (SELECT 1 FROM ") + ERASE_IDS_TABLE + " e WHERE e.id = " + table +
           "." + column + ")";
}

// The visits of the erased places, and the extra data kept per visit. Most
// visits are likely to go when most places do.
int EraseVisits(sqlite3* db, const CDbSchema& schema, const CEraseSizes& sizes,
                CEraseCounts& counts) {
    if (!schema.HasColumn("moz_historyvisits", "place_id"))
        return 1;
    CEraseProgressScope::Report(EraseStep::Visits);
    if (schema.HasColumn("moz_historyvisits_extra", "visit_id") &&
        !Run(db, ExtraOfVisitsSql("place_id IN " + ERASED_IDS)))
        return 0;
    CRowDeletion plan;
    return PlanLikelyDeletion(db, "moz_historyvisits", IsMostOf(sizes.erased, sizes.places),
                              plan) &&
           DeleteRows(db, "moz_historyvisits", "place_id IN " + ERASED_IDS, nullptr, plan,
                      counts.visits);
}

// Rows of other tables that belong to an erased place, and links to one.
int EraseBelongings(sqlite3* db, const CDbSchema& schema, const CEraseSizes& sizes) {
    CEraseProgressScope::Report(EraseStep::Places);
    for (const char* table : PLACE_TABLES)
        if (schema.HasColumn(table, "place_id") &&
            !Run(db, std::string("DELETE FROM ") + table + " WHERE " +
                         NamesErased(db, table, "place_id", sizes.erased) + ";"))
            return 0;
    // Metadata of a kept page no longer names the erased page it came from.
    if (schema.HasColumn("moz_places_metadata", "referrer_place_id") &&
        !Run(db, "UPDATE moz_places_metadata SET referrer_place_id = NULL WHERE " +
                     NamesErased(db, "moz_places_metadata", "referrer_place_id", sizes.erased) +
                     ";"))
        return 0;
    // Search terms that no metadata row uses any more.
    if (schema.HasColumn("moz_places_metadata_search_queries", "id") &&
        schema.HasColumn("moz_places_metadata", "search_query_id") &&
        !Run(db, "DELETE FROM moz_places_metadata_search_queries WHERE id NOT IN (SELECT "
                 "search_query_id FROM moz_places_metadata WHERE search_query_id IS NOT NULL);"))
        return 0;
    return 1;
}

// Texts of moz_places that tell what a page was.
constexpr const char* PLACE_TEXT_COLUMNS[] = {
    "url", "title", "rev_host", "description", "preview_image_url", "site_name",
};

// Blanks the erased places' texts in their rows before the rows go. Deleting
// many rows moves the cells of rows not yet deleted between pages, and a
// moved cell's old bytes may stay in the page's unused space; blanked first,
// what moves holds nothing of the page.
int BlankErasedTexts(sqlite3* db, const CDbSchema& schema) {
    std::string assignments;
    for (const char* column : PLACE_TEXT_COLUMNS)
        if (schema.HasColumn("moz_places", column))
            assignments += std::string(assignments.empty() ? "" : ", ") + column + " = NULL";
    if (assignments.empty())
        return 1;
    return Run(db, "UPDATE moz_places SET " + assignments + " WHERE id IN " + ERASED_IDS + ";");
}

// The origins of the places to erase, noted before the places go.
constexpr char ORIGINS_TABLE[] = "temp.veltrane_origins";

bool HasOrigins(const CDbSchema& schema) {
    return schema.HasTable("moz_origins") && schema.HasColumn("moz_places", "origin_id");
}

// Where the erased places outnumber the origins, each origin looks for an
// erased place of its own through the places' origin index instead (CROSS
// JOIN keeps SQLite from walking every erased id for each origin).
int NoteOrigins(sqlite3* db, const CDbSchema& schema, const CEraseSizes& sizes) {
    if (!HasOrigins(schema))
        return 1;
    const std::string select =
        sizes.erased <= RowsOf(db, "moz_origins")
            ? std::string("SELECT DISTINCT origin_id AS id FROM moz_places WHERE id IN ") +
                  ERASED_IDS + " AND origin_id IS NOT NULL"
            : std::string("SELECT id FROM moz_origins o WHERE EXISTS (SELECT 1 FROM moz_places p "
                          "CROSS JOIN ") +
                  ERASE_IDS_TABLE + " e WHERE p.origin_id = o.id AND e.id = p.id)";
    return Run(db, std::string("DROP TABLE IF EXISTS ") + ORIGINS_TABLE + "; CREATE TABLE " +
                       ORIGINS_TABLE + " AS " + select + ";");
}

// Those origins (the address bar completes hosts from them) that no place
// names any more; each is looked up through the places' origin index. When
// most go, the table is made anew as the places' is.
int EraseUnusedOrigins(sqlite3* db, const CDbSchema& schema) {
    if (!HasOrigins(schema))
        return 1;
    const std::string noted = std::string("(SELECT id FROM ") + ORIGINS_TABLE + ")";
    long long deleted = 0;
    return DeleteRows(db, "moz_origins",
                      "id IN " + noted +
                          " AND NOT EXISTS (SELECT 1 FROM moz_places p WHERE p.origin_id = "
                          "moz_origins.id)",
                      nullptr, deleted);
}

} // namespace

std::string ExtraOfVisitsSql(const std::string& where) {
    return "DELETE FROM moz_historyvisits_extra WHERE EXISTS (SELECT 1 FROM moz_historyvisits "
           "WHERE moz_historyvisits.id = moz_historyvisits_extra.visit_id AND (" +
           where + "));";
}

int CreateEraseTable(sqlite3* db) {
    return Run(db, std::string("DROP TABLE IF EXISTS ") + ERASE_IDS_TABLE + "; CREATE TABLE " +
                       ERASE_IDS_TABLE + " (id INTEGER PRIMARY KEY);");
}

std::string ErasableCondition(const CDbSchema& schema) {
    std::string condition = "moz_places.id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk != 0)";
    if (schema.HasColumn("moz_places", "foreign_count"))
        condition += " AND moz_places.foreign_count = 0";
    if (schema.HasColumn("zen_pins", "url"))
        condition += std::string(" AND ") + ZEN_PINS_CONDITION;
    return condition;
}

int ErasePlaces(sqlite3* db, const CDbSchema& schema, CEraseCounts& counts) {
    // 1. How many go of how many: every id of the erase table names a place.
    CEraseSizes sizes;
    sizes.erased = Number(db, std::string("SELECT count(*) FROM ") + ERASE_IDS_TABLE);
    sizes.places = RowsOf(db, "moz_places");
    if (sizes.erased < 0 || sizes.places < 0)
        return 0;
    // 2. What refers to a place goes before the place itself. A table made
    // anew frees its old pages whole, so there is nothing to blank first.
    const std::string erased = "id IN " + ERASED_IDS;
    CRowDeletion plan;
    if (!NoteOrigins(db, schema, sizes) || !EraseVisits(db, schema, sizes, counts) ||
        !EraseBelongings(db, schema, sizes) ||
        !PlanDeletion(db, "moz_places", sizes.erased, plan) ||
        (!plan.rebuild && !BlankErasedTexts(db, schema)))
        return 0;
    if (!DeleteRows(db, "moz_places", erased, nullptr, plan, counts.places))
        return 0;
    return EraseUnusedOrigins(db, schema);
}
