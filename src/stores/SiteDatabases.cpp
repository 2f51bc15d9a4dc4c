#include "SiteDatabases.h"

#include "history/DbSchema.h"
#include "history/EraseFailure.h"
#include "history/LogCheckpoint.h"
#include "history/SiteHost.h"
#include "history/Sqlite.h"
#include "history/SqliteFile.h"
#include "stores/OriginHosts.h"
#include "stores/StoreDatabase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

constexpr char NOT_A_DATABASE[] = "not an SQLite database file";
constexpr char UNKNOWN_SCHEMA[] = "not laid out as Firefox keeps this file";

constexpr size_t NONE = std::string_view::npos;

// ---- The forms in which Firefox keeps a host

bool IsDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A stored host as the site's hosts are compared, without the leading dot of
// a domain cookie.
std::string StoredHost(std::string_view stored) {
    if (!stored.empty() && stored.front() == '.')
        stored.remove_prefix(1);
    return HostForm(stored);
}

// Storage others kept apart under the site as the top site counts as its own;
// a first party's isolation does not, as Firefox forgets a site.
bool IsSiteOrUnderIt(const CAddressMatch& site, std::string host, std::string_view attributes) {
    return COriginHosts{std::move(host),
                        HostsOfAttributes(attributes, NamingAttributes::PartitionKey)}
        .AnyOf(site);
}

// An origin as permissions keep it: "https://www.example.com:8080", maybe
// followed by '^' and its origin attributes.
bool IsSiteOrigin(const CAddressMatch& site, std::string_view origin) {
    return HostsOfOrigin(origin, NamingAttributes::PartitionKey).AnyOf(site);
}

// Another site's grant to use its storage while embedded in the site names
// the site in its type: "3rdPartyStorage^https://www.example.com".
bool IsGrantUnderSite(const CAddressMatch& site, std::string_view type) {
    for (const std::string_view prefix : {"3rdPartyStorage^", "3rdPartyFrameStorage^"}) {
        if (type.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view url = type.substr(prefix.size());
        return site.HostMatches(HostOfUrl(url.substr(0, url.find('^'))));
    }
    return false;
}

// A site preference's group is the host, or an address where there is none.
std::string HostOfGroup(std::string_view name) {
    return name.find("://") != NONE ? HostOfUrl(name) : StoredHost(name);
}

// Local storage names an origin by its host reversed with a closing dot, its
// scheme and port: "ku.oc.elpmaxe.www.:https:443". Empty for another form.
std::string HostOfOriginKey(std::string_view key) {
    size_t colon = key.rfind(':');
    if (colon != NONE && IsDecimal(key.substr(colon + 1))) {
        key = key.substr(0, colon);
        colon = key.rfind(':');
    }
    if (colon == NONE || colon == 0 || key[colon - 1] != '.')
        return {};
    std::string host(key.substr(0, colon));
    std::reverse(host.begin(), host.end());
    return StoredHost(host);
}

// ---- Rows chosen in C++ and removed by rowid: the site's text never
// becomes SQL.

using Row = std::vector<std::string>;
using RowTest = std::function<bool(const Row&)>;

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// The rowids of the table's rows whose columns the test picks.
bool SelectRows(sqlite3* db, const std::string& table, const std::vector<std::string>& columns,
                const RowTest& picks, std::vector<sqlite3_int64>& rowids) {
    std::string sql = "SELECT rowid";
    for (const std::string& column : columns)
        sql += ", \"" + column + "\"";
    sql += " FROM \"" + table + "\";";
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql.c_str(), static_cast<int>(sql.size())) != SQLITE_OK)
        return false;
    Row row(columns.size());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (size_t i = 0; i < columns.size(); ++i)
            row[i] = ColumnText(stmt.get(), static_cast<int>(i + 1));
        if (picks(row))
            rowids.push_back(sqlite3_column_int64(stmt.get(), 0));
    }
    return rc == SQLITE_DONE;
}

bool Run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool NoteErased(sqlite3* db, const std::vector<sqlite3_int64>& rowids) {
    if (!Run(db, "DROP TABLE IF EXISTS temp.veltrane_erased;"
                 "CREATE TEMP TABLE veltrane_erased (id INTEGER PRIMARY KEY);"))
        return false;
    static const char SQL[] = "INSERT OR IGNORE INTO temp.veltrane_erased (id) VALUES (?1);";
    CSqliteStmt stmt;
    if (stmt.Prepare(db, SQL, sizeof SQL - 1) != SQLITE_OK)
        return false;
    for (const sqlite3_int64 rowid : rowids) {
        sqlite3_bind_int64(stmt.get(), 1, rowid);
        if (sqlite3_step(stmt.get()) != SQLITE_DONE)
            return false;
        sqlite3_reset(stmt.get());
    }
    return true;
}

