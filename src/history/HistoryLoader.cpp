#include "HistoryLoader.h"
#include "HistoryLoadSteps.h"

#include "DbSchema.h"
#include "HistoryColumns.h"
#include "VisitedDate.h"

#include "HistoryRow.h"
#include "Sqlite.h"
#include "SqliteFile.h"
#include "TempCopy.h"
#include "platform/FileOps.h"
#include "platform/StrCase.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr char TEMP_COPY_FORMAT[] = "firefox_history_%ld";

int Fail(CLoadOutcome& outcome, int message) {
    outcome.message = message;
    return 0;
}

// A file that cannot be read says why; a full folder says how full.
int FailCopy(CLoadOutcome& outcome, const CCopyFailure& failure) {
    switch (failure.kind) {
    case CCopyFailure::UNREADABLE:
        outcome.reason = failure.reason;
        return Fail(outcome, LOAD_MSG_UNREADABLE);
    case CCopyFailure::NO_SPACE:
        outcome.needed = failure.needed;
        outcome.available = failure.available;
        return Fail(outcome, LOAD_MSG_NO_SPACE);
    default:
        return Fail(outcome, LOAD_MSG_TEMP_FILE);
    }
}

std::string TempCopyName() {
    char name[64];
    // Seconds since 1970 as a signed 32-bit number, as the name has always had.
    const long seconds = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
    std::snprintf(name, sizeof name, TEMP_COPY_FORMAT, seconds);
    return name;
}

// A column's text up to its first NUL; empty for NULL or a missing column.
std::string_view ColumnText(sqlite3_stmt* stmt, int column, size_t maxBytes) {
    if (column < 0)
        return {};
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text)
        return {};
    const size_t bytes = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
    return platform::Utf8Prefix(std::string_view(text, strnlen(text, bytes)), maxBytes);
}

bool IsWebAddress(const char* url) {
    return platform::StrNICmp(url, "http", 4) == 0 || platform::StrNICmp(url, "https", 5) == 0 ||
           platform::StrNICmp(url, "ftp", 3) == 0;
}

int OnProgress(void* sink) {
    return static_cast<CHistorySink*>(sink)->IsCancelled() ? 1 : 0;
}

bool IsHeld(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// The rows the loader would hand on, counted by SQLite: the same places, and
// of them the web addresses it keeps (LIKE ignores ASCII case, as it does).
// Held when another program holds the file, so that a copy is counted.
enum class CountEnd { Counted, Failed, Held };
CountEnd CountRows(const CSqliteDb& db, CLoadOutcome& outcome) {
    CDbSchema schema;
    std::string sql = "SELECT count(*) FROM moz_places WHERE moz_places.id NOT IN (SELECT fk FROM "
                      "moz_bookmarks WHERE fk != 0) AND (moz_places.url LIKE 'http%' OR "
                      "moz_places.url LIKE 'ftp%')";
    if (schema.Read(db.get()) && schema.HasColumn("zen_pins", "url"))
        sql += std::string(" AND ") + ZEN_PINS_CONDITION;
    CSqliteStmt stmt;
    if (stmt.Prepare(db.get(), sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK || !stmt) {
        if (IsHeld(sqlite3_errcode(db.get())))
            return CountEnd::Held;
        outcome.sqliteError = db.LastError();
        Fail(outcome, LOAD_MSG_NO_HISTORY_DATA);
        return CountEnd::Failed;
    }
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        outcome.rows = sqlite3_column_int(stmt.get(), 0);
        return CountEnd::Counted;
    }
    if (IsHeld(rc))
        return CountEnd::Held;
    // A damaged file, as the loader says of rows that stop short.
    outcome.partial = true;
    outcome.sqliteError = db.LastError();
    return CountEnd::Counted;
}

} // namespace

