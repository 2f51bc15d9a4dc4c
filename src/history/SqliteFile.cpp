/*
 * Tells an SQLite file by its first bytes, and opens a database for reading on a connection that
 * is then barred from writing.
 */
#include "SqliteFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

int HasDatabaseHeader(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::u8path(path);
    if (!std::filesystem::is_regular_file(file, ec))
        return 0;
    std::ifstream in(file, std::ios::binary);
    // 16 bytes: 15 characters and the NUL. A shorter file fails the read.
    char header[sizeof SQLITE_FILE_MAGIC] = {};
    if (!in.read(header, sizeof header))
        return 0;
    // The magic text ends in a NUL, which is part of the header.
    return std::memcmp(header, SQLITE_FILE_MAGIC, sizeof header) == 0 ? 1 : 0;
}

int OpenToReadLeavingNoTrace(CSqliteDb& db, const std::string& path, int busyTimeoutMs) {
    std::error_code error;
    // Looked for before opening, since SQLite may make a log of its own afterwards.
    const bool hadLog = std::filesystem::exists(std::filesystem::u8path(path + "-wal"), error);
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return 0;
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // When the look-up itself failed, a log is assumed, so none is merged by mistake.
    if ((hadLog || error) &&
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK)
        return 0;
    return db.Exec("PRAGMA query_only=ON;") == SQLITE_OK;
}
