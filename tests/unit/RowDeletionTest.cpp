// Big erases make the tables anew from the rows that stay; the file they
// leave is the one deleting row by row leaves.
#include "history/RowDeletion.h"
#include "TestDb.h"
#include "history/HistoryEraser.h"
#include "history/Sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Measures the main database file alone. Pages still waiting in a write-ahead log beside it are
// not counted, so a caller must have them moved into the file first.
std::uintmax_t FileSize(const std::string& path) {
    return std::filesystem::file_size(std::filesystem::u8path(path));
}

// Every table of a database, schema and rows, in a form two files can be compared by.
std::string Dump(const std::string& path) {
    CSqliteDb db;
    // The text holds the path, so two different files that both fail to open still give different
    // dumps and cannot pass as equal.
    if (db.Open(path, SQLITE_OPEN_READONLY) != SQLITE_OK)
        return "cannot open " + path;
    std::string dump;
    CSqliteStmt tables;
    // The root page is left out on purpose: a table made anew may start on another page and still
    // be the same table. The order by type and name keeps the order of creation out of the dump
    // too.
    const char listSql[] =
        "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name";
    tables.Prepare(db.get(), listSql, sizeof listSql - 1);
    std::vector<std::string> names;
    while (sqlite3_step(tables.get()) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            const auto* text = sqlite3_column_text(tables.get(), column);
            // SQLite keeps no SQL for the indexes it makes itself for a key or a UNIQUE column, so
            // the text can be null here.
            dump += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
        }
        dump += "\n";
        // SQLite lists its own sqlite_sequence and sqlite_stat1 as tables too, so counters and
        // statistics get into the dump with the rest.
        if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0))) ==
            "table")
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 1)));
    }
    for (const std::string& name : names) {
        CSqliteStmt rows;
        // Statistics are read by table and index; their rows' order means nothing.
        const std::string sql = name == "sqlite_stat1"
                                    ? "SELECT NULL, * FROM sqlite_stat1 ORDER BY tbl, idx"
                                    : "SELECT quote(rowid), * FROM \"" + name + "\" ORDER BY rowid";
        // A table made WITHOUT ROWID has no such column, so this fails to prepare and the plain
        // query below takes over. That one sorts by column 2, the table's first, because column 1
        // is the NULL that stands in for the rowid.
        const bool withRowid = rows.Prepare(db.get(), sql.c_str(), -1) == SQLITE_OK;
        if (!withRowid) {
            const std::string plain = "SELECT NULL, * FROM \"" + name + "\" ORDER BY 2";
            rows.Prepare(db.get(), plain.c_str(), -1);
        }
        dump += "== " + name + "\n";
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(rows.get()); ++column) {
                const auto* text = sqlite3_column_text(rows.get(), column);
                // A NULL adds no text of its own, so the type number in front is what tells it
                // from an empty string.
                dump += std::to_string(sqlite3_column_type(rows.get(), column)) + ":" +
                        (text ? reinterpret_cast<const char*>(text) : "") + "|";
            }
            dump += "\n";
        }
    }
    // The version lies in the file's header and not in a table, so it has to be asked for
    // separately.
    return dump + "user_version=" + QueryColumn(path, "PRAGMA user_version");
}

