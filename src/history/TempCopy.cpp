#include "TempCopy.h"

#include "platform/FileOps.h"

CTempCopy::~CTempCopy() {
    platform::RemoveFile(m_path);
    for (const char* suffix : SQLITE_COMPANIONS)
        platform::RemoveFile(m_path + suffix);
}

int CTempCopy::CopyFrom(const std::string& source) {
    // A stale log left beside the copy's name would be replayed into it.
    for (const char* suffix : SQLITE_COMPANIONS)
        platform::RemoveFile(m_path + suffix);
    if (!platform::CopyFileTo(source, m_path))
        return 0;
    const std::string wal = source + "-wal";
    if (platform::PathExists(wal) && !platform::CopyFileTo(wal, m_path + "-wal"))
        return 0;
    return 1;
}