// Step 8: stream the rows into the sink.
void ReadHistoryRows(sqlite3_stmt* stmt, CHistorySink& sink, CLoadOutcome& outcome) {
    const CHistoryColumns columns = FindHistoryColumns(stmt);
    CVisitedDateFormatter dates;
    char visitedDate[VISITED_DATE_BUFFER];
    for (;;) {
        if (sink.IsCancelled()) {
            outcome.cancelled = true;
            return;
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            if (rc == SQLITE_INTERRUPT || sink.IsCancelled())
                outcome.cancelled = true;
            else if (rc != SQLITE_DONE) {
                outcome.partial = true;
                outcome.sqliteError = sqlite3_errmsg(sqlite3_db_handle(stmt));
            }
            return;
        }
        const char* url =
            columns.url < 0 ? nullptr
                            : reinterpret_cast<const char*>(sqlite3_column_text(stmt, columns.url));
        if (!url || !IsWebAddress(url))
            continue;
        const std::string_view urlText = ColumnText(stmt, columns.url, MAX_URL_BYTES);
        const std::string_view rowId = ColumnText(stmt, columns.id, MAX_ROW_ID_BYTES);
        const std::string_view title = ColumnText(stmt, columns.title, MAX_TITLE_BYTES);
        const std::string_view visits = ColumnText(stmt, columns.visits, MAX_VISITS_BYTES);
        const std::string_view date = ColumnText(stmt, columns.lastVisitDate, MAX_DATE_BYTES);
        const bool hasDate = dates.Format(date, visitedDate);
        sink.AddHistoryRow(urlText, title, visits, hasDate ? visitedDate : "", rowId);
        ++outcome.rows;
    }
}

// Steps 1 and 2: the path, trimmed, names something that exists.
bool CheckHistoryPath(const std::string& pathText, std::string& path, CLoadOutcome& outcome) {
    path = std::string(platform::Trim(pathText));
    if (path.empty())
        return Fail(outcome, LOAD_MSG_EMPTY_PATH);
    if (!platform::PathExists(path))
        return Fail(outcome, LOAD_MSG_NOT_FOUND);
    return true;
}

// Steps 3 to 6: a copy in the private temporary folder, named after the
// current time and deleted with copy, opened read-only.
bool OpenPrivateHistoryCopy(const std::string& path, std::unique_ptr<CTempCopy>& copy,
                            CSqliteDb& db, CLoadOutcome& outcome, CTempCopy::Logs logs) {
    std::string folder;
    if (!platform::GetPrivateTempFolder(folder))
        return Fail(outcome, LOAD_MSG_TEMP_FILE);
    copy = std::make_unique<CTempCopy>(platform::JoinPath(folder, TempCopyName()));
    CCopyFailure failure;
    if (!copy->CopyFrom(path, &failure, logs))
        return FailCopy(outcome, failure);
    // A journal that came along is undone in the copy, which is ours alone.
    const int flags = copy->HasJournal() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (db.Open(copy->Path(), flags) != SQLITE_OK) {
        outcome.sqliteError = db.LastError();
        return Fail(outcome, LOAD_MSG_OPEN_FAILED);
    }
    return true;
}

void WatchForCancel(sqlite3* db, CHistorySink& sink) {
    sqlite3_progress_handler(db, 10000, OnProgress, &sink);
}

const char* LoadMessageText(int message) {
    switch (message) {
    case LOAD_MSG_EMPTY_PATH:
        return LOAD_MSG_EMPTY_PATH_TEXT;
    case LOAD_MSG_NOT_FOUND:
        return LOAD_MSG_NOT_FOUND_TEXT;
    case LOAD_MSG_TEMP_FILE:
        return LOAD_MSG_TEMP_FILE_TEXT;
    case LOAD_MSG_OPEN_FAILED:
        return LOAD_MSG_OPEN_FAILED_TEXT;
    case LOAD_MSG_NO_HISTORY_DATA:
        return LOAD_MSG_NO_HISTORY_DATA_TEXT;
    default:
        return "";
    }
}

