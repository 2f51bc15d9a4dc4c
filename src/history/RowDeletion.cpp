#include "RowDeletion.h"

#include "Sqlite.h"

#include <atomic>
#include <vector>

namespace {

// Measured with bench/erase_bench: below about this share, deleting row by
// row is the faster way.
std::atomic<double> g_rebuildShare{DEFAULT_REBUILD_SHARE};

constexpr char KEPT_TABLE[] = "temp.veltrane_kept";

std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A text as an SQL literal.
std::string Literal(const std::string& text) {
    char* literal = sqlite3_mprintf("%Q", text.c_str());
    const std::string quoted = literal ? literal : "NULL";
    sqlite3_free(literal);
    return quoted;
}

int Run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Prepares sql and binds its values where it has any.
int PrepareBound(CSqliteStmt& stmt, sqlite3* db, const std::string& sql,
                 const CStatementBinder& bind) {
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt)
        return 0;
    return sqlite3_bind_parameter_count(stmt.get()) == 0 || !bind || bind(stmt.get());
}

// The single number a query gives; -1 when it fails.
long long Number(sqlite3* db, const std::string& sql, const CStatementBinder& bind = nullptr) {
    CSqliteStmt stmt;
    if (!PrepareBound(stmt, db, sql, bind) || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(stmt.get(), 0);
}

// The texts of one column of a query's rows, with the name bound as ?1.
int Texts(sqlite3* db, const std::string& sql, const std::string& name,
          std::vector<std::string>& texts) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt ||
        sqlite3_bind_text(stmt.get(), 1, name.c_str(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        return 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)))
            texts.emplace_back(text);
    return rc == SQLITE_DONE;
}

// A table whose rows an INTEGER PRIMARY KEY names, with no hidden or
// generated column: a copy of its columns keeps every row whole, ids included.
// Dropping a table with foreign keys on would delete what points at its rows.
bool CanRebuild(sqlite3* db, const std::string& table) {
    if (Number(db, "PRAGMA foreign_keys") != 0)
        return false;
    const std::string info = "FROM pragma_table_xinfo(" + Quoted(table) + ")";
    return Number(db, "SELECT count(*) " + info + " WHERE pk = 1 AND upper(type) = 'INTEGER'") ==
               1 &&
           Number(db, "SELECT count(*) " + info + " WHERE pk > 1 OR hidden != 0") == 0 &&
           Number(db, "SELECT count(*) FROM pragma_index_list(" + Quoted(table) +
                          ") WHERE origin = 'pk'") == 0;
}

// What dropping the table takes with it, to be put back as it was.
struct CTableParts {
    std::string sql;                   // the table's own CREATE statement
    std::vector<std::string> children; // its indexes and triggers
    std::vector<std::string> stats;    // its rows of sqlite_stat1, as INSERT statements
    long long sequence = -1;           // its AUTOINCREMENT counter, if it has one
};

int ReadParts(sqlite3* db, const std::string& table, CTableParts& parts) {
    std::vector<std::string> own;
    if (!Texts(db, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1", table,
               own) ||
        own.size() != 1 ||
        !Texts(db,
               "SELECT sql FROM main.sqlite_master WHERE type IN ('index', 'trigger') AND "
               "tbl_name = ?1 AND sql IS NOT NULL ORDER BY type, rowid",
               table, parts.children))
        return 0;
    parts.sql = own.front();
    if (Number(db, "SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_stat1'") == 1 &&
        !Texts(db,
               "SELECT 'INSERT INTO main.sqlite_stat1 (tbl, idx, stat) VALUES (' || quote(tbl) || "
               "', ' || quote(idx) || ', ' || quote(stat) || ')' FROM main.sqlite_stat1 WHERE tbl "
               "= ?1",
               table, parts.stats))
        return 0;
    if (Number(db, "SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'") == 1)
        parts.sequence =
            Number(db, "SELECT seq FROM main.sqlite_sequence WHERE name = " + Literal(table));
    return 1;
}

// Puts back the counter DROP TABLE removed, as it was before the copy.
int RestoreSequence(sqlite3* db, const std::string& table, long long sequence) {
    if (sequence < 0)
        return 1;
    const std::string quoted = Literal(table);
    return Run(db, "DELETE FROM main.sqlite_sequence WHERE name = " + quoted +
                       "; INSERT INTO main.sqlite_sequence (name, seq) VALUES (" + quoted + ", " +
                       std::to_string(sequence) + ");");
}

enum class RebuildResult {
    Done,
    NotWorth, // too many rows stay: nothing was changed
    Failed,
};