// A profile's history of 400 places over 20 sites, each visited three
// times, a day apart per place; every 25th place bookmarked, with origins,
// input history, annotations, metadata and Firefox's statistics.
void MakeHistory(const std::string& path) {
    // The journal mode cannot change to WAL inside a transaction, so it is set before BEGIN. One
    // transaction then holds all the inserts, which saves a sync for each.
    std::string sql = std::string("PRAGMA journal_mode=WAL;") + FIREFOX_PLACES_SCHEMA +
                      "PRAGMA user_version=77; BEGIN;";
    for (int site = 0; site < 20; ++site)
        sql += "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (" +
               std::to_string(site + 1) + ", 'https://', 'site" + std::to_string(site) +
               ".example', 10);";
    // Place 27 is on site 7 with origin 8, because origin ids start at 1. The bookmarked places
    // are 25, 50 and so on to 400, 16 in all, and lie on sites 0, 5, 10 and 15.
    for (int id = 1; id <= 400; ++id) {
        const std::string n = std::to_string(id);
        const std::string site = std::to_string(id % 20);
        const bool kept = id % 25 == 0;
        sql += "INSERT INTO moz_places (id, url, title, rev_host, guid, visit_count, "
               "last_visit_date, origin_id, foreign_count) VALUES (" +
               n + ", 'https://site" + site + ".example/" + n + "', 'Page " + n + "', 'elpmaxe." +
               std::string(site.rbegin(), site.rend()) + "etis.', 'g" + n + "', 3, " +
               std::to_string(id * 86400000000LL + 2000000) + ", " + std::to_string(id % 20 + 1) +
               ", " + (kept ? "1" : "0") + ");";
        // Times are in microseconds: the three visits of a place come 0, 1 and 2 seconds into its
        // day. The last one equals the last_visit_date written above, so the two tables agree.
        for (int visit = 0; visit < 3; ++visit)
            sql += "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (" + n +
                   ", " + std::to_string(id * 86400000000LL + visit * 1000000) + ", 1);";
        if (kept)
            sql += "INSERT INTO moz_bookmarks (fk, type, title) VALUES (" + n + ", 1, 'Kept');";
        if (id % 7 == 0)
            sql += "INSERT INTO moz_inputhistory (place_id, input, use_count) VALUES (" + n +
                   ", 'p" + n + "', 1); INSERT INTO moz_annos (place_id, content) VALUES (" + n +
                   ", 'note " + n +
                   "'); INSERT INTO moz_places_metadata (place_id, created_at) "
                   "VALUES (" +
                   n + ", " + n + ");";
    }
    // ANALYZE comes after the last change, so the statistics describe the full tables that an
    // erase starts from.
    sql += "INSERT INTO moz_keywords (keyword, place_id) VALUES ('k', 25);"
           "DELETE FROM moz_keywords; COMMIT; ANALYZE;";
    std::string error;
    ASSERT_TRUE(ExecSql(path, sql, error)) << error;
}

// One kind of erase, run on the file at the given path. The tests take a return value of 1 as
// success, and the name becomes part of the test's name.
struct CEraseForm {
    const char* name;
    std::function<int(const std::string& path, CEraseOutcome& outcome)> erase;
};

const CEraseForm FORMS[] = {
    {"all", [](const std::string& path,
               CEraseOutcome& outcome) { return DeleteUnbookmarkedHistoryIn(path, outcome); }},
    {"older than day 300",
     [](const std::string& path, CEraseOutcome& outcome) {
         // The range ends between the second and third visit of day 300. Places 1 to 299 lose all
         // their visits, place 300 loses two of three, and later ones lose none, so a partly
         // erased place is covered. No visit falls on the end itself.
         return EraseVisitsBetween(path, CVisitRange{0, 300 * 86400000000LL + 1500000}, outcome);
     }},
    {"a site",
     [](const std::string& path, CEraseOutcome& outcome) {
         // Site 3 has the 20 places 3, 23 and so on to 383. None is bookmarked, as no multiple of
         // 25 leaves 3 when divided by 20.
         return ForgetSiteHistory(path, "site3.example", outcome);
     }},
    {"rows",
     [](const std::string& path, CEraseOutcome& outcome) {
         std::vector<CPlaceRef> rows;
         // Every even id, 200 rows, with eight bookmarked places among them, such as 50 and 100.
         // The address is built the way MakeHistory builds it, so id and address name the same
         // row.
         for (int id = 2; id <= 400; id += 2)
             rows.push_back({std::to_string(id), "https://site" + std::to_string(id % 20) +
                                                     ".example/" + std::to_string(id)});
         return RemoveHistoryRows(path, rows, outcome);
     }},
};

class RowDeletionTest : public ::testing::TestWithParam<CEraseForm> {
protected:
    // The share is a setting of the whole process. Putting it back here works even when an ASSERT
    // ends the test early, so later tests start from the default.
    void TearDown() override { SetRebuildShare(DEFAULT_REBUILD_SHARE); }
};

