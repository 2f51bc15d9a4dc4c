#pragma once

#include <string>

// A working copy of a history database, deleted with every companion file
// SQLite may have made beside it when this object goes away.
class CTempCopy {
public:
    explicit CTempCopy(std::string path) : m_path(std::move(path)) {}
    ~CTempCopy();
    CTempCopy(const CTempCopy&) = delete;
    CTempCopy& operator=(const CTempCopy&) = delete;

    // Copies the database and, when there is one, its write-ahead log, which
    // holds the newest history until Firefox checkpoints it. 1 on success.
    int CopyFrom(const std::string& source);
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Suffixes of the files SQLite keeps beside a database.
constexpr const char* SQLITE_COMPANIONS[] = {"-wal", "-shm", "-journal"};
