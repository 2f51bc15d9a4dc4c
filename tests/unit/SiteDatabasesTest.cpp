// Forgetting a site takes its rows from the profile's four databases, and
// only its rows; a file that cannot be changed is left as it was.
#include "stores/SiteDatabases.h"

#include "HistoryFixtures.h"
#include "TestFiles.h"
#include "history/Sqlite.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The schemas of the files Firefox ESR 153 writes, as sqlite_master holds them.
const char COOKIES_SCHEMA[] =
    "PRAGMA user_version=17;"
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT "
    "'', name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, "
    "creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER "
    "DEFAULT 0, sameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, "
    "isPartitionedAttributeSet INTEGER DEFAULT 0, updateTime INTEGER, CONSTRAINT moz_uniqueid "
    "UNIQUE (name, host, path, originAttributes));";

// Sites appear here in two forms, as full origins in moz_perms and moz_origin_interactions and as
// bare hosts in moz_hosts. All three tables count towards the one outcome of this file.
const char PERMISSIONS_SCHEMA[] =
    "PRAGMA user_version=13;"
    "CREATE TABLE moz_perms ( id INTEGER PRIMARY KEY,origin TEXT,type TEXT,permission "
    "INTEGER,expireType INTEGER,expireTime INTEGER,modificationTime INTEGER);"
    "CREATE TABLE moz_hosts ( id INTEGER PRIMARY KEY,host TEXT,type TEXT,permission "
    "INTEGER,expireType INTEGER,expireTime INTEGER,modificationTime INTEGER,isInBrowserElement "
    "INTEGER);"
    "CREATE TABLE moz_origin_interactions ( origin TEXT PRIMARY KEY,lastInteractionTime "
    "INTEGER);";

// A site's name stands only in groups, and prefs points to it by id. SQLite does not enforce
// REFERENCES unless told to, so deleting a group alone would leave its preferences behind without
// an error.
const char CONTENT_PREFS_SCHEMA[] =
    "PRAGMA user_version=6;"
    "CREATE TABLE groups (id           INTEGER PRIMARY KEY,                    "
    "name         TEXT NOT NULL);"
    "CREATE TABLE settings (id           INTEGER PRIMARY KEY,                    "
    "name         TEXT NOT NULL);"
    "CREATE TABLE prefs (id           INTEGER PRIMARY KEY,                    "
    "groupID      INTEGER REFERENCES groups(id),                    "
    "settingID    INTEGER NOT NULL REFERENCES settings(id),                    "
    "value        BLOB,                    "
    "timestamp    INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX groups_idx ON groups(name);"
    "CREATE INDEX settings_idx ON settings(name);"
    "CREATE INDEX prefs_idx ON prefs(timestamp, groupID, settingID);";

// The unique index means that rows sharing origin and attributes need different keys. It also
// stores the origin key a second time, so an erased key has to vanish from the index pages too.
const char WEBAPPSSTORE_SCHEMA[] =
    "PRAGMA user_version=2;"
    "CREATE TABLE webappsstore2 (originAttributes TEXT, originKey TEXT, scope TEXT, key TEXT, "
    "value TEXT);"
    "CREATE UNIQUE INDEX origin_key_index ON webappsstore2(originAttributes, originKey, key);";

// Rows every content-prefs file has: the zoom setting, and a zoom for all sites.
const char CONTENT_PREFS_GLOBAL[] =
    "INSERT INTO settings (name) VALUES ('browser.content.full-zoom');"
    "INSERT INTO prefs (groupID, settingID, value, timestamp) VALUES (NULL, 1, 1.1, 0);";

// Each file as Firefox ESR 153 lays it out: its pages, whether it keeps a
// write-ahead log, and its schema.
struct CStoreFile {
    // Ties the file to the outcome that reports on it; FileOf searches by this value.
    ProfileStore store;
    const char* name;
    const char* layout;
    // When true, MakeProfile switches the file to write-ahead logging and leaves half of its rows
    // in the log.
    bool log;
    const char* schema;
};

constexpr char PAGES[] = "PRAGMA page_size=32768;";
constexpr char PAGES_VACUUMED[] = "PRAGMA page_size=32768; PRAGMA auto_vacuum=INCREMENTAL;";

// The order matters: outcomes are compared with this array by position, and FILES[0] is used as
// the cookies file.
const CStoreFile FILES[] = {
    {ProfileStore::Cookies, "cookies.sqlite", PAGES, true, COOKIES_SCHEMA},
    {ProfileStore::Permissions, "permissions.sqlite", PAGES, false, PERMISSIONS_SCHEMA},
    {ProfileStore::SitePreferences, "content-prefs.sqlite", PAGES_VACUUMED, false,
     CONTENT_PREFS_SCHEMA},
    {ProfileStore::LocalStorage, "webappsstore.sqlite", PAGES, true, WEBAPPSSTORE_SCHEMA},
};

