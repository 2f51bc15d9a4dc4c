#pragma once

#include "history/DbSchema.h"
#include "history/Sqlite.h"

#include <string>

// A profile's SQLite store, as an erase opens it.

// Long enough for another program's short write to end; Firefox keeps the
// files it has open locked for good.
constexpr int STORE_BUSY_TIMEOUT_MS = 300;

// Opens the file itself for writing, never creating it. What is deleted is
// overwritten, and rows held meanwhile stay in memory.
bool OpenStoreForErasing(CSqliteDb& db, const std::string& path);

// Why SQLite failed, in the user's terms where they help.
std::string StoreFailureText(const CSqliteDb& db);

// A trigger could change rows the erase does not choose.
bool HasTriggers(sqlite3* db);

// An erase of a store's rows in one transaction. Begin takes the write lock
// at once, so that a file held elsewhere fails there, and reads the file's
// layout; the rows change only once Commit succeeds. Each returns empty when
// done, else why nothing changed.
class CStoreErase {
public:
    explicit CStoreErase(const CSqliteDb& db) : m_db(db), m_transaction(db) {}
    std::string Begin();
    std::string Commit();
    const CDbSchema& Schema() const { return m_schema; }

private:
    const CSqliteDb& m_db;
    CSqliteTransaction m_transaction;
    CDbSchema m_schema;
};
