#include "DbSchema.h"

#include "Sqlite.h"
#include "platform/StrCase.h"

#include <cstring>

namespace {

constexpr char SCHEMA_QUERY[] =
    "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
    "WHERE m.type = 'table';";

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? platform::AsciiLower(reinterpret_cast<const char*>(text)) : std::string();
}

} // namespace

int CDbSchema::Read(sqlite3* db) {
    m_columns.clear();
    CSqliteStmt stmt;
    if (stmt.Prepare(db, SCHEMA_QUERY, static_cast<int>(std::strlen(SCHEMA_QUERY))) != SQLITE_OK)
        return 0;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        m_columns[ColumnString(stmt.get(), 0)].insert(ColumnString(stmt.get(), 1));
    // Anything but SQLITE_DONE means the rows stopped early; the map may then hold only part of
    // the schema, so lookups after a 0 prove nothing.
    return rc == SQLITE_DONE ? 1 : 0;
}

bool CDbSchema::HasTable(const std::string& table) const {
    return m_columns.count(platform::AsciiLower(table)) != 0;
}

bool CDbSchema::HasColumn(const std::string& table, const std::string& column) const {
    const auto found = m_columns.find(platform::AsciiLower(table));
    return found != m_columns.end() && found->second.count(platform::AsciiLower(column)) != 0;
}