// Writes the table anew without the rows. Deleting rows one by one moves the
// cells of rows not yet deleted between pages, and a moved cell's old bytes
// stay in the page's unused space. Cleared whole, every page of the table
// and its indexes is overwritten with zeros (secure_delete); the kept rows,
// held in memory meanwhile, then go back into clean pages.
bool RewriteWithout(sqlite3* db, const std::string& table, const std::vector<sqlite3_int64>& rowids,
                    long long& removed) {
    if (rowids.empty())
        return true;
    const std::string main = "main.\"" + table + "\"";
    const bool done =
        NoteErased(db, rowids) &&
        Run(db, "DROP TABLE IF EXISTS temp.veltrane_kept;"
                "CREATE TEMP TABLE veltrane_kept AS SELECT * FROM " +
                    main + " WHERE rowid NOT IN (SELECT id FROM temp.veltrane_erased);") &&
        Run(db, "DELETE FROM " + main + ";") &&
        Run(db, "INSERT INTO " + main + " SELECT * FROM temp.veltrane_kept;") &&
        Run(db, "DROP TABLE temp.veltrane_kept; DROP TABLE temp.veltrane_erased;");
    if (done)
        removed += static_cast<long long>(rowids.size());
    return done;
}

bool EraseRows(sqlite3* db, const std::string& table, const std::vector<std::string>& columns,
               const RowTest& picks, long long& removed) {
    std::vector<sqlite3_int64> rowids;
    return SelectRows(db, table, columns, picks, rowids) &&
           RewriteWithout(db, table, rowids, removed);
}

// ---- The four databases

const std::vector<std::string> COOKIE_COLUMNS = {"host", "originAttributes"};

// The site's own cookies, its domain's, and those others set under it.
RowTest IsSiteCookie(const CAddressMatch& site) {
    return [&site](const Row& row) { return IsSiteOrUnderIt(site, StoredHost(row[0]), row[1]); };
}

bool EraseCookies(sqlite3* db, const CDbSchema&, const CAddressMatch& site, long long& removed) {
    return EraseRows(db, "moz_cookies", COOKIE_COLUMNS, IsSiteCookie(site), removed);
}

bool ErasePermissions(sqlite3* db, const CDbSchema& schema, const CAddressMatch& site,
                      long long& removed) {
    // 1. Its origins' permissions, and the storage grants others have under it.
    if (!EraseRows(
            db, "moz_perms", {"origin", "type"},
            [&site](const Row& row) {
                return IsSiteOrigin(site, row[0]) || IsGrantUnderSite(site, row[1]);
            },
            removed))
        return false;
    // 2. The table by host that older releases kept, left for a downgrade.
    const RowTest isSiteHost = [&site](const Row& row) {
        return site.HostMatches(StoredHost(row[0]));
    };
    if (schema.HasColumn("moz_hosts", "host") &&
        !EraseRows(db, "moz_hosts", {"host"}, isSiteHost, removed))
        return false;
    // 3. When the user last used its origins.
    const RowTest isSiteOrigin = [&site](const Row& row) { return IsSiteOrigin(site, row[0]); };
    return !schema.HasColumn("moz_origin_interactions", "origin") ||
           EraseRows(db, "moz_origin_interactions", {"origin"}, isSiteOrigin, removed);
}

bool EraseSitePreferences(sqlite3* db, const CDbSchema&, const CAddressMatch& site,
                          long long& removed) {
    // 1. The site's groups.
    std::set<std::string> groupIds;
    std::vector<sqlite3_int64> groupRows;
    const RowTest isSiteGroup = [&site, &groupIds](const Row& row) {
        if (!site.HostMatches(HostOfGroup(row[1])))
            return false;
        groupIds.insert(row[0]);
        return true;
    };
    if (!SelectRows(db, "groups", {"id", "name"}, isSiteGroup, groupRows))
        return false;
    if (groupRows.empty())
        return true;
    // 2. Their preferences, then the groups; the settings' names stay.
    const RowTest inSiteGroup = [&groupIds](const Row& row) { return groupIds.count(row[0]) != 0; };
    return EraseRows(db, "prefs", {"groupID"}, inSiteGroup, removed) &&
           RewriteWithout(db, "groups", groupRows, removed);
}

bool EraseLocalStorage(sqlite3* db, const CDbSchema&, const CAddressMatch& site,
                       long long& removed) {
    const RowTest isSiteStorage = [&site](const Row& row) {
        return IsSiteOrUnderIt(site, HostOfOriginKey(row[0]), row[1]);
    };
    return EraseRows(db, "webappsstore2", {"originKey", "originAttributes"}, isSiteStorage,
                     removed);
}

using EraseFunction = bool (*)(sqlite3*, const CDbSchema&, const CAddressMatch&, long long&);

