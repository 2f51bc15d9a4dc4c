#include "TempCopy.h"

#include "platform/FileOps.h"

#include <filesystem>

namespace {

int Fail(CCopyFailure* failure, CCopyFailure::Kind kind, std::string reason = std::string()) {
    if (failure) {
        failure->kind = kind;
        failure->reason = std::move(reason);
    }
    return 0;
}

// The name of the log beside a database, as the user would see it.
std::string FileName(const std::string& path) {
    return std::filesystem::u8path(path).filename().u8string();
}

} // namespace

uint64_t SpaceNeededFor(uint64_t dataBytes) {
    return dataBytes + dataBytes / TEMP_SPACE_MARGIN_DIVISOR + TEMP_SPACE_MARGIN_BYTES;
}

CTempCopy::~CTempCopy() {
    platform::RemoveFile(m_path);
    for (const char* suffix : SQLITE_COMPANIONS)
        platform::RemoveFile(m_path + suffix);
}

int CTempCopy::CopyFrom(const std::string& source, CCopyFailure* failure, Logs logs) {
    // 1. A stale log left beside the copy's name would be replayed into it.
    for (const char* suffix : SQLITE_COMPANIONS)
        platform::RemoveFile(m_path + suffix);
    // 2. Open the database and any log beside it, before anything is written.
    platform::CFileReader database;
    platform::CFileReader log;
    std::string why;
    if (!database.Open(source, why))
        return Fail(failure, CCopyFailure::UNREADABLE, why);
    const std::string wal = source + "-wal";
    const bool hasLog = platform::PathExists(wal) != 0;
    if (hasLog && !log.Open(wal, why))
        return Fail(failure, CCopyFailure::UNREADABLE, FileName(wal) + ": " + why);
    platform::CFileReader journal;
    const std::string journalPath = source + "-journal";
    const bool hasJournal = logs == Logs::WalJournal && platform::PathExists(journalPath) != 0;
    if (hasJournal && !journal.Open(journalPath, why))
        return Fail(failure, CCopyFailure::UNREADABLE, FileName(journalPath) + ": " + why);
    // 3. All must fit in the temporary folder with room to spare; holes take no room.
    const uint64_t needed =
        SpaceNeededFor(database.DataBytes() + log.DataBytes() + journal.DataBytes());
    const std::string folder = platform::ParentFolder(m_path);
    uint64_t available = 0;
    if (!platform::FreeSpace(folder, available))
        return Fail(failure, CCopyFailure::WRITE_FAILED);
    if (needed > available) {
        if (failure) {
            failure->needed = needed;
            failure->available = available;
        }
        return Fail(failure, CCopyFailure::NO_SPACE);
    }
    // 4. The copies.
    if (!database.CopyTo(m_path) || (hasLog && !log.CopyTo(m_path + "-wal")) ||
        (hasJournal && !journal.CopyTo(m_path + "-journal")))
        return Fail(failure, CCopyFailure::WRITE_FAILED);
    m_hasJournal = hasJournal;
    return 1;
}
