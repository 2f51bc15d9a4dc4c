#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

// Binds the values of a statement; 1 on success.
using CStatementBinder = std::function<int(sqlite3_stmt* stmt)>;

// Deletes the rows of a table of the main database that where picks (an SQL
// condition whose values bind gives), inside the caller's transaction, and
// adds how many went to deleted; 1 on success. Where few rows go, they are
// deleted one by one. Where most go, the rows that stay are copied aside and
// the table is made anew from its own SQL, with the same ids, indexes,
// triggers, statistics and sequence: SQLite then writes only what stays, and
// the old pages are freed whole, so that no moved copy of an erased row is
// left in a page's unused space. Only tables whose rows are named by an
// INTEGER PRIMARY KEY are made anew. rebuilt, when given, tells which way went.
int DeleteRows(sqlite3* db, const std::string& table, const std::string& where,
               const CStatementBinder& bind, long long& deleted, bool* rebuilt = nullptr);

// How DeleteRows goes about it, counted once for a caller that needs to know first.
struct CRowDeletion {
    long long all = 0;     // the table's rows
    long long picked = -1; // those where picks; -1 while not known
    bool rebuild = false;  // whether the table is made anew
};
// False when the rows cannot be counted.
bool PlanDeletion(sqlite3* db, const std::string& table, const std::string& where,
                  const CStatementBinder& bind, CRowDeletion& plan);
// The same, where the caller knows how many rows where picks.
bool PlanDeletion(sqlite3* db, const std::string& table, long long picked, CRowDeletion& plan);
// Where the caller can only tell whether most rows are likely to go, which
// spares a count as long as the table itself: the table is made anew only
// when, once the rows that stay are aside, they prove few enough; otherwise
// its rows are deleted one by one.
bool PlanLikelyDeletion(sqlite3* db, const std::string& table, bool mostLikely, CRowDeletion& plan);
// Whether picked rows of all are enough for a table to be made anew.
bool IsMostOf(long long picked, long long all);
int DeleteRows(sqlite3* db, const std::string& table, const std::string& where,
               const CStatementBinder& bind, const CRowDeletion& plan, long long& deleted);

// The share of a table's rows above which DeleteRows makes it anew: 0 makes
// every table anew, above 1 none (tests, to compare both ways).
constexpr double DEFAULT_REBUILD_SHARE = 0.5;
void SetRebuildShare(double share);
