#include "SiteFiles.h"

#include "history/DbSchema.h"
#include "history/EraseFailure.h"
#include "history/LogCheckpoint.h"
#include "history/SiteHost.h"
#include "history/Sqlite.h"
#include "history/SqliteFile.h"
#include "platform/FileOps.h"
#include "stores/DataStorageFile.h"
#include "stores/OriginHosts.h"
#include "stores/StoreDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>

namespace {

constexpr size_t NONE = std::string_view::npos;

constexpr char STORAGE_FOLDER[] = "storage";
// Where Firefox keeps each origin's data in a folder of its own; its
// cleaner clears an origin in all of them.
constexpr const char* REPOSITORIES[] = {"default", "permanent", "temporary", "private"};

constexpr char A_LINK[] = "a link; what it leads to is left alone";
constexpr char NOT_A_DATABASE[] = "not an SQLite database file";
constexpr char UNKNOWN_SCHEMA[] = "not laid out as Firefox keeps this file";

bool IsSite(const CAddressMatch& site) {
    return site.Form() == CAddressMatch::Kind::Site && !site.Domain().empty();
}

QFileInfo InfoOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path));
}

bool IsLink(const QFileInfo& info) {
    return info.isSymLink() || info.isJunction();
}

bool Exists(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

// ---- Folders removed whole, a link as a link

bool RemoveEntry(const QFileInfo& entry, std::string& why);

bool RemoveFolder(const QFileInfo& folder, std::string& why) {
    bool whole = true;
    const QFileInfoList entries =
        QDir(folder.filePath())
            .entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        whole = RemoveEntry(entry, why) && whole;
    if (whole && !QDir().rmdir(folder.filePath())) {
        why = "the folder could not be removed";
        whole = false;
    }
    return whole;
}

bool RemoveEntry(const QFileInfo& entry, std::string& why) {
    const QString path = entry.filePath();
    if (IsLink(entry)) {
        // A link to a folder is a folder's entry on Windows.
        if (QFile::remove(path) || QDir().rmdir(path))
            return true;
        why = "a link could not be removed";
        return false;
    }
    if (entry.isDir())
        return RemoveFolder(entry, why);
    QFile file(path);
    // A read-only file cannot be removed on Windows.
    if (file.remove() ||
        (file.setPermissions(file.permissions() | QFileDevice::WriteOwner) && file.remove()))
        return true;
    why = file.errorString().toStdString();
    return false;
}

// ---- The site's storage folders

// Calls found with each of the site's folders; false when the profile has no
// storage. A repository that is a link is not entered but named in refused.
bool ForEachSiteFolder(const std::string& profile, const CAddressMatch& site,
                       const std::function<void(const QFileInfo&)>& found,
                       const std::function<void(const std::string&)>& refused) {
    const std::string storage = platform::JoinPath(profile, STORAGE_FOLDER);
    const QFileInfo storageInfo = InfoOf(storage);
    if (!Exists(storageInfo))
        return false;
    if (IsLink(storageInfo) || !storageInfo.isDir()) {
        refused(storage);
        return true;
    }
    for (const char* repository : REPOSITORIES) {
        const std::string path = platform::JoinPath(storage, repository);
        const QFileInfo info = InfoOf(path);
        if (!Exists(info))
            continue;
        if (IsLink(info) || !info.isDir()) {
            refused(path);
            continue;
        }
        const QFileInfoList origins = QDir(info.filePath())
                                          .entryInfoList(QDir::AllEntries | QDir::System |
                                                         QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& origin : origins)
            if (HostsOfStorageFolder(origin.fileName().toStdString()).AnyOf(site))
                found(origin);
    }
    return true;
}

// ---- Rows that name the site's origins

struct CQuotaDatabase {
    const char* folder; // below the profile, or empty
    const char* file;
    const char* table;
    const char* columns[2];
    const char* select;     // rowid and the two columns
    const char* erase;      // the row of the bound rowid
    const char* afterwards; // run once rows went, where its table is there
    const char* afterwardsTable;
    std::function<bool(const CAddressMatch&, std::string_view, std::string_view)> names;
};

// The old local storage's origin key: the host reversed, then ":scheme:port".
bool ArchiveRowNames(const CAddressMatch& site, std::string_view attributes,
                     std::string_view originKey) {
    const size_t port = originKey.rfind(':');
    const size_t scheme = port == NONE || port == 0 ? NONE : originKey.rfind(':', port - 1);
    std::string host(originKey.substr(0, scheme));
    std::reverse(host.begin(), host.end());
    if (!host.empty() && host.front() == '.')
        host.erase(0, 1);
    return COriginHosts{HostForm(host), HostsOfAttributes(attributes)}.AnyOf(site);
}

// The quota cache's origin: "https://www.example.com:8080^partitionKey=…".
bool CacheRowNames(const CAddressMatch& site, std::string_view, std::string_view origin) {
    return HostsOfOrigin(origin).AnyOf(site);
}

const std::vector<CQuotaDatabase>& QuotaDatabases() {
    static const std::vector<CQuotaDatabase> databases = {
        {STORAGE_FOLDER,
         "ls-archive.sqlite",
         "webappsstore2",
         {"originAttributes", "originKey"},
         "SELECT rowid, originAttributes, originKey FROM webappsstore2;",
         "DELETE FROM webappsstore2 WHERE rowid = ?1;",
         nullptr,
         nullptr,
         ArchiveRowNames},
        // Firefox trusts the cache only while it is marked valid; stale, it
        // reads the folders anew.
        {"",
         "storage.sqlite",
         "origin",
         {"suffix", "origin"},
         "SELECT rowid, suffix, origin FROM origin;",
         "DELETE FROM origin WHERE rowid = ?1;",
         "UPDATE cache SET valid = 0;",
         "cache",
         CacheRowNames},
    };
    return databases;
}

bool SelectSiteRows(sqlite3* db, const CQuotaDatabase& database, const CAddressMatch& site,
                    std::vector<sqlite3_int64>& rowids) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, database.select, -1) != SQLITE_OK)
        return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto text = [&stmt](int column) {
            const unsigned char* value = sqlite3_column_text(stmt.get(), column);
            return value ? std::string_view(reinterpret_cast<const char*>(value))
                         : std::string_view();
        };
        if (database.names(site, text(1), text(2)))
            rowids.push_back(sqlite3_column_int64(stmt.get(), 0));
    }
    return rc == SQLITE_DONE;
}