// The rows that stay go aside, the table is made anew from its own SQL, and
// they come back before its indexes are built. A plan that does not know yet
// how many rows go learns it from those set aside.
RebuildResult Rebuild(sqlite3* db, const std::string& table, const std::string& where,
                      const CStatementBinder& bind, const CRowDeletion& plan, long long& kept) {
    // 1. What the table is made of.
    CTableParts parts;
    if (!ReadParts(db, table, parts))
        return RebuildResult::Failed;
    // 2. The rows that stay, aside: those for which where is not true.
    const std::string source = "main." + Quoted(table);
    CSqliteStmt keep;
    if (!Run(db, std::string("DROP TABLE IF EXISTS ") + KEPT_TABLE + "; CREATE TABLE " +
                     KEPT_TABLE + " AS SELECT * FROM " + source + " LIMIT 0;") ||
        !PrepareBound(keep, db,
                      std::string("INSERT INTO ") + KEPT_TABLE + " SELECT * FROM " + source +
                          " WHERE (" + where + ") IS NOT TRUE ORDER BY rowid;",
                      bind) ||
        sqlite3_step(keep.get()) != SQLITE_DONE)
        return RebuildResult::Failed;
    kept = sqlite3_changes64(db);
    if (plan.picked < 0 && !IsMostOf(plan.all - kept, plan.all))
        return Run(db, std::string("DROP TABLE ") + KEPT_TABLE + ";") ? RebuildResult::NotWorth
                                                                      : RebuildResult::Failed;
    // 3. The table anew, its rows, then its indexes, triggers, statistics and counter.
    if (!Run(db, "DROP TABLE " + source + ";") || !Run(db, parts.sql + ";") ||
        !Run(db, "INSERT INTO " + source + " SELECT * FROM " + KEPT_TABLE + ";"))
        return RebuildResult::Failed;
    for (const std::vector<std::string>* list : {&parts.children, &parts.stats})
        for (const std::string& sql : *list)
            if (!Run(db, sql + ";"))
                return RebuildResult::Failed;
    return RestoreSequence(db, table, parts.sequence) &&
                   Run(db, std::string("DROP TABLE ") + KEPT_TABLE + ";")
               ? RebuildResult::Done
               : RebuildResult::Failed;
}

long long CountAll(sqlite3* db, const std::string& table) {
    return Number(db, "SELECT count(*) FROM main." + Quoted(table));
}

// Whether the rows picked are most of a table that can be made anew.
bool ShouldRebuild(sqlite3* db, const std::string& table, long long all, long long picked) {
    return picked > 0 && IsMostOf(picked, all) && CanRebuild(db, table);
}

// Deletes the rows where picks, one by one.
int DeleteEach(sqlite3* db, const std::string& table, const std::string& where,
               const CStatementBinder& bind, long long& deleted) {
    CSqliteStmt stmt;
    if (!PrepareBound(stmt, db, "DELETE FROM main." + Quoted(table) + " WHERE " + where + ";",
                      bind) ||
        sqlite3_step(stmt.get()) != SQLITE_DONE)
        return 0;
    deleted += sqlite3_changes64(db);
    return 1;
}

} // namespace

bool IsMostOf(long long picked, long long all) {
    return static_cast<double>(picked) > g_rebuildShare.load() * static_cast<double>(all);
}

bool PlanDeletion(sqlite3* db, const std::string& table, const std::string& where,
                  const CStatementBinder& bind, CRowDeletion& plan) {
    const long long picked =
        Number(db, "SELECT count(*) FROM main." + Quoted(table) + " WHERE " + where, bind);
    return picked >= 0 && PlanDeletion(db, table, picked, plan);
}

bool PlanDeletion(sqlite3* db, const std::string& table, long long picked, CRowDeletion& plan) {
    plan = CRowDeletion();
    plan.all = CountAll(db, table);
    plan.picked = picked;
    if (plan.all < 0 || picked < 0)
        return false;
    plan.rebuild = ShouldRebuild(db, table, plan.all, plan.picked);
    return true;
}

bool PlanLikelyDeletion(sqlite3* db, const std::string& table, bool mostLikely,
                        CRowDeletion& plan) {
    plan = CRowDeletion();
    if (!mostLikely)
        return true;
    plan.all = CountAll(db, table);
    plan.rebuild = plan.all > 0 && CanRebuild(db, table);
    return plan.all >= 0;
}

int DeleteRows(sqlite3* db, const std::string& table, const std::string& where,
               const CStatementBinder& bind, const CRowDeletion& plan, long long& deleted) {
    if (plan.rebuild) {
        long long kept = 0;
        switch (Rebuild(db, table, where, bind, plan, kept)) {
        case RebuildResult::Done:
            deleted += plan.all - kept;
            return 1;
        case RebuildResult::Failed:
            return 0;
        case RebuildResult::NotWorth:
            break;
        }
    }
    return DeleteEach(db, table, where, bind, deleted);
}

int DeleteRows(sqlite3* db, const std::string& table, const std::string& where,
               const CStatementBinder& bind, long long& deleted, bool* rebuilt) {
    CRowDeletion plan;
    if (!PlanDeletion(db, table, where, bind, plan))
        return 0;
    if (rebuilt)
        *rebuilt = plan.rebuild;
    return DeleteRows(db, table, where, bind, plan, deleted);
}

void SetRebuildShare(double share) {
    g_rebuildShare = share;
}
