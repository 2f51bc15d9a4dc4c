#pragma once

#include <sqlite3.h>

#include <map>
#include <set>
#include <string>

// The tables and columns a database holds, so that statements written for
// one Firefox release can skip what another does not have.
class CDbSchema {
public:
    // Reads the main database's tables and their columns; 1 on success.
    int Read(sqlite3* db);
    bool HasTable(const std::string& table) const;
    bool HasColumn(const std::string& table, const std::string& column) const;

private:
    // Lower-case names, as SQLite matches them without regard to case.
    std::map<std::string, std::set<std::string>> m_columns;
};