struct CSiteDatabase {
    ProfileStore store;
    const char* file;
    std::vector<std::pair<std::string, std::string>> needs; // tables and columns read
    EraseFunction erase;
};

const std::vector<CSiteDatabase>& SiteDatabases() {
    static const std::vector<CSiteDatabase> databases = {
        {ProfileStore::Cookies,
         "cookies.sqlite",
         {{"moz_cookies", "host"}, {"moz_cookies", "originAttributes"}},
         EraseCookies},
        {ProfileStore::Permissions,
         "permissions.sqlite",
         {{"moz_perms", "origin"}, {"moz_perms", "type"}},
         ErasePermissions},
        {ProfileStore::SitePreferences,
         "content-prefs.sqlite",
         {{"groups", "id"}, {"groups", "name"}, {"prefs", "groupID"}},
         EraseSitePreferences},
        {ProfileStore::LocalStorage,
         "webappsstore.sqlite",
         {{"webappsstore2", "originKey"}, {"webappsstore2", "originAttributes"}},
         EraseLocalStorage},
    };
    return databases;
}

// ---- One database's erase

std::string PathIn(const std::string& folder, const char* file) {
    return (std::filesystem::u8path(folder) / file).u8string();
}

bool HasNeeded(const CDbSchema& schema, const CSiteDatabase& database) {
    return std::all_of(database.needs.begin(), database.needs.end(), [&schema](const auto& need) {
        return schema.HasColumn(need.first, need.second);
    });
}

// Erases the site's rows in one transaction; empty when done, else why
// nothing changed.
std::string EraseInTransaction(const CSqliteDb& db, const CSiteDatabase& database,
                               const CAddressMatch& site, long long& removed) {
    // 1. The write lock at once, and the file's layout.
    CStoreErase erase(db);
    if (std::string failed = erase.Begin(); !failed.empty())
        return failed;
    // 2. Only a file laid out as Firefox keeps it.
    if (!HasNeeded(erase.Schema(), database) || HasTriggers(db.get()))
        return UNKNOWN_SCHEMA;
    // 3. The rows, all or none.
    long long count = 0;
    if (!database.erase(db.get(), erase.Schema(), site, count))
        return StoreFailureText(db);
    if (std::string failed = erase.Commit(); !failed.empty())
        return failed;
    removed = count;
    return {};
}

CStoreOutcome EraseDatabase(const std::string& folder, const CSiteDatabase& database,
                            const CAddressMatch& site) {
    CStoreOutcome outcome(database.store);
    const std::string path = PathIn(folder, database.file);
    // 1. Skipped when missing; never a file SQLite would take for a new database.
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::u8path(path), error);
    if (!exists && !error)
        return outcome;
    if (!HasDatabaseHeader(path)) {
        outcome.Leave(path, error ? error.message() : NOT_A_DATABASE);
        return outcome;
    }
    // 2. The file itself, in one transaction.
    CSqliteDb db;
    long long removed = 0;
    const std::string why = OpenStoreForErasing(db, path)
                                ? EraseInTransaction(db, database, site, removed)
                                : StoreFailureText(db);
    if (!why.empty()) {
        outcome.Leave(path, why);
        return outcome;
    }
    outcome.Removed(removed);
    // 3. No old copy of what went left in the log.
    std::string logError;
    if (EmptyLog(db.get(), logError) != EraseFailure::None)
        outcome.Leave(path + "-wal", logError);
    return outcome;
}

bool IsSite(const CAddressMatch& site) {
    return site.Form() == CAddressMatch::Kind::Site && !site.Domain().empty();
}

} // namespace

std::vector<CStoreOutcome> EraseSiteDatabases(const std::string& profileFolder,
                                              const CAddressMatch& site) {
    std::vector<CStoreOutcome> outcomes;
    if (!IsSite(site))
        return outcomes;
    for (const CSiteDatabase& database : SiteDatabases())
        outcomes.push_back(EraseDatabase(profileFolder, database, site));
    return outcomes;
}

long long CountSiteCookies(const std::string& profileFolder, const CAddressMatch& site) {
    const std::string path = PathIn(profileFolder, "cookies.sqlite");
    CSqliteDb db;
    if (!IsSite(site) || !HasDatabaseHeader(path) ||
        !OpenToReadLeavingNoTrace(db, path, STORE_BUSY_TIMEOUT_MS))
        return 0;
    CDbSchema schema;
    std::vector<sqlite3_int64> rowids;
    if (!schema.Read(db.get()) || !HasNeeded(schema, SiteDatabases().front()) ||
        !SelectRows(db.get(), "moz_cookies", COOKIE_COLUMNS, IsSiteCookie(site), rowids))
        return 0;
    return static_cast<long long>(rowids.size());
}
