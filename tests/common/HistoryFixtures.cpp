/*
 * Builds small SQLite history databases on disk for tests and reads answers back from them. The
 * schema constants and PlacesSql are plain SQL text, which callers join and hand to ExecSql to
 * create the file. MakeDamagedDb takes that same path and then rewrites one page of the finished
 * file as raw bytes, so the whole script must have run before the damage is done. Each function
 * that touches a database uses a connection of its own, local to the call, so nothing is shared
 * between calls except the file on disk.
 */
#include "HistoryFixtures.h"

#include "TestFiles.h"

#include "history/Sqlite.h"

// The text ends in a semicolon, so more SQL can follow directly, as in MakeDamagedDb. Counting
// from 0, url is at 1, title at 2, visit_count at 4 and last_visit_date at 8; a new column placed
// before the date would move it. An INSERT that leaves columns out gets visit_count 0, frecency -1
// and a NULL last_visit_date.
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

// The first seven columns, id to typed, stand where CURRENT_SCHEMA has them. After those
// favicon_id takes position 7 and moves the rest along, so position 8, the date in the current
// layout, is frecency here. Code that reads by a fixed position therefore gets a wrong value from
// one of the two. The rows of PlacesSql fit both, because its INSERT names its columns.
const char OLD_SCHEMA[] =
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,"
    " rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,"
    " typed INTEGER DEFAULT 0 NOT NULL, favicon_id INTEGER, frecency INTEGER DEFAULT -1 NOT NULL,"
    " last_visit_date INTEGER, guid TEXT);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
    " parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER,"
    " folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT);";

