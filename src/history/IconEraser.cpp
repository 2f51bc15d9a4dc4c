#include "IconEraser.h"

#include "DbSchema.h"
#include "EraseProgress.h"
#include "LogCheckpoint.h"
#include "PlaceEraser.h"
#include "SiteHost.h"
#include "SqliteFile.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int ICONS_BUSY_TIMEOUT_MS = 500;
constexpr char PAGES_TABLE[] = "temp.veltrane_pages";

std::string IconFileBeside(const std::string& historyPath) {
    return platform::JoinPath(platform::ParentFolder(historyPath), ICONS_FILE_NAME);
}

// Checks columns the erase statements rely on, so that another kind of database ends the erase
// quietly instead of with an SQL error.
bool HasIconSchema(sqlite3* db) {
    CDbSchema schema;
    return schema.Read(db) && schema.HasColumn("moz_pages_w_icons", "page_url") &&
           schema.HasColumn("moz_icons_to_pages", "page_id") &&
           schema.HasColumn("moz_icons_to_pages", "icon_id") &&
           schema.HasColumn("moz_icons", "root") && schema.HasColumn("moz_icons", "icon_url");
}

int Prepare(CSqliteStmt& stmt, sqlite3* db, const std::string& sql) {
    return stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) == SQLITE_OK && stmt;
}

} // namespace

std::string HostOfAddress(const std::string& address) {
    // An address without a scheme is a host and a path.
    const std::string_view text(address);
    return std::string(AuthorityOf(text).value_or(text.substr(0, text.find_first_of("/?#"))));
}

// m_path is declared before m_usable in the class and is therefore set first; the header check
// depends on that order.
CIconEraser::CIconEraser(const std::string& historyPath)
    : m_path(IconFileBeside(historyPath)), m_usable(HasDatabaseHeader(m_path) != 0) {}

