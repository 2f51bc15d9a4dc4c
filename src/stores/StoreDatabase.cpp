/*
 * Opens a store and brackets its erase in one transaction, whose failures become text drawn from
 * the connection's error state.
 */
#include "StoreDatabase.h"

#include "history/EraseFailure.h"

bool OpenStoreForErasing(CSqliteDb& db, const std::string& path) {
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db.get(), STORE_BUSY_TIMEOUT_MS);
    return db.Exec("PRAGMA secure_delete=ON; PRAGMA temp_store=MEMORY;") == SQLITE_OK;
}

std::string StoreFailureText(const CSqliteDb& db) {
    switch (FailureOf(db.get())) {
    case EraseFailure::FileInUse:
        return "another program is using the file";
    case EraseFailure::NotDatabase:
        return "the file is damaged: " + db.LastError();
    default:
        return db.LastError();
    }
}

bool HasTriggers(sqlite3* db) {
    static const char SQL[] = "SELECT 1 FROM sqlite_master WHERE type = 'trigger' LIMIT 1;";
    CSqliteStmt stmt;
    // A query that fails counts as a trigger found: false needs a completed search without a row.
    return stmt.Prepare(db, SQL, sizeof SQL - 1) != SQLITE_OK ||
           sqlite3_step(stmt.get()) != SQLITE_DONE;
}

std::string CStoreErase::Begin() {
    // The lock comes first, so no other connection can alter the layout between this read and
    // Commit.
    if (m_transaction.BeginImmediate() != SQLITE_OK || !m_schema.Read(m_db.get()))
        return StoreFailureText(m_db);
    return {};
}

std::string CStoreErase::Commit() {
    return m_transaction.Commit() == SQLITE_OK ? std::string() : StoreFailureText(m_db);
}