// The order of the tables is free: moz_places_metadata refers to
// moz_places_metadata_search_queries before that exists, and SQLite does not look for the parent
// table at creation. The ON DELETE CASCADE clauses act only on a connection with foreign keys
// switched on, which by default they are not. Rows without a guid can share the unique guid index,
// since SQLite treats NULLs as distinct there.
const char FIREFOX_PLACES_SCHEMA[] =
    "CREATE TABLE moz_origins (id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT "
    "NULL, frecency INTEGER NOT NULL, recalc_frecency INTEGER NOT NULL DEFAULT 0, "
    "alt_frecency INTEGER, recalc_alt_frecency INTEGER NOT NULL DEFAULT 0, block_until_ms "
    "INTEGER, block_pages_until_ms INTEGER, UNIQUE (prefix, host));"
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
    "rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, "
    "typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date "
    "INTEGER , guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT "
    "0 NOT NULL , description TEXT, preview_image_url TEXT, site_name TEXT, origin_id INTEGER "
    "REFERENCES moz_origins(id), recalc_frecency INTEGER NOT NULL DEFAULT 0, alt_frecency "
    "INTEGER, recalc_alt_frecency INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE moz_places_extra (place_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT, "
    "FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE);"
    "CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);"
    "CREATE INDEX moz_places_hostindex ON moz_places (rev_host);"
    "CREATE INDEX moz_places_visitcount ON moz_places (visit_count);"
    "CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);"
    "CREATE INDEX moz_places_lastvisitdateindex ON moz_places (last_visit_date);"
    "CREATE UNIQUE INDEX moz_places_guid_uniqueindex ON moz_places (guid);"
    "CREATE INDEX moz_places_originidindex ON moz_places (origin_id);"
    "CREATE INDEX moz_places_altfrecencyindex ON moz_places (alt_frecency);"
    "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id "
    "INTEGER, visit_date INTEGER, visit_type INTEGER, session INTEGER, source INTEGER DEFAULT "
    "0 NOT NULL, triggeringPlaceId INTEGER);"
    "CREATE TABLE moz_historyvisits_extra (visit_id INTEGER PRIMARY KEY NOT NULL, sync_json "
    "TEXT, FOREIGN KEY (visit_id) REFERENCES moz_historyvisits(id) ON DELETE CASCADE);"
    "CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, "
    "visit_date);"
    "CREATE INDEX moz_historyvisits_fromindex ON moz_historyvisits (from_visit);"
    "CREATE INDEX moz_historyvisits_dateindex ON moz_historyvisits (visit_date);"
    "CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, "
    "use_count INTEGER, PRIMARY KEY (place_id, input));"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT "
    "NULL, parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, "
    "folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT, syncStatus INTEGER "
    "NOT NULL DEFAULT 0, syncChangeCounter INTEGER NOT NULL DEFAULT 1);"
    "CREATE TABLE moz_bookmarks_deleted (guid TEXT PRIMARY KEY, dateRemoved INTEGER NOT NULL "
    "DEFAULT 0);"
    "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);"
    "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);"
    "CREATE INDEX moz_bookmarks_itemlastmodifiedindex ON moz_bookmarks (fk, lastModified);"
    "CREATE INDEX moz_bookmarks_dateaddedindex ON moz_bookmarks (dateAdded);"
    "CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid);"
    "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, "
    "place_id INTEGER, post_data TEXT);"
    "CREATE UNIQUE INDEX moz_keywords_placepostdata_uniqueindex ON moz_keywords (place_id, "
    "post_data);"
    "CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT "
    "NULL);"
    "CREATE TABLE moz_annos (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, "
    "anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration "
    "INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified "
    "INTEGER DEFAULT 0);"
    "CREATE UNIQUE INDEX moz_annos_placeattributeindex ON moz_annos (place_id, "
    "anno_attribute_id);"
    "CREATE TABLE moz_items_annos (id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL, "
    "anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration "
    "INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified "
    "INTEGER DEFAULT 0);"
    "CREATE UNIQUE INDEX moz_items_annos_itemattributeindex ON moz_items_annos (item_id, "
    "anno_attribute_id);"
    "CREATE TABLE moz_meta (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID ;"
    "CREATE TABLE moz_places_metadata (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, "
    "referrer_place_id INTEGER, created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT "
    "NULL DEFAULT 0, total_view_time INTEGER NOT NULL DEFAULT 0, typing_time INTEGER NOT NULL "
    "DEFAULT 0, key_presses INTEGER NOT NULL DEFAULT 0, scrolling_time INTEGER NOT NULL "
    "DEFAULT 0, scrolling_distance INTEGER NOT NULL DEFAULT 0, document_type INTEGER NOT NULL "
    "DEFAULT 0, search_query_id INTEGER, FOREIGN KEY (place_id) REFERENCES moz_places(id) ON "
    "DELETE CASCADE, FOREIGN KEY (referrer_place_id) REFERENCES moz_places(id) ON DELETE "
    "CASCADE, FOREIGN KEY(search_query_id) REFERENCES moz_places_metadata_search_queries(id) "
    "ON DELETE CASCADE CHECK(place_id != referrer_place_id));"
    "CREATE UNIQUE INDEX moz_places_metadata_placecreated_uniqueindex ON moz_places_metadata "
    "(place_id, created_at);"
    "CREATE INDEX moz_places_metadata_referrerindex ON moz_places_metadata "
    "(referrer_place_id);"
    "CREATE TABLE moz_places_metadata_search_queries (id INTEGER PRIMARY KEY, terms TEXT NOT "
    "NULL UNIQUE);"
    "CREATE TABLE moz_previews_tombstones (hash TEXT PRIMARY KEY) WITHOUT ROWID;"
    "CREATE TABLE moz_newtab_shortcuts_interaction (id INTEGER PRIMARY KEY, place_id INTEGER "
    "NOT NULL REFERENCES moz_places(id) ON DELETE CASCADE, event_type INTEGER NOT NULL, "
    "timestamp_s INTEGER NOT NULL, pinned INTEGER NOT NULL CHECK (pinned IN (0, 1)), "
    "tile_position INTEGER NOT NULL);"
    "CREATE INDEX moz_newtab_shortcuts_interaction_timestampindex ON "
    "moz_newtab_shortcuts_interaction (timestamp_s);"
    "CREATE INDEX moz_newtab_shortcuts_interaction_placeidindex ON "
    "moz_newtab_shortcuts_interaction (place_id);";

