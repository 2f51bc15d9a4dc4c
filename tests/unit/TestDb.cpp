#include "TestDb.h"

#include "HistoryFixtures.h"

#include "history/Sqlite.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

void MakeDb(const std::string& path, const std::string& sql) {
    std::string error;
    EXPECT_TRUE(ExecSql(path, sql, error)) << error << "\n" << sql.substr(0, 500);
}

void MakeDbWithRowsInWal(const std::string& path, const std::string& schemaSql,
                         const std::string& walSql) {
    MakeDb(path, "PRAGMA journal_mode=WAL;" + schemaSql);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CSqliteDb db;
        if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
            _exit(2);
        db.Exec("PRAGMA wal_autocheckpoint=0;");
        const int rc = db.Exec(walSql.c_str());
        _exit(rc == SQLITE_OK ? 0 : 1); // no close: nothing is checkpointed
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}
