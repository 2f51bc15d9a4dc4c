#pragma once

#include <string>

// A folder of the test's own, removed with everything in it.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Firefox's current moz_places (last_visit_date at 8) and a pre-55 one with
// favicon_id before frecency (last_visit_date at 9), plus moz_bookmarks.
extern const char CURRENT_SCHEMA[];
extern const char OLD_SCHEMA[];

// Creates a database at path and runs sql in it; fails the test on error.
void MakeDb(const std::string& path, const std::string& sql);
// Runs sql in a WAL database and ends the writing process without a
// checkpoint, so the rows it added live only in path + "-wal".
void MakeDbWithRowsInWal(const std::string& path, const std::string& schemaSql,
                         const std::string& walSql);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Names in a folder, sorted.
std::string ListFolder(const std::string& path);