// The tables prefs and settings are absent because no CSiteRow names them; a preference is
// inserted together with its group. Lookups use at(), so a row with an unlisted table throws.
const std::map<std::string, const char*> FILE_OF_TABLE = {
    {"moz_cookies", "cookies.sqlite"},   {"moz_perms", "permissions.sqlite"},
    {"moz_hosts", "permissions.sqlite"}, {"moz_origin_interactions", "permissions.sqlite"},
    {"groups", "content-prefs.sqlite"},  {"webappsstore2", "webappsstore.sqlite"},
};

// What each row is known by, as "key|other".
const std::map<std::string, const char*> ROW_TEXT = {
    {"moz_cookies", "host || '|' || originAttributes"},
    {"moz_perms", "origin || '|' || type"},
    {"moz_hosts", "host || '|' || type"},
    {"moz_origin_interactions", "origin || '|'"},
    {"groups", "name || '|'"},
    {"webappsstore2", "originKey || '|' || originAttributes"},
};

// The suffix co.uk has two labels, so the site is the last three labels of a host. Taking only the
// last two would make every co.uk host match.
constexpr char SITE[] = "example.co.uk";
constexpr char IPV4[] = "192.168.1.20";
// The brackets belong to the form in which the site is asked for. Cookies and groups store the
// bare ::1, while permission origins keep the brackets.
constexpr char IPV6[] = "[::1]";

// A row of one of the files, and the site whose forgetting takes it.
struct CSiteRow {
    // RowsOf and RowsNotOf derive every expected result from this field, so a new row needs
    // nothing else to be covered.
    std::string owner; // empty for a row of no site that is forgotten
    std::string table;
    std::string key;   // host, origin, group name or origin key
    std::string other; // origin attributes, or a permission's type
};

const std::vector<CSiteRow> ROWS = {
    // Cookies: host, origin attributes.
    {SITE, "moz_cookies", "example.co.uk", ""},
    {SITE, "moz_cookies", "www.example.co.uk", ""},
    {SITE, "moz_cookies", ".example.co.uk", ""},
    {SITE, "moz_cookies", "deep.www.example.co.uk", "^userContextId=2"},
    {SITE, "moz_cookies", "tracker.org", "^partitionKey=%28https%2Cexample.co.uk%29"},
    {SITE, "moz_cookies", "tracker.org",
     "^userContextId=3&partitionKey=%28https%2Cexample.co.uk%2C8443%29"},
    {SITE, "moz_cookies", "example.co.uk", "^partitionKey=%28https%2Ctracker.org%29"},
    {"", "moz_cookies", "notexample.co.uk", ""},
    {"", "moz_cookies", ".notexample.co.uk", ""},
    {"", "moz_cookies", "example.co.uk.tracker.org", ""},
    {"", "moz_cookies", "co.uk", ""},
    {"", "moz_cookies", "tracker.org", ""},
    {"", "moz_cookies", "tracker.org", "^partitionKey=%28https%2Cnotexample.co.uk%29"},
    {IPV4, "moz_cookies", "192.168.1.20", ""},
    {IPV4, "moz_cookies", "tracker.org", "^partitionKey=%28http%2C192.168.1.20%29"},
    {"", "moz_cookies", "192.168.1.200", ""},
    {IPV6, "moz_cookies", "::1", ""},
    {IPV6, "moz_cookies", "tracker.org", "^partitionKey=%28http%2C%5B%2B%2B1%5D%2C8080%29"},
    // Permissions: origin, type.
    {SITE, "moz_perms", "https://www.example.co.uk", "geo"},
    {SITE, "moz_perms", "http://example.co.uk:8080", "cookie"},
    {SITE, "moz_perms", "https://deep.www.example.co.uk^userContextId=2", "camera"},
    {SITE, "moz_perms", "https://tracker.org^partitionKey=%28https%2Cexample.co.uk%29",
     "desktop-notification"},
    {SITE, "moz_perms", "https://tracker.org", "3rdPartyStorage^https://www.example.co.uk"},
    {SITE, "moz_perms", "https://tracker.org", "3rdPartyFrameStorage^https://example.co.uk"},
    {"", "moz_perms", "https://notexample.co.uk", "geo"},
    {"", "moz_perms", "https://tracker.org", "geo"},
    {"", "moz_perms", "https://tracker.org", "3rdPartyStorage^https://notexample.co.uk"},
    {"", "moz_perms", "file:///home/example.co.uk/page.html", "geo"},
    {"", "moz_perms", "about:home", "uitour"},
    {IPV4, "moz_perms", "http://192.168.1.20:8080", "geo"},
    {"", "moz_perms", "http://192.168.1.200", "geo"},
    {IPV6, "moz_perms", "http://[::1]:8080", "geo"},
    {SITE, "moz_hosts", "www.example.co.uk", "geo"},
    {"", "moz_hosts", "notexample.co.uk", "geo"},
    {SITE, "moz_origin_interactions", "https://www.example.co.uk", ""},
    {SITE, "moz_origin_interactions",
     "https://tracker.org^partitionKey=%28https%2Cexample.co.uk%29", ""},
    {"", "moz_origin_interactions", "https://tracker.org", ""},
    // Site preferences: the group's name.
    {SITE, "groups", "www.example.co.uk", ""},
    {SITE, "groups", "example.co.uk", ""},
    {"", "groups", "notexample.co.uk", ""},
    {"", "groups", "tracker.org", ""},
    {"", "groups", "file:///home/example.co.uk/page.html", ""},
    {IPV4, "groups", "192.168.1.20", ""},
    {IPV6, "groups", "::1", ""},
    // Local storage: origin key, origin attributes.
    {SITE, "webappsstore2", "ku.oc.elpmaxe.www.:https:443", ""},
    {SITE, "webappsstore2", "ku.oc.elpmaxe.:http:80", ""},
    {SITE, "webappsstore2", "ku.oc.elpmaxe.www.:https:443", "^userContextId=1"},
    {SITE, "webappsstore2", "gro.rekcart.:https:443", "^partitionKey=%28https%2Cexample.co.uk%29"},
    {"", "webappsstore2", "ku.oc.elpmaxeton.:https:443", ""},
    {"", "webappsstore2", "gro.rekcart.:https:443", ""},
    {"", "webappsstore2", "/ku.oc.elpmaxe/emoh/.:file", ""},
    {IPV4, "webappsstore2", "02.1.861.291.:http:80", ""},
    {"", "webappsstore2", "002.1.861.291.:http:80", ""},
    {IPV6, "webappsstore2", "1::.:http:8080", ""},
};