bool DeleteRows(sqlite3* db, const char* sql, const std::vector<sqlite3_int64>& rowids) {
    CSqliteStmt stmt;
    if (stmt.Prepare(db, sql, -1) != SQLITE_OK)
        return false;
    for (const sqlite3_int64 rowid : rowids) {
        sqlite3_reset(stmt.get());
        if (sqlite3_bind_int64(stmt.get(), 1, rowid) != SQLITE_OK ||
            sqlite3_step(stmt.get()) != SQLITE_DONE)
            return false;
    }
    return true;
}

// Erases the rows in one transaction; empty when done, else why nothing changed.
std::string EraseRowsInTransaction(const CSqliteDb& db, const CQuotaDatabase& database,
                                   const CAddressMatch& site, long long& removed) {
    // 1. The write lock at once, and the file's layout.
    CStoreErase erase(db);
    if (std::string failed = erase.Begin(); !failed.empty())
        return failed;
    // 2. Only a file laid out as Firefox keeps it; one without the table holds no origin.
    const CDbSchema& schema = erase.Schema();
    if (!schema.HasTable(database.table))
        return {};
    if (!schema.HasColumn(database.table, database.columns[0]) ||
        !schema.HasColumn(database.table, database.columns[1]) || HasTriggers(db.get()))
        return UNKNOWN_SCHEMA;
    // 3. The rows, all or none.
    std::vector<sqlite3_int64> rowids;
    if (!SelectSiteRows(db.get(), database, site, rowids) ||
        !DeleteRows(db.get(), database.erase, rowids))
        return StoreFailureText(db);
    if (!rowids.empty() && database.afterwards &&
        schema.HasColumn(database.afterwardsTable, "valid") &&
        db.Exec(database.afterwards) != SQLITE_OK)
        return StoreFailureText(db);
    if (std::string failed = erase.Commit(); !failed.empty())
        return failed;
    removed = static_cast<long long>(rowids.size());
    return {};
}