// Must run while the places still have their addresses: ErasePlaces may set url to NULL before it
// deletes the rows, and this query skips NULL.
void CIconEraser::CollectAddresses(sqlite3* historyDb) {
    if (!m_usable)
        return;
    CSqliteStmt select;
    if (!Prepare(select, historyDb,
                 std::string("SELECT url FROM moz_places WHERE url IS NOT NULL AND id IN (SELECT "
                             "id FROM ") +
                     ERASE_IDS_TABLE + ");"))
        return;
    // SQLite's text pointer lasts only until the next step, so each address is copied. The byte
    // count is asked for after the text, which makes it the length of the UTF-8 form.
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        if (const unsigned char* url = sqlite3_column_text(select.get(), 0))
            m_pages.emplace_back(reinterpret_cast<const char*>(url),
                                 static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
}

// Starts from a fresh outcome, so pages is -1 again even when DeletePages had already counted some
// before a later step failed.
CIconOutcome CIconEraser::Failed() const {
    CIconOutcome outcome;
    outcome.error = m_db.LastError();
    outcome.failure = FailureOf(m_db.get());
    return outcome;
}

// An open connection is reused, so emptying the log after an erase does not open the file again.
int CIconEraser::Open() {
    if (m_db.get())
        return 1;
    // Overwrite what is deleted; keep the noted addresses off the disk.
    if (m_db.Open(m_path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return 0;
    sqlite3_busy_timeout(m_db.get(), ICONS_BUSY_TIMEOUT_MS);
    return m_db.Exec("PRAGMA secure_delete=ON; PRAGMA temp_store=MEMORY;") == SQLITE_OK;
}

CIconOutcome CIconEraser::Erase(const std::set<std::string>* keptHosts) {
    // 1. Nothing to do without an icon file or erased pages.
    if (!m_usable || m_pages.empty())
        return {};
    CEraseProgressScope::Report(EraseStep::Icons);
    if (!Open())
        return Failed();
    // 2. One transaction: a file held elsewhere stops it before anything changes.
    CSqliteTransaction transaction(m_db);
    if (transaction.BeginImmediate() != SQLITE_OK)
        return Failed();
    // 3. A file that is no icon file is left alone.
    if (!HasIconSchema(m_db.get()))
        return {};
    // 4. The pages, their icons, and the sites' own icons no host keeps.
    CIconOutcome outcome;
    if (!NotePages() || !DeletePages(outcome.pages) ||
        (keptHosts && !DeleteUnusedRootIcons(*keptHosts)) || transaction.Commit() != SQLITE_OK)
        return Failed();
    // 5. The log's copies of what went.
    outcome.logLeft = EmptyIconLog(outcome.error) != EraseFailure::None;
    outcome.failure = EraseFailure::None;
    return outcome;
}

EraseFailure CIconEraser::EmptyIconLog(std::string& error) {
    if (!m_usable)
        return EraseFailure::None;
    if (!Open()) {
        error = m_db.LastError();
        return FailureOf(m_db.get());
    }
    return EmptyLog(m_db.get(), error);
}

int CIconEraser::NotePages() {
    // In order, each address joins the end of the table's index.
    std::sort(m_pages.begin(), m_pages.end());
    CSqliteStmt insert;
    if (m_db.Exec((std::string("DROP TABLE IF EXISTS ") + PAGES_TABLE + "; CREATE TABLE " +
                   PAGES_TABLE + " (url TEXT PRIMARY KEY);")
                      .c_str()) != SQLITE_OK ||
        !Prepare(insert, m_db.get(),
                 std::string("INSERT OR IGNORE INTO ") + PAGES_TABLE + " VALUES (?1);"))
        return 0;
    for (const std::string& page : m_pages) {
        sqlite3_bind_text(insert.get(), 1, page.data(), static_cast<int>(page.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return 0;
        sqlite3_reset(insert.get());
    }
    return 1;
}

// The ids are noted first because later statements need them after the addresses are blanked and
// the page rows and links are gone.
int CIconEraser::DeletePages(long long& pages) {
    // The erased pages and the icons they showed.
    if (m_db.Exec((std::string("DROP TABLE IF EXISTS temp.veltrane_page_ids;"
                               "DROP TABLE IF EXISTS temp.veltrane_icon_ids;"
                               "CREATE TABLE temp.veltrane_page_ids AS SELECT id FROM "
                               "moz_pages_w_icons WHERE page_url IN (SELECT url FROM ") +
                   PAGES_TABLE +
                   ");"
                   "CREATE TABLE temp.veltrane_icon_ids AS SELECT icon_id FROM moz_icons_to_pages "
                   "WHERE page_id IN (SELECT id FROM temp.veltrane_page_ids);")
                      .c_str()) != SQLITE_OK)
        return 0;
    // The pages, their addresses blanked first as the history's are, and their links.
    if (m_db.Exec("UPDATE moz_pages_w_icons SET page_url = '' WHERE id IN (SELECT id FROM "
                  "temp.veltrane_page_ids);"
                  "DELETE FROM moz_pages_w_icons WHERE id IN (SELECT id FROM "
                  "temp.veltrane_page_ids);") != SQLITE_OK)
        return 0;
    // Counts the DELETE alone, not the UPDATE before it, and must be read before the next
    // statement replaces the number.
    pages = sqlite3_changes64(m_db.get());
    // Their icons that no other page shows.
    return m_db.Exec("DELETE FROM moz_icons_to_pages WHERE page_id IN (SELECT id FROM "
                     "temp.veltrane_page_ids);"
                     "DELETE FROM moz_icons WHERE root = 0 AND id IN (SELECT icon_id FROM "
                     "temp.veltrane_icon_ids) AND id NOT IN (SELECT icon_id FROM "
                     "moz_icons_to_pages);") == SQLITE_OK;
}

// Hosts are compared with their port, so host:8080 is not kept by an entry for host. An icon
// without an address counts as unused.
int CIconEraser::DeleteUnusedRootIcons(const std::set<std::string>& keptHosts) {
    CSqliteStmt select;
    if (!Prepare(select, m_db.get(), "SELECT id, icon_url FROM moz_icons WHERE root = 1;"))
        return 0;
    // The ids are gathered first so that no row is deleted from the table while the query is still
    // walking through it.
    std::vector<sqlite3_int64> unused;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const unsigned char* url = sqlite3_column_text(select.get(), 1);
        if (!url || !keptHosts.count(HostOfAddress(reinterpret_cast<const char*>(url))))
            unused.push_back(sqlite3_column_int64(select.get(), 0));
    }
    CSqliteStmt remove;
    if (!Prepare(remove, m_db.get(), "DELETE FROM moz_icons WHERE id = ?1;"))
        return 0;
    for (const sqlite3_int64 id : unused) {
        sqlite3_bind_int64(remove.get(), 1, id);
        if (sqlite3_step(remove.get()) != SQLITE_DONE)
            return 0;
        sqlite3_reset(remove.get());
    }
    return 1;
}
