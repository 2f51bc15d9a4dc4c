#include "HistoryFixtures.h"

#include "TestFiles.h"

#include <sqlite3.h>

const char CURRENT_SCHEMA[] =
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,"
    " rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,"
    " typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL,"
    " last_visit_date INTEGER, guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL,"
    " url_hash INTEGER DEFAULT 0 NOT NULL, description TEXT, preview_image_url TEXT,"
    " site_name TEXT, origin_id INTEGER, recalc_frecency INTEGER NOT NULL DEFAULT 0,"
    " alt_frecency INTEGER, recalc_alt_frecency INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
    " parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER,"
    " folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT);";

const char OLD_SCHEMA[] =
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,"
    " rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,"
    " typed INTEGER DEFAULT 0 NOT NULL, favicon_id INTEGER, frecency INTEGER DEFAULT -1 NOT NULL,"
    " last_visit_date INTEGER, guid TEXT);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
    " parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER,"
    " folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT);";

bool ExecSql(const std::string& path, const std::string& sql, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(path.c_str(), &db);
    if (rc == SQLITE_OK) {
        char* message = nullptr;
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        error = message ? message : "";
        sqlite3_free(message);
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

std::string PlacesSql(int rows) {
    std::string sql = "BEGIN;";
    for (int id = 1; id <= rows; ++id) {
        const std::string n = std::to_string(id);
        sql += "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES (" +
               n + ", 'https://site" + n + ".example/page', 'Title " + n + " " +
               std::string(120, 't') + "', " + n + ", " + n + "000000);";
    }
    return sql + "COMMIT;";
}

bool MakeDamagedDb(const std::string& path, int rows, bool dateIndex, std::string& error) {
    std::string sql = std::string("PRAGMA page_size=4096;") + CURRENT_SCHEMA + PlacesSql(rows);
    if (dateIndex)
        sql += "CREATE INDEX dateindex ON moz_places (last_visit_date);";
    if (!ExecSql(path, sql, error))
        return false;
    std::string bytes = ReadBytes(path);
    const size_t page = 4096;
    // The table's pages come first, in id order; any index follows them.
    const size_t victim = bytes.size() / page / 6;
    bytes.replace(victim * page, page, std::string(page, '\0'));
    WriteBytes(path, bytes);
    return true;
}
