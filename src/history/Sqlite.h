#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

// Owners of SQLite handles, so that every early return closes what it opened.
class CSqliteDb {
public:
    // The handle of a failed open is kept too, and closed with this object.
    int Open(const std::string& utf8Path, int flags) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(utf8Path.c_str(), &raw, flags, nullptr);
        m_db.reset(raw);
        return rc;
    }
    sqlite3* get() const { return m_db.get(); }
    // Runs statements that return no rows; SQLITE_OK on success.
    int Exec(const char* sql) const {
        return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr);
    }
    // SQLite's text for the connection's last failure.
    std::string LastError() const { return m_db ? sqlite3_errmsg(m_db.get()) : "out of memory"; }

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> m_db;
};

// A transaction begun on an open connection, rolled back unless committed.
class CSqliteTransaction {
public:
    explicit CSqliteTransaction(const CSqliteDb& db) : m_db(db) {}
    ~CSqliteTransaction() {
        if (m_open)
            m_db.Exec("ROLLBACK;");
    }
    CSqliteTransaction(const CSqliteTransaction&) = delete;
    CSqliteTransaction& operator=(const CSqliteTransaction&) = delete;

    // Takes the write lock at once, so that a file held elsewhere fails here.
    int BeginImmediate() {
        m_open = m_db.Exec("BEGIN IMMEDIATE;") == SQLITE_OK;
        return m_open ? SQLITE_OK : sqlite3_errcode(m_db.get());
    }
    int Commit() {
        const int rc = m_db.Exec("COMMIT;");
        if (rc == SQLITE_OK)
            m_open = false;
        return rc;
    }

private:
    const CSqliteDb& m_db;
    bool m_open = false;
};

class CSqliteStmt {
public:
    // With the second form, a step reports its own error (an interrupt, a
    // lock) rather than a plain one, and a changed schema is prepared again.
    int Prepare(sqlite3* db, const char* sql, int length) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, length, &raw, nullptr);
        m_stmt.reset(raw);
        return rc;
    }
    sqlite3_stmt* get() const { return m_stmt.get(); }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> m_stmt;
};