// A page is tied to its icons through moz_icons_to_pages, whose key is the pair of ids, so one
// icon can serve many pages and one page can have many icons. Pages are known here by url and not
// by a moz_places id, so a test that needs both databases to agree must use the same url text in
// each.
const char FIREFOX_ICONS_SCHEMA[] =
    "CREATE TABLE moz_icons (id INTEGER PRIMARY KEY, icon_url TEXT NOT NULL, "
    "fixed_icon_url_hash INTEGER NOT NULL, width INTEGER NOT NULL DEFAULT 0, root INTEGER NOT "
    "NULL DEFAULT 0, color INTEGER, expire_ms INTEGER NOT NULL DEFAULT 0, flags INTEGER NOT NULL "
    "DEFAULT 0, data BLOB);"
    "CREATE INDEX moz_icons_iconurlhashindex ON moz_icons (fixed_icon_url_hash);"
    "CREATE TABLE moz_pages_w_icons (id INTEGER PRIMARY KEY, page_url TEXT NOT NULL, "
    "page_url_hash INTEGER NOT NULL);"
    "CREATE INDEX moz_pages_w_icons_urlhashindex ON moz_pages_w_icons (page_url_hash);"
    "CREATE TABLE moz_icons_to_pages (page_id INTEGER NOT NULL, icon_id INTEGER NOT NULL, "
    "expire_ms INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (page_id, icon_id), FOREIGN KEY (page_id) "
    "REFERENCES moz_pages_w_icons ON DELETE CASCADE, FOREIGN KEY (icon_id) REFERENCES moz_icons "
    "ON DELETE CASCADE) WITHOUT ROWID;";

// An existing file is added to, not replaced, so running a schema twice on one path fails at its
// first CREATE TABLE. The error string is left as it was on success.
bool ExecSql(const std::string& path, const std::string& sql, std::string& error) {
    CSqliteDb db;
    // The order matters: the script runs only if the open succeeded, and either failure leaves its
    // text in db, which is read before db goes out of scope.
    if (db.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
        db.Exec(sql.c_str()) != SQLITE_OK) {
        error = db.LastError();
        return false;
    }
    return true;
}

std::string QueryColumn(const std::string& path, const std::string& sql) {
    CSqliteDb db;
    // Declared after db so that it is destroyed first, while the connection it was prepared on
    // still exists.
    CSqliteStmt stmt;
    if (db.Open(path, SQLITE_OPEN_READONLY) != SQLITE_OK ||
        stmt.Prepare(db.get(), sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK)
        return "error: " + db.LastError();
    std::string values;
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        // SQLite turns numbers into text here, and the pointer holds only until the next step, so
        // the value is copied at once. Rows of 1, NULL and 3 give "1 NULL 3".
        const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
        values += (values.empty() ? "" : " ") +
                  std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    return values;
}

// The id drives every value: row 7 gets visit_count 7 and last_visit_date 7000000, which is 7
// seconds after 1970 in microseconds. Expected values in tests can thus be worked out from the id
// alone.
std::string PlacesSql(int rows) {
    // One transaction around all the inserts spares a commit for each row. The script must not be
    // run inside another transaction, as SQLite does not nest BEGIN. With rows 0 it is just
    // "BEGIN;COMMIT;", which is valid.
    std::string sql = "BEGIN;";
    for (int id = 1; id <= rows; ++id) {
        const std::string n = std::to_string(id);
        // The 120 letters of padding in the title make a few hundred rows fill many pages, so that
        // a single page can be damaged while others stay whole.
        sql += "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES (" +
               n + ", 'https://site" + n + ".example/page', 'Title " + n + " " +
               std::string(120, 't') + "', " + n + ", " + n + "000000);";
    }
    return sql + "COMMIT;";
}

bool MakeDamagedDb(const std::string& path, int rows, bool dateIndex, std::string& error) {
    // The page size must be set before the first table is created, because it is fixed once the
    // file has content. It has to equal the page constant used for the offsets below.
    std::string sql = std::string("PRAGMA page_size=4096;") + CURRENT_SCHEMA + PlacesSql(rows);
    if (dateIndex)
        sql += "CREATE INDEX dateindex ON moz_places (last_visit_date);";
    if (!ExecSql(path, sql, error))
        return false;
    // ExecSql has returned by now, so the file is read and rewritten with no connection of this
    // function open on it.
    std::string bytes = ReadBytes(path);
    // Whole-number division picks a page about a sixth of the way in, counted from 0: a file of 60
    // pages gives 10, so bytes 40960 to 45055 are cleared. Pages 0 to 2 hold the schema and the
    // two table roots, so rows must be enough for at least 18 pages if the damage is to land among
    // the rows.
    const size_t page = 4096;
    // The table's pages come first, in id order; any index follows them.
    const size_t victim = bytes.size() / page / 6;
    // The same number of bytes goes back in, so the file's length still agrees with the page count
    // in its header. A page of zeros has no valid b-tree type, so SQLite reports damage when it
    // reaches it.
    bytes.replace(victim * page, page, std::string(page, '\0'));
    WriteBytes(path, bytes);
    return true;
}