// Erases the site's rows of one file; false when the profile has none.
bool EraseRows(const std::string& profile, const CQuotaDatabase& database,
               const CAddressMatch& site, CStoreOutcome& outcome, long long& removed) {
    // 1. Skipped when missing; never a link, nor a file SQLite would take for a new database.
    const std::string folder =
        *database.folder ? platform::JoinPath(profile, database.folder) : profile;
    const std::string path = platform::JoinPath(folder, database.file);
    const QFileInfo info = InfoOf(path);
    if (!Exists(info))
        return false;
    if (IsLink(info)) {
        outcome.Leave(path, A_LINK);
        return true;
    }
    if (!HasDatabaseHeader(path)) {
        outcome.Leave(path, NOT_A_DATABASE);
        return true;
    }
    // 2. The rows, in one transaction; what is deleted is overwritten.
    CSqliteDb db;
    long long count = 0;
    std::string why;
    why = OpenStoreForErasing(db, path) ? EraseRowsInTransaction(db, database, site, count)
                                        : StoreFailureText(db);
    if (!why.empty()) {
        outcome.Leave(path, why);
        return true;
    }
    removed += count;
    // 3. No old copy of them left in the log.
    std::string logError;
    if (EmptyLog(db.get(), logError) != EraseFailure::None)
        outcome.Leave(path + "-wal", logError);
    return true;
}

CStoreOutcome EraseSiteStorage(const std::string& profile, const CAddressMatch& site) {
    CStoreOutcome outcome(ProfileStore::SiteStorage);
    long long removed = 0;
    // 1. The origins' folders.
    bool present = ForEachSiteFolder(
        profile, site,
        [&outcome, &removed](const QFileInfo& folder) {
            std::string why;
            if (RemoveEntry(folder, why))
                ++removed;
            else
                outcome.Leave(folder.filePath().toStdString(), why);
        },
        [&outcome](const std::string& path) { outcome.Leave(path, A_LINK); });
    // 2. The rows that name them still.
    for (const CQuotaDatabase& database : QuotaDatabases())
        present = EraseRows(profile, database, site, outcome, removed) || present;
    if (present)
        outcome.Removed(removed);
    return outcome;
}

// ---- HTTPS and alternative-service entries

// An HSTS key: "host^attributes", or in the older form "host^attributes:HSTS"
// (":HPKP" for a pin, no longer used).
bool IsSiteSecurityEntry(const CAddressMatch& site, std::string_view key, std::string_view) {
    for (const std::string_view end : {":HSTS", ":HPKP"})
        if (key.size() >= end.size() && key.substr(key.size() - end.size()) == end)
            key.remove_suffix(end.size());
    const size_t caret = key.find('^');
    const std::string_view attributes = caret == NONE ? std::string_view() : key.substr(caret);
    return COriginHosts{HostForm(key.substr(0, caret)), HostsOfAttributes(attributes)}.AnyOf(site);
}