// Makes an SQL string literal by doubling each single quote, so it's becomes 'it''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// What a row holds beyond its key: a value that says whether it should go.
std::string ValueOf(const CSiteRow& row, size_t n) {
    // The prefix is what the byte search later looks for: "erased-" may not survive anywhere,
    // whichever row it came from. The 120 dots make the rows take up more room in the pages.
    return Quote((row.owner.empty() ? "kept-" : "erased-") + std::to_string(n) +
                 std::string(120, '.'));
}

// The number n is the row's place in the whole list. It goes into cookie names and storage keys,
// which keeps rows with the same host and attributes from breaking the unique constraints.
std::string InsertSql(const CSiteRow& row, size_t n) {
    const std::string key = Quote(row.key);
    const std::string other = Quote(row.other);
    const std::string value = ValueOf(row, n);
    if (row.table == "moz_cookies")
        return "INSERT INTO moz_cookies (originAttributes, name, value, host, path, expiry, "
               "lastAccessed, creationTime, isSecure, isHttpOnly, sameSite, schemeMap) VALUES (" +
               other + ", 'c" + std::to_string(n) + "', " + value + ", " + key +
               ", '/', 1797569196769, 1797482796769940, 1797482796769941, 0, 0, 256, 1);";
    if (row.table == "moz_perms")
        return "INSERT INTO moz_perms (origin, type, permission, expireType, expireTime, "
               "modificationTime) VALUES (" +
               key + ", " + other + ", 1, 0, 0, 1797482707746);";
    if (row.table == "moz_hosts")
        return "INSERT INTO moz_hosts (host, type, permission, expireType, expireTime, "
               "modificationTime, isInBrowserElement) VALUES (" +
               key + ", " + other + ", 1, 0, 0, 0, 0);";
    if (row.table == "moz_origin_interactions")
        return "INSERT INTO moz_origin_interactions (origin, lastInteractionTime) VALUES (" + key +
               ", 1797482707748);";
    // The two statements must stay together, because last_insert_rowid() is the id of the group
    // just added. Setting 1 is the zoom setting from CONTENT_PREFS_GLOBAL, which has to be in the
    // file already.
    if (row.table == "groups")
        return "INSERT INTO groups (name) VALUES (" + key +
               ");"
               "INSERT INTO prefs (groupID, settingID, value, timestamp) VALUES "
               "(last_insert_rowid(), 1, " +
               value + ", 1797482707.758);";
    // Older releases read the origin from the scope too.
    const std::string scope = row.other.empty() ? row.key : "0:f:" + row.other + ":" + row.key;
    return "INSERT INTO webappsstore2 (originAttributes, originKey, scope, key, value) VALUES (" +
           other + ", " + key + ", " + Quote(scope) + ", 'k" + std::to_string(n) + "', " + value +
           ");";
}

