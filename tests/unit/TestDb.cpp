/*
 * Builds SQLite databases for tests, either through plain SQL or with the last rows left in the
 * write-ahead log.
 */
#include "TestDb.h"

#include "HistoryFixtures.h"

#include "history/Sqlite.h"
#include <gtest/gtest.h>

#include <filesystem>

void MakeDb(const std::string& path, const std::string& sql) {
    std::string error;
    EXPECT_TRUE(ExecSql(path, sql, error)) << error << "\n" << sql.substr(0, 500);
}

void MakeDbWithRowsInWal(const std::string& path, const std::string& schemaSql,
                         const std::string& walSql) {
    // WAL mode is stored in the database file, so the connection opened below uses it too.
    MakeDb(path, "PRAGMA journal_mode=WAL;" + schemaSql);
    {
        // Closed without a checkpoint, as a writer that was killed leaves it.
        CSqliteDb db;
        ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr),
                  SQLITE_OK);
        // The setting above covers the close; this one stops a checkpoint while walSql runs.
        ASSERT_EQ(db.Exec("PRAGMA wal_autocheckpoint=0;"), SQLITE_OK);
        ASSERT_EQ(db.Exec(walSql.c_str()), SQLITE_OK) << db.LastError();
    }
    ASSERT_TRUE(std::filesystem::exists(U8(path + "-wal")));
}
