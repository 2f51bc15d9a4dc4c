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

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> m_db;
};

class CSqliteStmt {
public:
    // The first form of prepare, as the history statements are written for it.
    int Prepare(sqlite3* db, const char* sql, int length) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare(db, sql, length, &raw, nullptr);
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