// Runs sql on a file kept with a log and closes it without copying the log
// back, so that what it wrote lives only in path + "-wal", as while Firefox runs.
void ExecInLog(const std::string& path, const std::string& sql) {
    CSqliteDb db;
    // No journal mode is set here: write-ahead logging is recorded in the file itself, so a new
    // connection picks it up.
    ASSERT_EQ(db.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
    // Closing the last connection normally copies the log into the database and deletes it, which
    // would undo the purpose of this helper.
    ASSERT_EQ(sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    // Automatic copying back is switched off too, since a large insert could otherwise trigger it
    // on commit. These settings belong to the connection and have to be made each time.
    ASSERT_EQ(db.Exec("PRAGMA wal_autocheckpoint=0; PRAGMA synchronous=OFF;"
                      "PRAGMA secure_delete=ON;"),
              SQLITE_OK);
    ASSERT_EQ(db.Exec(("BEGIN;" + sql + "COMMIT;").c_str()), SQLITE_OK) << db.LastError();
}

// The four files with the rows; in a file kept with a log, every other row
// is still in the log.
void MakeProfile(const CScratchDir& dir, const std::vector<CSiteRow>& rows) {
    for (const CStoreFile& file : FILES) {
        // The order is needed: the page size cannot be changed once the file is in log mode, and
        // the journal mode cannot be changed inside a transaction, so both come before BEGIN.
        std::string inFile = file.layout + std::string(file.log ? "PRAGMA journal_mode=WAL;" : "") +
                             "PRAGMA secure_delete=ON; PRAGMA synchronous=OFF; BEGIN;" +
                             file.schema;
        // These rows go in before any group, so that the zoom setting receives id 1, which the
        // inserts below refer to.
        if (file.store == ProfileStore::SitePreferences)
            inFile += CONTENT_PREFS_GLOBAL;
        std::string inLog;
        // Counts only the rows of this file, and only if it keeps a log. The first, third and
        // fifth rows go into the file, the second and fourth into the log; a file without a log
        // takes them all.
        size_t inThisFile = 0;
        for (size_t n = 0; n < rows.size(); ++n)
            if (FILE_OF_TABLE.at(rows[n].table) == std::string(file.name))
                (file.log && inThisFile++ % 2 ? inLog : inFile) += InsertSql(rows[n], n);
        const std::string path = dir.File(file.name);
        std::string error;
        // The tables must be committed in the file before ExecInLog adds the remaining rows
        // through a second connection.
        ASSERT_TRUE(ExecSql(path, inFile + "COMMIT;", error)) << file.name << ": " << error;
        if (!inLog.empty())
            ExecInLog(path, inLog);
    }
}

// The table's rows as "key|other", in order.
std::string RowsLeft(const CScratchDir& dir, const std::string& table) {
    // The query goes through SQLite, so it sees rows in the log as well as those in the file. The
    // order by the joined text is what makes the result comparable with RowsNotOf.
    return QueryColumn(dir.File(FILE_OF_TABLE.at(table)), std::string("SELECT ") +
                                                              ROW_TEXT.at(table) + " AS row FROM " +
                                                              table + " ORDER BY row");
}

// Builds the expected answer for RowsLeft. Rows owned by another site are kept just like rows with
// no owner, because only the given site is forgotten.
std::string RowsNotOf(const std::vector<CSiteRow>& rows, const std::string& table,
                      const std::string& site) {
    std::vector<std::string> left;
    for (const CSiteRow& row : rows)
        if (row.table == table && row.owner != site)
            left.push_back(row.key + "|" + row.other);
    // Sorting compares bytes, as SQLite's default text order does, so both sides list the rows in
    // the same sequence.
    std::sort(left.begin(), left.end());
    std::string joined;
    for (const std::string& row : left)
        joined += (joined.empty() ? "" : " ") + row;
    return joined;
}

// The rows the site's erase takes from one file; a site preference's group
// takes its preference with it.
long long RowsOf(const std::vector<CSiteRow>& rows, const CStoreFile& file,
                 const std::string& site) {
    // For example.co.uk in ROWS this gives 7 for cookies, 9 for permissions over three tables, 4
    // for the two groups with their preferences, and 4 for local storage.
    long long count = 0;
    for (const CSiteRow& row : rows)
        if (row.owner == site && FILE_OF_TABLE.at(row.table) == std::string(file.name))
            count += row.table == "groups" ? 2 : 1;
    return count;
}

// The store must have an entry in FILES, because the search result is used directly. The reference
// stays valid, as it points into a constant array.
const CStoreFile& FileOf(ProfileStore store) {
    return *std::find_if(std::begin(FILES), std::end(FILES),
                         [store](const CStoreFile& file) { return file.store == store; });
}

// Which of the file and the files SQLite keeps beside it are there.
std::string FilesOf(const std::string& path) {
    // Each part found adds its suffix and a plus sign, so a database with its log and
    // shared-memory file gives "+-wal+-shm+", and one that stands alone gives "+".
    std::string present;
    for (const char* part : {"", "-wal", "-shm", "-journal"})
        if (std::filesystem::exists(U8(path + part)))
            present += std::string(part) + "+";
    return present;
}

// Every file the four databases live in, their logs included.
std::string AllBytes(const CScratchDir& dir) {
    std::string bytes;
    for (const CStoreFile& file : FILES)
        for (const char* part : {"", "-wal", "-shm", "-journal"})
            bytes += ReadBytes(dir.File(std::string(file.name) + part));
    return bytes;
}

void ExpectDone(const CStoreOutcome& outcome, const std::vector<CSiteRow>& rows,
                const std::string& site) {
    // The expected count also decides the state: a site with no row in the file must be reported
    // as Unchanged, not as Changed with zero rows.
    const long long expected = RowsOf(rows, FileOf(outcome.store), site);
    EXPECT_EQ(outcome.state, expected ? StoreState::Changed : StoreState::Unchanged)
        << StoreName(outcome.store) << ": " << outcome.error;
    EXPECT_EQ(outcome.removed, expected) << StoreName(outcome.store);
    EXPECT_TRUE(outcome.left.empty()) << StoreName(outcome.store);
}

TEST(SiteDatabasesTest, EachSiteLosesItsOwnRowsAndNoOther) {
    for (const std::string site : {SITE, IPV4, IPV6}) {
        SCOPED_TRACE(site);
        // Each site gets a fresh profile, so the rows of the other two sites are present and must
        // survive.
        CScratchDir dir;
        MakeProfile(dir, ROWS);
        const CAddressMatch match = CAddressMatch::Site(site);

        const std::vector<CStoreOutcome> outcomes = EraseSiteDatabases(dir.Path(), match);
        ASSERT_EQ(outcomes.size(), 4u);
        for (size_t i = 0; i < outcomes.size(); ++i) {
            // Outcomes are expected in the order of FILES, one for each file, whatever happened to
            // it.
            EXPECT_EQ(outcomes[i].store, FILES[i].store);
            ExpectDone(outcomes[i], ROWS, site);
        }
        for (const auto& table : ROW_TEXT)
            EXPECT_EQ(RowsLeft(dir, table.first), RowsNotOf(ROWS, table.first, site))
                << table.first;
        // The groups' preferences went with them; the setting and the zoom for all stay.
        const std::string prefs = dir.File("content-prefs.sqlite");
        // Looks for preferences whose group is gone. The zoom for all sites has a NULL groupID,
        // and NULL NOT IN a filled list is not true, so it is not counted here; the next query
        // checks it.
        EXPECT_EQ(QueryColumn(prefs, "SELECT count(*) FROM prefs WHERE groupID NOT IN "
                                     "(SELECT id FROM groups)"),
                  "0");
        EXPECT_EQ(QueryColumn(prefs, "SELECT count(*) FROM prefs WHERE groupID IS NULL"), "1");
        EXPECT_EQ(QueryColumn(prefs, "SELECT name FROM settings"), "browser.content.full-zoom");
    }
}

// Only a match made for a whole site reaches the databases. The other forms return no outcomes at
// all, rather than four that say Unchanged, even when the address given belongs to a stored site.
TEST(SiteDatabasesTest, OtherFormsOfEraseLeaveTheDatabases) {
    CScratchDir dir;
    MakeProfile(dir, ROWS);
    const std::string before = AllBytes(dir);
    for (const CAddressMatch& match :
         {CAddressMatch::AllBut({}), CAddressMatch::Addresses({"https://www.example.co.uk/"})}) {
        EXPECT_TRUE(EraseSiteDatabases(dir.Path(), match).empty());
        EXPECT_EQ(CountSiteCookies(dir.Path(), match), 0);
    }
    // The comparison is done inside EXPECT_TRUE so that a failure does not print the contents of
    // whole databases.
    EXPECT_TRUE(AllBytes(dir) == before);
}

// A missing file still yields an outcome, with the state Missing. The folder is listed after both
// the erase and the count, because opening a database with SQLite can create the file.
TEST(SiteDatabasesTest, MissingFilesAreSkippedAndNoneIsMade) {
    CScratchDir dir;
    const std::vector<CStoreOutcome> outcomes =
        EraseSiteDatabases(dir.Path(), CAddressMatch::Site(SITE));
    ASSERT_EQ(outcomes.size(), 4u);
    for (const CStoreOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.state, StoreState::Missing) << StoreName(outcome.store);
        EXPECT_TRUE(outcome.left.empty());
    }
    EXPECT_EQ(CountSiteCookies(dir.Path(), CAddressMatch::Site(SITE)), 0);
    EXPECT_EQ(ListFolder(dir.Path()), "");
}

// Replaces the file with something that is not the database Firefox keeps there.
struct CUnusableFile {
    const char* what;
    // The profile is made complete first and then only this file is spoiled, so the other three
    // can show that the erase went on.
    const char* file;
    // Receives the full path of a file that already exists, in some cases with a log beside it.
    void (*make)(const std::string& path);
    const char* why; // part of the reason given
};

// SQLite itself accepts a file of no bytes as a new, empty database. The erase is expected to
// refuse it, and the old log that still lies beside it must not be touched.
void MakeEmpty(const std::string& path) {
    WriteBytes(path, "");
}

void MakeText(const std::string& path) {
    WriteBytes(path, "host\twww.example.co.uk\tcookie\tvalue\n");
}

// A database whose first page, past the file's header, is overwritten.
void MakeDamaged(const std::string& path) {
    std::string bytes = ReadBytes(path);
    // Guards the fill below, which writes up to byte 4096 and needs the file to be at least that
    // long.
    ASSERT_GT(bytes.size(), 4096u);
    // The first 100 bytes are the database header and stay intact, so the file still passes for an
    // SQLite database. The bytes after them begin the schema table, so the damage shows once the
    // schema is read. This file keeps no log from which a good copy of the page could come.
    std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\xEE');
    WriteBytes(path, bytes);
}

// The log and shared-memory files go too, since a log left from the old database does not belong
// to the new one that ExecSql creates at the same path.
void MakeWithout(const std::string& path, const std::string& sql) {
    for (const char* part : {"", "-wal", "-shm"})
        std::filesystem::remove(U8(path + part));
    std::string error;
    ASSERT_TRUE(ExecSql(path, sql, error)) << error;
}

// The site's name appears in the value column only. Without a host column there is nothing to tell
// whose cookie it is, so the row has to stay.
void MakeCookiesWithoutHost(const std::string& path) {
    MakeWithout(path, "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT, "
                      "name TEXT, value TEXT);"
                      "INSERT INTO moz_cookies (name, value) VALUES ('c', 'www.example.co.uk');");
}

// The group of the site is there, but the table for its preferences is not. Deleting just the
// group would be half an erase, so the whole file is to be left.
void MakePrefsWithoutPrefs(const std::string& path) {
    MakeWithout(path, "CREATE TABLE groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
                      "INSERT INTO groups (name) VALUES ('www.example.co.uk');");
}

// The tables and columns are as expected, but the trigger would copy the key of each deleted row
// into audit. A delete would thus leave the site's name in the file.
void MakeStorageWithTrigger(const std::string& path) {
    std::string error;
    ASSERT_TRUE(ExecSql(path,
                        "CREATE TABLE audit (originKey TEXT);"
                        "CREATE TRIGGER keep AFTER DELETE ON webappsstore2 BEGIN "
                        "INSERT INTO audit VALUES (old.originKey); END;",
                        error))
        << error;
}

// Each maker is written for the tables of the file it is paired with. The last column is only a
// part of the message, searched for in the outcome's error.
const CUnusableFile UNUSABLE[] = {
    {"an empty file", "cookies.sqlite", MakeEmpty, "not an SQLite database"},
    {"a text file", "cookies.sqlite", MakeText, "not an SQLite database"},
    {"a damaged database", "permissions.sqlite", MakeDamaged, "damaged"},
    {"a table without a column", "cookies.sqlite", MakeCookiesWithoutHost, "not laid out"},
    {"a missing table", "content-prefs.sqlite", MakePrefsWithoutPrefs, "not laid out"},
    {"a trigger", "webappsstore.sqlite", MakeStorageWithTrigger, "not laid out"},
};

// The store of the file is left and named; the others are still done.
void ExpectLeftAndOthersDone(const std::vector<CStoreOutcome>& outcomes, const std::string& file,
                             const std::string& left, const char* why) {
    ASSERT_EQ(outcomes.size(), 4u);
    for (const CStoreOutcome& outcome : outcomes) {
        // One side is a std::string, so this compares the text of the names and not pointers.
        if (FileOf(outcome.store).name != file) {
            ExpectDone(outcome, ROWS, SITE);
            continue;
        }
        EXPECT_EQ(outcome.state, StoreState::Left);
        EXPECT_EQ(outcome.removed, 0);
        // Exactly one path is expected: the database itself, not its log.
        EXPECT_EQ(outcome.left, std::vector<std::string>{left});
        EXPECT_NE(outcome.error.find(why), std::string::npos) << outcome.error;
    }
}

TEST(SiteDatabasesTest, AFileThatIsNotFirefoxsDatabaseIsLeftByteForByte) {
    for (const CUnusableFile& unusable : UNUSABLE) {
        SCOPED_TRACE(unusable.what);
        CScratchDir dir;
        MakeProfile(dir, ROWS);
        const std::string path = dir.File(unusable.file);
        unusable.make(path);
        // Taken after the file was spoiled, so this is the state that must survive. The
        // shared-memory file is checked only for being there, since SQLite may write to it merely
        // by opening the database.
        const std::string bytes = ReadBytes(path) + ReadBytes(path + "-wal");
        const std::string files = FilesOf(path);

        ExpectLeftAndOthersDone(EraseSiteDatabases(dir.Path(), CAddressMatch::Site(SITE)),
                                unusable.file, path, unusable.why);
        EXPECT_TRUE(ReadBytes(path) + ReadBytes(path + "-wal") == bytes);
        EXPECT_EQ(FilesOf(path), files);
    }
}

TEST(SiteDatabasesTest, AFileLockedByAnotherProgramIsLeftWhileTheOthersAreDone) {
    for (const CStoreFile& file : FILES) {
        SCOPED_TRACE(file.name);
        CScratchDir dir;
        MakeProfile(dir, ROWS);
        const std::string path = dir.File(file.name);
        CSqliteDb holder;
        ASSERT_EQ(holder.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
        // In the two files without a log this shuts out readers and writers alike. In log mode it
        // only keeps other writers out, so there the erase can still read but cannot delete.
        ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE;"), SQLITE_OK) << holder.LastError();
        const std::string bytes = ReadBytes(path) + ReadBytes(path + "-wal");

        ExpectLeftAndOthersDone(EraseSiteDatabases(dir.Path(), CAddressMatch::Site(SITE)),
                                file.name, path, "another program");
        EXPECT_TRUE(ReadBytes(path) + ReadBytes(path + "-wal") == bytes);
        // The holder changed nothing, so this only gives up the lock.
        ASSERT_EQ(holder.Exec("ROLLBACK;"), SQLITE_OK);
    }
}

// The reader does not stop the delete, only the clearing of the log. All the rows are therefore
// counted as removed, yet the state is Left and the log is named, because it can still hold the
// old pages.
TEST(SiteDatabasesTest, ALogAnotherProgramStillReadsIsNamed) {
    CScratchDir dir;
    MakeProfile(dir, ROWS);
    const std::string path = dir.File("cookies.sqlite");
    {
        // A reader in the middle of a read keeps the log's old pages in use.
        CSqliteDb reader;
        ASSERT_EQ(reader.Open(path, SQLITE_OPEN_READONLY), SQLITE_OK);
        // BEGIN alone takes no lock; the SELECT starts the read, and the open transaction keeps
        // its view of the database until the reader is closed.
        ASSERT_EQ(reader.Exec("BEGIN; SELECT count(*) FROM moz_cookies;"), SQLITE_OK);

        // Cookies come first in the outcomes. The outcome is copied, because the vector it comes
        // from is gone at the end of the statement.
        const CStoreOutcome cookies =
            EraseSiteDatabases(dir.Path(), CAddressMatch::Site(SITE)).front();
        EXPECT_EQ(cookies.state, StoreState::Left);
        EXPECT_EQ(cookies.removed, RowsOf(ROWS, FILES[0], SITE));
        EXPECT_EQ(cookies.left, std::vector<std::string>{path + "-wal"});
    }
    // Asked after the reader is closed, so this connection sees the newest state: the rows were
    // gone although the log could not be cleared.
    EXPECT_EQ(RowsLeft(dir, "moz_cookies"), RowsNotOf(ROWS, "moz_cookies", SITE));
}

TEST(SiteDatabasesTest, CountsTheCookiesTheEraseTakesAndChangesNothing) {
    CScratchDir dir;
    MakeProfile(dir, ROWS);
    const std::string path = dir.File("cookies.sqlite");
    const std::string bytes = ReadBytes(path) + ReadBytes(path + "-wal");
    const std::string files = FilesOf(path);

    // The count must equal what the erase would report as removed: 7, 2 and 2 for the known sites,
    // and 0 for the unknown one.
    for (const std::string site : {SITE, IPV4, IPV6, "unknown.example"})
        EXPECT_EQ(CountSiteCookies(dir.Path(), CAddressMatch::Site(site)),
                  RowsOf(ROWS, FILES[0], site))
            << site;
    // Closing a database in log mode can move the log into the file, which would change both
    // without changing a row. Counting must not cause that either.
    EXPECT_TRUE(ReadBytes(path) + ReadBytes(path + "-wal") == bytes);
    EXPECT_EQ(FilesOf(path), files);

    EraseSiteDatabases(dir.Path(), CAddressMatch::Site(SITE));
    EXPECT_EQ(CountSiteCookies(dir.Path(), CAddressMatch::Site(SITE)), 0);
    MakeText(path);
    // The erase above took only the first site's rows, so this site still had 2 cookies until the
    // file was overwritten. The 0 shows that an unusable file counts as no cookies.
    EXPECT_EQ(CountSiteCookies(dir.Path(), CAddressMatch::Site(IPV4)), 0);
}

// Many rows of the site among others', over many pages of each file.
std::vector<CSiteRow> ManyRows() {
    std::vector<CSiteRow> rows;
    for (int n = 0; n < 1000; ++n) {
        const std::string host = "s" + std::to_string(n) + ".example.co.uk";
        const std::string kept = "k" + std::to_string(n) + ".tracker.org";
        // The digits are not turned round, so n = 12 gives the key of s21.example.co.uk, which is
        // a host of the site all the same.
        const std::string key = "ku.oc.elpmaxe." + std::to_string(n) + "s.:https:443";
        const std::string under = "^partitionKey=%28https%2Cexample.co.uk%29";
        // Every third host, from n = 0 on, gets the leading dot of a domain cookie.
        rows.push_back({SITE, "moz_cookies", n % 3 ? host : "." + host, ""});
        // The same third-party host appears with the site's partition key and, in the next row,
        // without it. Only the attributes tell the row that goes from the row that stays.
        rows.push_back({SITE, "moz_cookies", kept, under});
        rows.push_back({"", "moz_cookies", kept, ""});
        rows.push_back({SITE, "moz_perms", "https://" + host, "geo"});
        rows.push_back({SITE, "moz_perms", "https://" + kept, "3rdPartyStorage^https://" + host});
        rows.push_back({"", "moz_perms", "https://" + kept, "geo"});
        rows.push_back({SITE, "moz_origin_interactions", "https://" + host, ""});
        rows.push_back({SITE, "groups", host, ""});
        rows.push_back({"", "groups", kept, ""});
        rows.push_back({SITE, "webappsstore2", key, ""});
        // All 1000 of these share one origin and one set of attributes; only the key that
        // InsertSql numbers sets them apart.
        rows.push_back({SITE, "webappsstore2", "gro.rekcart.:https:443", under});
        rows.push_back(
            {"", "webappsstore2", "gro.rekcart." + std::to_string(n) + "k.:https:443", ""});
    }
    return rows;
}

// Deleting a row can leave its bytes in free space, in index pages or in the log, where no query
// shows them. The raw files are searched for that reason.
TEST(SiteDatabasesTest, NoByteOfAnErasedRowIsLeftInAnyFile) {
    CScratchDir dir;
    // The rows in ROWS would not do here: the kept notexample.co.uk contains example.co.uk and
    // would be found after a correct erase. No kept row of ManyRows holds any of the traces.
    const std::vector<CSiteRow> rows = ManyRows();
    MakeProfile(dir, rows);
    // The host as written, the host as local storage reverses it, and the start of the value
    // stored with erased rows.
    const std::vector<std::string> traces = {"example.co.uk", "ku.oc.elpmaxe", "erased-"};
    // Each trace has to be present before the erase; otherwise its absence afterwards would prove
    // nothing.
    for (const std::string& trace : traces)
        ASSERT_NE(AllBytes(dir).find(trace), std::string::npos) << trace;

    for (const CStoreOutcome& outcome : EraseSiteDatabases(dir.Path(), CAddressMatch::Site(SITE)))
        ExpectDone(outcome, rows, SITE);
    for (const CStoreFile& file : FILES)
        for (const char* part : {"", "-wal", "-shm", "-journal"}) {
            const std::string bytes = ReadBytes(dir.File(file.name + std::string(part)));
            for (const std::string& trace : traces) {
                const size_t at = bytes.find(trace);
                // Prints up to 100 bytes from 40 before the trace, so a hit at 500 shows bytes 460
                // to 559. The message is built only on failure, when at is a real position and
                // substr is within range.
                EXPECT_EQ(at, std::string::npos) << file.name << part << " at " << at << ": "
                                                 << bytes.substr(at < 40 ? 0 : at - 40, 100);
            }
        }
    // What others keep is all there.
    for (const auto& table : ROW_TEXT)
        EXPECT_EQ(RowsLeft(dir, table.first), RowsNotOf(rows, table.first, SITE)) << table.first;
}

} // namespace
