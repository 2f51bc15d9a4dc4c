#include "HistoryEraser.h"

#include "Sqlite.h"
#include "TempCopy.h"
#include "platform/TempFolder.h"

#include <cstring>

namespace {

struct CBackupFinisher {
    void operator()(sqlite3_backup* backup) const { sqlite3_backup_finish(backup); }
};

// Prepares, binds the texts to ?1, ?2, …, steps once and finalises; 1 on success.
int RunDelete(sqlite3* db, const char* sql, const std::string* texts, int count) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql, static_cast<int>(std::strlen(sql))) != SQLITE_OK || !stmt)
        return 0;
    for (int i = 0; i < count; ++i)
        if (sqlite3_bind_text(stmt.get(), i + 1, texts[i].c_str(),
                              static_cast<int>(texts[i].size()), SQLITE_TRANSIENT) != SQLITE_OK)
            return 0;
    const int rc = sqlite3_step(stmt.get());
    return rc == SQLITE_DONE || rc == SQLITE_OK ? 1 : 0;
}

// Opens a database that must exist, for writing; a lock held elsewhere makes
// the work fail soon instead of waiting.
int OpenForWriting(CSqliteDb& db, const std::string& path) {
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return 0;
    sqlite3_busy_timeout(db.get(), ERASER_BUSY_TIMEOUT_MS);
    return 1;
}

// Copies the edited database over the history file through SQLite, which
// takes the file's locks and writes in one transaction: a file Firefox holds
// is left as it was.
int WriteBack(const std::string& copyPath, const std::string& path) {
    CSqliteDb source;
    CSqliteDb target;
    if (source.Open(copyPath, SQLITE_OPEN_READONLY) != SQLITE_OK || !OpenForWriting(target, path))
        return 0;
    std::unique_ptr<sqlite3_backup, CBackupFinisher> backup(
        sqlite3_backup_init(target.get(), "main", source.get(), "main"));
    if (!backup)
        return 0;
    const int rc = sqlite3_backup_step(backup.get(), -1);
    return rc == SQLITE_DONE && sqlite3_backup_finish(backup.release()) == SQLITE_OK ? 1 : 0;
}

} // namespace

int DeleteHistoryRow(sqlite3* db, const std::string& rowId, const std::string& url) {
    const std::string texts[] = {rowId, url};
    return RunDelete(db, DELETE_ROW_SQL, texts, 2);
}

int DeleteUnbookmarkedHistory(sqlite3* db) {
    return RunDelete(db, DELETE_UNBOOKMARKED_SQL, nullptr, 0);
}

int RemoveHistoryRow(const std::string& path, const std::string& rowId, const std::string& url) {
    // 1. The copy's path, in our own folder.
    std::string folder;
    const bool haveFolder = platform::GetPrivateTempFolder(folder) != 0;
    CTempCopy copy(haveFolder ? platform::JoinPath(folder, TEMP_COPY_NAME) : std::string());
    // 2. The copy, with its log; without one, the file itself is edited.
    const bool useCopy = haveFolder && copy.CopyFrom(path);
    {
        // 3. Open the working file.
        CSqliteDb db;
        if (!OpenForWriting(db, useCopy ? copy.Path() : path))
            return 0;
        // 4.
        if (!DeleteHistoryRow(db.get(), rowId, url))
            return 0;
        // 5. The connection closes here, folding the copy's log into it.
    }
    // 6. Write the copy back; the copy goes with its owner.
    if (useCopy && !WriteBack(copy.Path(), path))
        return 0;
    // 7.
    return 1;
}

int DeleteUnbookmarkedHistoryIn(const std::string& path) {
    CSqliteDb db;
    if (!OpenForWriting(db, path))
        return 0;
    return DeleteUnbookmarkedHistory(db.get());
}
