#pragma once

#include <cstdint>
#include <string>

// Why a working copy could not be made.
struct CCopyFailure {
    enum Kind {
        NONE,
        UNREADABLE,   // the history file or its log cannot be read
        NO_SPACE,     // the temporary folder cannot hold the copy
        WRITE_FAILED, // the copy could not be written
    };
    Kind kind = NONE;
    std::string reason;     // UNREADABLE: why, as a short lower-case phrase
    uint64_t needed = 0;    // NO_SPACE: bytes the copy needs, margin included
    uint64_t available = 0; // NO_SPACE: bytes free in the temporary folder
};

// A working copy of a history database, deleted with every companion file
// SQLite may have made beside it when this object goes away.
class CTempCopy {
public:
    explicit CTempCopy(std::string path) : m_path(std::move(path)) {}
    ~CTempCopy();
    CTempCopy(const CTempCopy&) = delete;
    CTempCopy& operator=(const CTempCopy&) = delete;

    // Which log beside the database comes along.
    enum class Logs {
        Wal,        // the write-ahead log, which Firefox keeps
        WalJournal, // also a rollback journal, which Chromium keeps, to undo a
                    // commit caught half written
    };
    // Copies the database and, when there is one, its write-ahead log, which
    // holds the newest history until Firefox checkpoints it. The copy is
    // readable by the owner only. 1 on success; 0 with failure (when given) set.
    int CopyFrom(const std::string& source, CCopyFailure* failure = nullptr, Logs logs = Logs::Wal);
    // A rollback journal came along: the copy must be opened for writing, so
    // that SQLite can undo it there.
    bool HasJournal() const { return m_hasJournal; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    bool m_hasJournal = false;
};

// Suffixes of the files SQLite keeps beside a database.
constexpr const char* SQLITE_COMPANIONS[] = {"-wal", "-shm", "-journal"};

// Room a copy must leave free in the temporary folder: SQLite's sorter and
// journals write there too while the copy is read.
constexpr uint64_t TEMP_SPACE_MARGIN_BYTES = uint64_t(64) << 20;
// And a tenth of the copy's own size on top.
constexpr uint64_t TEMP_SPACE_MARGIN_DIVISOR = 10;

// The bytes a copy of dataBytes needs free, margin included.
uint64_t SpaceNeededFor(uint64_t dataBytes);