// The same erase, row by row and by making the tables anew, leaves the same
// rows, counters, schema, statistics and version, and says the same.
TEST_P(RowDeletionTest, BothWaysLeaveTheSameFile) {
    CScratchDir dir;
    const std::string byRow = dir.File("by-row.sqlite");
    const std::string anew = dir.File("anew.sqlite");
    MakeHistory(byRow);
    MakeHistory(anew);
    // The two files must be equal before the erases, or a difference afterwards would say nothing
    // about them.
    ASSERT_EQ(Dump(byRow), Dump(anew));

    CEraseOutcome rowOutcome;
    // No erase can take twice the rows of a table, so a share of 2.0 keeps to deleting row by row.
    // The 0.0 below is reached by any erase. Each must be set before the erase it is meant for.
    SetRebuildShare(2.0);
    ASSERT_EQ(GetParam().erase(byRow, rowOutcome), 1) << rowOutcome.error;
    CEraseOutcome anewOutcome;
    SetRebuildShare(0.0);
    ASSERT_EQ(GetParam().erase(anew, anewOutcome), 1) << anewOutcome.error;

    // Two files in which nothing was erased would be equal as well, so at least one place must
    // have gone.
    EXPECT_GT(rowOutcome.places, 0);
    EXPECT_EQ(rowOutcome.places, anewOutcome.places);
    EXPECT_EQ(rowOutcome.visits, anewOutcome.visits);
    EXPECT_EQ(Dump(byRow), Dump(anew));
    // A dump compares schema and rows but not the entries inside the indexes; this check also
    // finds an index that disagrees with its table.
    EXPECT_EQ(QueryColumn(anew, "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Forms, RowDeletionTest, ::testing::ValuesIn(FORMS),
                         [](const ::testing::TestParamInfo<CEraseForm>& info) {
                             // GoogleTest takes no spaces in a test's name, so letters and digits
                             // alone are kept: "older than day 300" becomes "olderthanday300". The
                             // names must still differ after that.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// A table made anew keeps what DROP TABLE would take: its counter, indexes,
// triggers and statistics; and a row for which the condition is NULL stays,
// as DELETE keeps it.
TEST(RowDeletionTableTest, MadeAnewAsItWas) {
    CScratchDir dir;
    const std::string path = dir.File("t.sqlite");
    // Rows 1 to 100 hold their own number in v, except row 50, which holds NULL. Row 101 is added
    // and deleted only to move the counter past the highest id left. The log is emptied because
    // these inserts fired the trigger.
    MakeDb(path, "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v INTEGER, s TEXT);"
                 "CREATE INDEX t_v ON t (v); CREATE TABLE log (n TEXT);"
                 "CREATE TRIGGER t_ins AFTER INSERT ON t BEGIN INSERT INTO log VALUES ('i'); END;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                 "INSERT INTO t (v, s) SELECT CASE WHEN i = 50 THEN NULL ELSE i END, 'row ' || i "
                 "FROM n; INSERT INTO t (v, s) VALUES (1000, 'last'); DELETE FROM t WHERE v = "
                 "1000; DELETE FROM log; ANALYZE;");
    const std::string schema = QueryColumn(path, "SELECT sql FROM sqlite_master ORDER BY name");
    const std::string stats = QueryColumn(path, "SELECT stat FROM sqlite_stat1 ORDER BY idx");

    CSqliteDb db;
    ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
    long long deleted = 0;
    bool rebuilt = false;
    // Of the 100 rows, 11 to 100 match, except row 50, whose NULL is not greater than 10. That
    // makes 89 deleted and 11 left, a share large enough for the default setting to make the table
    // anew.
    ASSERT_EQ(DeleteRows(
                  db.get(), "t", "v > ?1",
                  [](sqlite3_stmt* stmt) { return sqlite3_bind_int(stmt, 1, 10) == SQLITE_OK; },
                  deleted, &rebuilt),
              1)
        << db.LastError();
    // Replaces the open connection with an empty one before the file is read again by its path.
    db = CSqliteDb();

    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(deleted, 89);
    EXPECT_EQ(QueryColumn(path, "SELECT id FROM t ORDER BY id"), "1 2 3 4 5 6 7 8 9 10 50");
    // The highest id left is 50, so a counter rebuilt from the rows alone would say 50 and ids
    // already used would be given out again.
    EXPECT_EQ(QueryColumn(path, "SELECT seq FROM sqlite_sequence WHERE name = 't'"), "101");
    EXPECT_EQ(QueryColumn(path, "SELECT sql FROM sqlite_master ORDER BY name"), schema);
    EXPECT_EQ(QueryColumn(path, "SELECT stat FROM sqlite_stat1 ORDER BY idx"), stats);
    // Putting the rows back did not fire the table's trigger.
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM log"), "0");
}

// Few rows, or a table whose rows have no integer key, go row by row.
TEST(RowDeletionTableTest, FewRowsOrNoIntegerKeyGoRowByRow) {
    CScratchDir dir;
    const std::string path = dir.File("t.sqlite");
    MakeDb(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER);"
                 "CREATE TABLE k (name TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID;"
                 "INSERT INTO t (v) VALUES (1), (2), (3), (4); INSERT INTO k VALUES ('a', 1), "
                 "('b', 2), ('c', 3);");
    CSqliteDb db;
    ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
    // The cases run in order on one database. The first takes 1 row of 4; the second takes 2 of 3,
    // but its table has no rowid; the third finds 2, 3 and 4 left in t and takes them all.
    struct {
        const char* table;
        const char* where;
        bool rebuilt;
        long long deleted;
    } const cases[] = {{"t", "v = 1", false, 1}, {"k", "v < 3", false, 2}, {"t", "v > 1", true, 3}};
    for (const auto& c : cases) {
        long long deleted = 0;
        // Starts as the opposite of what is expected, so the check fails if DeleteRows does not
        // set it.
        bool rebuilt = !c.rebuilt;
        ASSERT_EQ(DeleteRows(db.get(), c.table, c.where, nullptr, deleted, &rebuilt), 1)
            << db.LastError();
        EXPECT_EQ(rebuilt, c.rebuilt) << c.table << " " << c.where;
        EXPECT_EQ(deleted, c.deleted) << c.table << " " << c.where;
    }
}

// A plan that only expects most rows to go makes the table anew when they
// do, and deletes row by row, with nothing made anew, when they do not.
TEST(RowDeletionTableTest, AnExpectedBigDeletionIsCheckedOnTheRowsThatStay) {
    CScratchDir dir;
    const std::string path = dir.File("t.sqlite");
    // A table made anew gets a new entry after the last one's.
    MakeDb(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER); CREATE INDEX t_v ON t (v);"
                 "CREATE TABLE last (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                 "FROM n WHERE i < 10) "
                 "INSERT INTO t (v) SELECT i FROM n;");
    const auto tableEntry = [&path] {
        return QueryColumn(path, "SELECT rowid FROM sqlite_master WHERE name = 't'");
    };
    struct {
        const char* where;
        bool madeAnew;
        long long deleted;
        const char* kept;
    } const cases[] = {{"v <= 2", false, 2, "3 4 5 6 7 8 9 10"}, {"v > 3", true, 7, "3"}};
    for (const auto& c : cases) {
        const std::string before = tableEntry();
        CSqliteDb db;
        ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
        CRowDeletion plan;
        long long deleted = 0;
        ASSERT_TRUE(PlanLikelyDeletion(db.get(), "t", true, plan));
        ASSERT_EQ(DeleteRows(db.get(), "t", c.where, nullptr, plan, deleted), 1) << db.LastError();
        db = CSqliteDb();
        EXPECT_EQ(deleted, c.deleted) << c.where;
        EXPECT_EQ(tableEntry() != before, c.madeAnew) << c.where;
        EXPECT_EQ(QueryColumn(path, "SELECT v FROM t ORDER BY id"), c.kept) << c.where;
    }
}

// An erase that frees most of the file leaves it at the size of what it
// holds: no bigger than a fresh copy of the kept rows, with some room.
TEST(FileShrinkTest, TheFileShrinksToWhatItHolds) {
    CScratchDir dir;
    const std::string path = dir.File("places.sqlite");
    MakeHistory(path);
    std::string error;
    // Room the kept rows never needed: long titles of places that go.
    ASSERT_TRUE(ExecSql(path,
                        "UPDATE moz_places SET description = printf('%.*c', 3000, 'x') WHERE "
                        "foreign_count = 0; PRAGMA wal_checkpoint(TRUNCATE);",
                        error))
        << error;
    // The checkpoint above has moved the logged pages into the main file, so this size includes
    // the long descriptions: 384 places with 3000 characters each, over a million bytes.
    const auto before = FileSize(path);

    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(path, outcome), 1) << outcome.error;

    const std::string fresh = dir.File("fresh.sqlite");
    // VACUUM INTO writes a compact copy to a new file and leaves the source as it is, so the size
    // measured below is still the one the erase left.
    ASSERT_TRUE(ExecSql(path, "VACUUM INTO '" + fresh + "';", error)) << error;
    EXPECT_LT(FileSize(path), before / 4);
    // Multiplying before dividing keeps the integer sum from rounding the factor down to 1; it
    // allows a fifth more than the fresh copy.
    EXPECT_LE(FileSize(path), FileSize(fresh) * 12 / 10);
    // One place in 25 is bookmarked, and 400 / 25 is 16.
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM moz_places"), "16");
    EXPECT_EQ(QueryColumn(path, "PRAGMA integrity_check"), "ok");
}

} // namespace