std::string LoadMessageText(const CLoadOutcome& outcome) {
    char text[2048];
    switch (outcome.message) {
    case LOAD_MSG_UNREADABLE:
        std::snprintf(text, sizeof text, LOAD_MSG_UNREADABLE_FORMAT, outcome.reason.c_str());
        return text;
    case LOAD_MSG_NO_SPACE:
        std::snprintf(text, sizeof text, LOAD_MSG_NO_SPACE_FORMAT,
                      FormatByteCount(outcome.needed).c_str(),
                      FormatByteCount(outcome.available).c_str());
        return text;
    default:
        return LoadMessageText(outcome.message);
    }
}

std::string FormatByteCount(uint64_t bytes) {
    constexpr uint64_t KB = 1024;
    constexpr uint64_t MB = KB * 1024;
    constexpr uint64_t GB = MB * 1024;
    char text[64];
    if (bytes < MB)
        std::snprintf(text, sizeof text, "%llu KB",
                      static_cast<unsigned long long>((bytes + KB - 1) / KB));
    else if (bytes < GB)
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / MB);
    else
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / GB);
    return text;
}

std::string FormatVisitedDate(std::string_view lastVisitDate) {
    CVisitedDateFormatter dates;
    char text[VISITED_DATE_BUFFER];
    return dates.Format(lastVisitDate, text) ? std::string(text) : std::string();
}

int LoadHistoryFile(const std::string& pathText, CHistorySink& sink, CLoadOutcome& outcome) {
    outcome = CLoadOutcome();
    // 1, 2. The path, trimmed, and something there.
    std::string path;
    if (!CheckHistoryPath(pathText, path, outcome))
        return 0;
    // 3-6. The private copy, read-only.
    std::unique_ptr<CTempCopy> copy;
    CSqliteDb db;
    if (!OpenPrivateHistoryCopy(path, copy, db, outcome))
        return 0;
    // Read the private copy through a memory map as large as the copy: pages
    // come straight from the file cache instead of one read each.
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(copy->Path()), ec);
    if (!ec)
        db.Exec(("PRAGMA mmap_size=" + std::to_string(size) + ";").c_str());
    // 7. Prepare the query, which also leaves out Zen's pinned places.
    CDbSchema schema;
    const bool pins = schema.Read(db.get()) && schema.HasColumn("zen_pins", "url");
    CSqliteStmt stmt;
    if ((pins ? stmt.Prepare(db.get(), HISTORY_QUERY_WITH_PINS, sizeof HISTORY_QUERY_WITH_PINS - 1)
              : stmt.Prepare(db.get(), HISTORY_QUERY, HISTORY_QUERY_LENGTH)) != SQLITE_OK ||
        !stmt) {
        outcome.sqliteError = db.LastError();
        return Fail(outcome, LOAD_MSG_NO_HISTORY_DATA);
    }
    // 8. The rows; the query's sort may take a while before the first one.
    WatchForCancel(db.get(), sink);
    ReadHistoryRows(stmt.get(), sink, outcome);
    // 9. The statement, the connection and the copy go with their owners.
    return 1;
}

int CountHistoryFile(const std::string& pathText, CLoadOutcome& outcome) {
    outcome = CLoadOutcome();
    // 1. The path, trimmed, and something there.
    std::string path;
    if (!CheckHistoryPath(pathText, path, outcome))
        return 0;
    // 2. The file itself, where no other program holds it.
    {
        CSqliteDb db;
        if (HasDatabaseHeader(path) && OpenToReadLeavingNoTrace(db, path, 0)) {
            const CountEnd end = CountRows(db, outcome);
            if (end != CountEnd::Held)
                return end == CountEnd::Counted;
        }
    }
    // 3. Else a private copy, as the loader reads it.
    outcome = CLoadOutcome();
    std::unique_ptr<CTempCopy> copy;
    CSqliteDb db;
    if (!OpenPrivateHistoryCopy(path, copy, db, outcome))
        return 0;
    return CountRows(db, outcome) == CountEnd::Counted;
}
