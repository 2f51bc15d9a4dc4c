#pragma once

#include "HistoryFixtures.h"
#include "TestFiles.h"

#include <string>

// Creates a database at path and runs sql in it; fails the test on error.
void MakeDb(const std::string& path, const std::string& sql);
// Runs sql in a WAL database and closes it without a checkpoint, so the rows
// it added live only in path + "-wal".
void MakeDbWithRowsInWal(const std::string& path, const std::string& schemaSql,
                         const std::string& walSql);