size_t DigitsAt(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

struct CServiceKey {
    std::string_view host; // as the key writes it
    std::string_view attributes;
    std::string_view topOrigin; // of older keys
};

// An alternative-service key: "scheme:host:port:P|.:attributes:3|." (older
// ones end "…:attributes" or "…:attributes:I:topWindowOrigin"). An IPv6
// host has ':' of its own: it ends before the port and the private flag.
bool ParseServiceKey(std::string_view key, CServiceKey& parsed) {
    const size_t scheme = key.find(':');
    const std::string_view text = key.substr(scheme == NONE ? key.size() : scheme + 1);
    for (size_t at = text.find(':'); at != NONE; at = text.find(':', at + 1)) {
        const size_t digits = DigitsAt(text, at + 1);
        const size_t flag = at + 1 + digits + 1;
        if (digits == 0 || flag >= text.size() || text[flag - 1] != ':' ||
            (text[flag] != '.' && text[flag] != 'P'))
            continue;
        const std::string_view rest = text.substr(std::min(text.size(), flag + 2));
        const size_t top = rest.find(":I:");
        parsed = {text.substr(0, at), rest.substr(0, rest.find(':')),
                  top == NONE ? std::string_view() : rest.substr(top + 3)};
        return true;
    }
    return false;
}

// An alternative-service value: "scheme:host:port:alternateHost:alternatePort:…",
// host written as in the key.
std::string AlternateHostOf(std::string_view value, std::string_view host) {
    const size_t scheme = value.find(':');
    if (scheme == NONE || value.substr(scheme + 1, host.size()) != host)
        return {};
    std::string_view rest = value.substr(scheme + 1 + host.size());
    const size_t port = rest.empty() || rest[0] != ':' ? 0 : DigitsAt(rest, 1);
    if (port == 0 || rest.size() <= port + 1 || rest[port + 1] != ':')
        return {};
    rest.remove_prefix(port + 2);
    for (size_t at = rest.find(':'); at != NONE; at = rest.find(':', at + 1)) {
        const size_t digits = DigitsAt(rest, at + 1);
        if (digits > 0 && at + 1 + digits < rest.size() && rest[at + 1 + digits] == ':')
            return HostForm(rest.substr(0, at));
    }
    return {};
}

// The site's own entries, those partitioned under it, and those that send
// another site's requests to one of its hosts.
bool IsSiteServiceEntry(const CAddressMatch& site, std::string_view key, std::string_view value) {
    CServiceKey parsed;
    if (!ParseServiceKey(key, parsed))
        return false;
    COriginHosts hosts{HostForm(parsed.host), HostsOfAttributes(parsed.attributes)};
    if (!parsed.topOrigin.empty())
        hosts.others.push_back(HostOfUrl(parsed.topOrigin));
    hosts.others.push_back(AlternateHostOf(value, parsed.host));
    return hosts.AnyOf(site);
}

CStoreOutcome EraseDataStorage(
    const std::string& profile, ProfileStore store, const char* name, size_t valueLength,
    const std::function<bool(const CAddressMatch&, std::string_view, std::string_view)>& isSites,
    const CAddressMatch& site) {
    CStoreOutcome outcome(store);
    long long removed = 0;
    bool present = false;
    const auto remove = [&isSites, &site](std::string_view key, std::string_view value) {
        return isSites(site, key, value);
    };
    for (const char* form : {".bin", ".txt"}) {
        const std::string path = platform::JoinPath(profile, std::string(name) + form);
        const CDataStorageErase erase = EraseDataStorageEntries(path, valueLength, remove);
        present = present || erase.result != CDataStorageErase::Result::Missing;
        if (erase.result == CDataStorageErase::Result::Left)
            outcome.Leave(path, erase.why);
        removed += erase.removed;
    }
    if (present)
        outcome.Removed(removed);
    return outcome;
}

} // namespace

std::vector<CStoreOutcome> EraseSiteFiles(const CProfileFolders& folders,
                                          const CAddressMatch& site) {
    std::vector<CStoreOutcome> outcomes;
    if (!IsSite(site) || folders.profile.empty())
        return outcomes;
    outcomes.push_back(EraseSiteStorage(folders.profile, site));
    outcomes.push_back(EraseDataStorage(folders.profile, ProfileStore::SiteSecurity,
                                        "SiteSecurityServiceState", HSTS_VALUE_LENGTH,
                                        IsSiteSecurityEntry, site));
    outcomes.push_back(EraseDataStorage(folders.profile, ProfileStore::AlternateServices,
                                        "AlternateServices", DEFAULT_VALUE_LENGTH,
                                        IsSiteServiceEntry, site));
    return outcomes;
}

bool HasSiteStorage(const std::string& profileFolder, const CAddressMatch& site) {
    bool found = false;
    if (IsSite(site) && !profileFolder.empty())
        ForEachSiteFolder(
            profileFolder, site, [&found](const QFileInfo&) { found = true; },
            [](const std::string&) {});
    return found;
}
