/*
 * Builds a Firefox-style history database of made-up places, visits, origins and bookmarks, with
 * its random values drawn from a seed. The entry function claims a new file, a writer fills it
 * inside one transaction, and a failed write removes the file again. Tables come first, then
 * bookmark roots and tag folders, origins, the places one by one with their visits and bookmarks,
 * and the indexes last. One random generator feeds every step in turn, so adding, dropping or
 * reordering a draw changes the rows that follow. Bookmark ids come from a running counter, which
 * is why the fixed folders have to be written before any place.
 */
#include "HistoryDbGenerator.h"

#include "HistoryFixtures.h"

#include "history/Sqlite.h"
#include "platform/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Firefox writes places.sqlite with 32 KB pages. Nothing needs to survive a
// crash half-way, so the journal and the syncs are off while writing; neither
// setting is kept in the file.
constexpr char WRITE_PRAGMAS[] =
    "PRAGMA page_size=32768; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;";

// The parameter numbers are the indexes WritePlace binds by hand, so a change to this list has to
// be made there too.
constexpr char INSERT_PLACE[] =
    "INSERT INTO moz_places (id, url, title, rev_host, visit_count, hidden, typed, frecency,"
    " last_visit_date, guid, foreign_count, url_hash, description, site_name, origin_id)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15);";
constexpr char INSERT_VISIT[] =
    "INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, visit_type, session)"
    " VALUES (0, ?1, ?2, 1, 0);";
constexpr char INSERT_ORIGIN[] =
    "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (?1, 'https://', ?2, ?3);";
// OR IGNORE makes a row that breaks a uniqueness rule a silent no-op, which StepOnce still counts
// as success.
constexpr char INSERT_INPUT[] =
    "INSERT OR IGNORE INTO moz_inputhistory (place_id, input, use_count) VALUES (?1, ?2, 1);";
// A place keeps at most this many of its visits as rows, as Firefox's
// expiration leaves them.
constexpr int MAX_VISIT_ROWS = 3;
constexpr char INSERT_BOOKMARK[] =
    "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, dateAdded,"
    " lastModified, guid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9);";

// Bookmark item types.
constexpr int TYPE_BOOKMARK = 1;
constexpr int TYPE_FOLDER = 2;
constexpr int TYPE_SEPARATOR = 3;

// The bookmark roots every profile has.
struct CRoot {
    int parent;
    const char* guid;
    const char* title;
};
// The order is part of the data: WriteRoots numbers these rows from 1, so the first entry gets id
// 1 and is the parent the others name. MENU, TOOLBAR, TAGS and UNFILED below are the positions of
// their entries, counted from 1, and must move with them.
constexpr CRoot ROOTS[] = {{0, "root________", ""},        {1, "menu________", "menu"},
                           {1, "toolbar_____", "toolbar"}, {1, "tags________", "tags"},
                           {1, "unfiled_____", "unfiled"}, {1, "mobile______", "mobile"}};
constexpr int MENU = 2;
constexpr int TOOLBAR = 3;
constexpr int TAGS = 4;
constexpr int UNFILED = 5;
// UNFILED stands twice so that half of the bookmarks land there and a quarter in each of the other
// two.
constexpr int BOOKMARK_PARENTS[] = {MENU, TOOLBAR, UNFILED, UNFILED};
constexpr const char* TAG_NAMES[] = {"work", "recettes", "à lire", "読む", "🎵 music"};
// The ids follow from the writing order: six roots take 1 to 6, so the five tag folders take 7 to
// 11 and the first id after the fixed folders is 12. A new root or tag name shifts these by
// itself.
constexpr int FIRST_TAG_FOLDER = static_cast<int>(std::size(ROOTS)) + 1;
constexpr int FIRST_BOOKMARK = FIRST_TAG_FOLDER + static_cast<int>(std::size(TAG_NAMES));

// Visits span three years up to 1 June 2025, in microseconds as Firefox keeps them.
constexpr int64_t MICROS_PER_SECOND = 1000000;
constexpr int64_t DAY = 86400 * MICROS_PER_SECOND;
constexpr int64_t HISTORY_END = 1748736000 * MICROS_PER_SECOND;
constexpr int64_t HISTORY_SPAN = 3 * 365 * DAY;

// Does not depend on the number of rows: even a database without places gets the origins of this
// many generated host names.
constexpr int HOST_COUNT = 20000;

constexpr const char* WORDS[] = {
    "news",    "home",    "search",    "weather", "login",    "docs",     "video",   "blog",
    "forum",   "notes",   "release",   "shop",    "cart",     "issues",   "profile", "settings",
    "maps",    "mail",    "wiki",      "recipe",  "travel",   "music",    "review",  "guide",
    "support", "api",     "reference", "linux",   "debian",   "python",   "sports",  "results",
    "price",   "compare", "account",   "help",    "download", "tutorial", "index",   "the",
    "and",     "of",      "for",       "how",     "to",       "2024",     "best",    "new"};
// Accented Latin, other scripts and emoji, some of several code points.
constexpr const char* UNICODE_WORDS[] = {"café",     "résumé",
                                         "Zürich",   "naïve",
                                         "Łódź",     "smörgåsbord",
                                         "Ærø",      "crème",
                                         "Straße",   "東京",
                                         "天気予報", "ニュース",
                                         "新闻",     "검색",
                                         "Новости",  "أخبار",
                                         "🚀",        "😀",
                                         "🎉",        "👍🏽",
                                         "🇫🇷",       "👨‍👩‍👧"};
constexpr const char* TITLE_SEPARATORS[] = {" - ", " | ", " — ", ": ", " · "};
constexpr const char* SYLLABLES[] = {"ka",  "lo",  "mi",  "ne",  "ro",  "ta",  "vi",  "zu",  "bel",
                                     "cor", "dan", "fen", "gri", "hal", "jor", "kin", "lum", "mar",
                                     "nor", "pel", "qua", "ris", "sol", "tur", "val", "wex"};
constexpr const char* TLDS[] = {"com", "com", "org", "net", "de", "fr", "co.uk", "io", "jp"};
constexpr const char* SUBDOMAINS[] = {"www.",  "www.",  "",    "m.",  "docs.",
                                      "mail.", "news.", "en.", "de.", "shop."};
constexpr const char* ABOUT_PAGES[] = {
    "about:preferences", "about:config",    "about:newtab",  "about:addons",
    "about:home",        "about:downloads", "about:support", "about:preferences#privacy"};
constexpr const char* PLACE_QUERIES[] = {
    "place:sort=8&maxResults=10", "place:type=6&sort=14&maxResults=10", "place:parent=toolbar_____",
    "place:transition=7&sort=4", "place:sort=14&type=6&maxResults=10&excludeQueries=1"};
constexpr char BASE64URL[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char HEX[] = "0123456789ABCDEF";

// SplitMix64: the same numbers for a seed on every platform, unlike the
// standard distributions.
class CRandom {
public:
    explicit CRandom(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, n); n > 0.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(((Next() >> 32) * n) >> 32); }
    // An empty or negative range gives 0 without drawing a number. MakeVisits relies on this when
    // a place is created exactly at HISTORY_END and no time is left after it.
    int64_t Below64(int64_t n) { return n > 0 ? static_cast<int64_t>(Next() % uint64_t(n)) : 0; }
    // Both ends are included, and low must not exceed high: Between(2, 4) gives 2, 3 or 4.
    uint32_t Between(uint32_t low, uint32_t high) { return low + Below(high - low + 1); }
    bool PerMille(uint32_t chance) { return Below(1000) < chance; }
    // In [0, n), small values far more often than large ones.
    uint32_t Skewed(uint32_t n) { return Below(Below(n) + 1); }
    template <class T, size_t N> const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<uint32_t>(N))];
    }

private:
    uint64_t m_state;
};

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Messages from sqlite3_exec are allocated by SQLite and have to go back through sqlite3_free, not
// free or delete.
struct CSqliteFree {
    void operator()(char* text) const { sqlite3_free(text); }
};

// Claims the name: fails when anything is there already, a link included.
bool CreateNewFile(const std::string& path) {
    // When fopen fails the pointer is null and no fclose runs, so errno still holds the reason for
    // GenerateHistoryDb to report.
    const std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(path.c_str(), "wx"));
    return file != nullptr;
}

// Firefox's schema in two halves: its tables, and its indexes, which are
// built once the rows are in, far faster than kept up to date row by row.
void SplitSchema(std::string& tables, std::string& indexes) {
    // Cuts the text after each semicolon, so no statement may hold one inside a literal or trigger
    // body, and the text has to end with one.
    const std::string schema = FIREFOX_PLACES_SCHEMA;
    size_t start = 0;
    while (start < schema.size()) {
        const size_t end = schema.find(';', start);
        const std::string statement = schema.substr(start, end - start + 1);
        (statement.find("CREATE INDEX") != std::string::npos ||
                 statement.find("CREATE UNIQUE INDEX") != std::string::npos
             ? indexes
             : tables) += statement;
        start = end + 1;
    }
}

// Leaves error alone on success. On failure it prefers the message of sqlite3_exec and falls back
// to the generic text for the code when there is none.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* raw = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &raw);
    const std::unique_ptr<char, CSqliteFree> message(raw);
    if (rc == SQLITE_OK)
        return true;
    error = message ? message.get() : sqlite3_errstr(rc);
    return false;
}

// Shortens text to at most bytes bytes without splitting a character.
void CutUtf8(std::string& text, size_t bytes) {
    text.resize(platform::Utf8Prefix(text, bytes).size());
}

void AppendNumber(std::string& text, uint32_t value) {
    // The largest uint32_t, 4294967295, has ten digits, so sixteen bytes hold any value and its
    // terminator.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%u", value);
    text.append(digits, static_cast<size_t>(length));
}

// untilBytes is the length the whole text should reach, not the number of characters to add. A
// text already that long is left as it is.
void AppendBase64(CRandom& rng, std::string& text, size_t untilBytes) {
    while (text.size() < untilBytes)
        text += BASE64URL[rng.Below(64)];
}

void AppendPercentEncoded(std::string& text, const char* word) {
    for (const char* p = word; *p; ++p) {
        // Without the unsigned cast a byte above 0x7F could be negative, and the shifted value
        // would index outside HEX. As an example, "é" is the bytes C3 A9 and becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(*p);
        text += '%';
        text += HEX[byte >> 4];
        text += HEX[byte & 0xF];
    }
}

// Most addresses are 30 to 120 bytes; a tail runs to a few kilobytes.
size_t UrlLength(CRandom& rng) {
    // Of 1000 rolls, 900 give 30 to 120 bytes, where the sum of two draws favours the middle. The
    // next 85 give 121 to 600 and the last 15 give 601 to 4100, both leaning towards their short
    // end.
    const uint32_t roll = rng.Below(1000);
    if (roll < 900)
        return 30 + rng.Below(46) + rng.Below(46);
    if (roll < 985)
        return 121 + rng.Skewed(480);
    return 601 + rng.Skewed(3500);
}

void AppendPathSegment(CRandom& rng, std::string& url) {
    // Out of 100 segments about 3 are raw UTF-8, 5 percent-encoded, 12 numbers and 80 plain words,
    // two in five of those joined to a second word.
    const uint32_t kind = rng.Below(100);
    if (kind < 3) {
        url += rng.Pick(UNICODE_WORDS); // raw UTF-8, as some pages link it
    } else if (kind < 8) {
        AppendPercentEncoded(url, rng.Pick(UNICODE_WORDS));
    } else if (kind < 20) {
        AppendNumber(url, rng.Below(10000000));
    } else {
        url += rng.Pick(WORDS);
        if (rng.PerMille(400)) {
            url += '-';
            url += rng.Pick(WORDS);
        }
    }
    // Each segment ends in a separator and so always lengthens the address, which is what ends the
    // loop in MakeWebUrl.
    url += rng.PerMille(700) ? '/' : '-';
}

// Long addresses are mostly long queries: tracking parameters and tokens.
void AppendQuery(CRandom& rng, std::string& url, size_t length) {
    url += "?utm_source=";
    url += rng.Pick(WORDS);
    url += "&utm_medium=";
    url += rng.Pick(WORDS);
    url += "&token=";
    // The token fills the address up to length. If the parameters before it already reach that
    // far, it stays empty and MakeWebUrl cuts off the excess.
    AppendBase64(rng, url, length);
}

void MakeWebUrl(CRandom& rng, const std::string& host, size_t length, std::string& url) {
    // The second roll is made only when the first fails, so ftp comes to 0.3% of the remaining
    // 90%, about 0.27% of web addresses.
    url = rng.PerMille(100) ? "http://" : rng.PerMille(3) ? "ftp://" : "https://";
    url += host;
    url += '/';
    const size_t prefix = url.size();
    // The path grows to 160 bytes at most before the query takes over. A length of 100 is all
    // path, overshot and then cut, while one of 2000 gets a path of a little over 160 bytes and a
    // token for the rest.
    while (url.size() < std::min<size_t>(length, 160))
        AppendPathSegment(rng, url);
    if (url.size() < length)
        AppendQuery(rng, url, length);
    CutUtf8(url, std::max(length, prefix));
}

void MakeOtherUrl(CRandom& rng, size_t length, std::string& url) {
    // The four kinds are equally likely. The first two come from short fixed lists, so the same
    // address turns up in many rows, and length matters only for the data address.
    switch (rng.Below(4)) {
    case 0:
        url = rng.Pick(PLACE_QUERIES);
        break;
    case 1:
        url = rng.Pick(ABOUT_PAGES);
        break;
    case 2:
        url = "file:///home/user/";
        url += rng.PerMille(300) ? rng.Pick(UNICODE_WORDS) : rng.Pick(WORDS);
        url += rng.PerMille(500) ? ".pdf" : ".html";
        break;
    default:
        url = "data:text/plain;base64,";
        AppendBase64(rng, url, length);
        break;
    }
}

// Leaves title empty and returns false for a NULL title.
bool MakeTitle(CRandom& rng, std::string& title) {
    title.clear();
    // NULL and empty titles are separate cases: 4% are NULL, and 3% of the others are present but
    // empty. WritePlace tells them apart by the return value.
    if (rng.PerMille(40))
        return false;
    if (rng.PerMille(30))
        return true;
    // Gives 3 to 150 bytes: 3 to 60 from the first draw plus 0 to 90 from the second.
    const size_t length = rng.Between(3, 60) + rng.Below(91);
    while (title.size() < length) {
        if (!title.empty())
            title += rng.PerMille(150) ? rng.Pick(TITLE_SEPARATORS) : " ";
        title += rng.PerMille(80) ? rng.Pick(UNICODE_WORDS) : rng.Pick(WORDS);
    }
    CutUtf8(title, length);
    return true;
}

void MakeSentence(CRandom& rng, std::string& text) {
    text.clear();
    const size_t length = rng.Between(40, 200);
    while (text.size() < length) {
        text += rng.PerMille(50) ? rng.Pick(UNICODE_WORDS) : rng.Pick(WORDS);
        text += ' ';
    }
    CutUtf8(text, length);
}

// Half the places were visited once; a few, thousands of times.
int VisitCount(CRandom& rng) {
    if (rng.PerMille(550))
        return 1;
    // Each nested draw lowers the limit of the next, which piles the results up near the bottom.
    // The innermost gives at most 1499, so every limit is at most 1500 and the count lies between
    // 2 and 1501.
    return 2 + static_cast<int>(rng.Skewed(rng.Skewed(rng.Skewed(1500) + 1) + 1));
}

// Twelve characters of Firefox's alphabet; the first five are the id, so
// that no two are alike.
void MakeGuid(CRandom& rng, uint32_t id, std::string& guid) {
    // The id goes in as five 6-bit digits, lowest first, so ids stay distinct below 2^30. Id 65 is
    // 1 + 1 * 64 and starts with "BBAAA"; seven random characters follow.
    guid.assign(12, 'A');
    for (int i = 0; i < 5; ++i)
        guid[i] = BASE64URL[(id >> (6 * i)) & 63];
    for (int i = 5; i < 12; ++i)
        guid[i] = BASE64URL[rng.Below(64)];
}

// FNV-1a cut to 48 bits, about the size of Firefox's own url_hash values.
int64_t UrlHash(const std::string& url) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : url)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    // Keeping 48 bits also keeps the result positive once it is a signed 64-bit integer.
    return static_cast<int64_t>(hash & 0xFFFFFFFFFFFFULL);
}

// Names are drawn independently, so the list can hold the same one more than once. WriteOrigins
// gives such hosts a shared id.
std::vector<std::string> MakeHosts(CRandom& rng) {
    std::vector<std::string> hosts(HOST_COUNT);
    for (auto& host : hosts) {
        host = rng.Pick(SUBDOMAINS);
        const uint32_t syllables = rng.Between(2, 4);
        for (uint32_t i = 0; i < syllables; ++i)
            host += rng.Pick(SYLLABLES);
        host += '.';
        host += rng.Pick(TLDS);
    }
    return hosts;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the text has to stay
// alive and unchanged until the statement has been stepped.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text, bool present = true) {
    if (present)
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(stmt, index);
}

void BindInt(sqlite3_stmt* stmt, int index, int64_t value, bool present = true) {
    if (present)
        sqlite3_bind_int64(stmt, index, value);
    else
        sqlite3_bind_null(stmt, index);
}

// Runs a bound statement and makes it ready for the next row.
bool StepOnce(sqlite3_stmt* stmt) {
    // An INSERT returns no rows, so SQLITE_DONE is its only success. The reset keeps the bound
    // values, which is why optional columns are bound to NULL explicitly: otherwise they would
    // repeat the previous row's value.
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// One place's fields. Kept from row to row, so that once the buffers have
// grown a row costs no allocation.
struct CPlace {
    std::string url;
    std::string title;
    // Not cleared for a non-web address, where it still holds an earlier row's host. WritePlace
    // therefore binds it only when host is not negative; description and siteName depend on their
    // flags in the same way.
    std::string revHost;
    std::string guid;
    std::string description;
    std::string siteName;
    int host = -1; // index into the hosts; -1 for a non-web address
    bool hasTitle = false;
    bool hasDescription = false;
    bool hasSiteName = false;
    // When false, last_visit_date is written as NULL, although lastVisit is still filled in.
    bool visited = false;
    int64_t lastVisit = 0;
    int visits = 0;
    int hidden = 0;
    int typed = 0;
    // The number of bookmark rows that will point at this place: 0, 1, or 2 when it is tagged as
    // well.
    int foreignCount = 0;
};

// Writes the tables, rows and indexes of one database, in one transaction.
class CHistoryWriter {
public:
    CHistoryWriter(sqlite3* db, int rows, unsigned seed)
        : m_db(db), m_rows(rows), m_rng(seed), m_hosts(MakeHosts(m_rng)) {}
    bool Write(std::string& error);
    const CGeneratedHistory& Summary() const { return m_summary; }

private:
    bool Fail(std::string& error) const;
    bool WriteRoots();
    bool WriteOrigins();
    bool WritePlace(int id);
    bool WriteVisits(int id);
    bool WriteBookmarks(int placeId, bool tagged);
    bool WriteBookmark(int type, int64_t fk, int parent, const std::string* title);
    void MakePlace(int id);
    void MakeUrl();
    void MakeVisits(int id);
    void Count(bool bookmarked);

    // Borrowed from the caller, and has to outlive the writer and its statements.
    sqlite3* m_db;
    int m_rows;
    // Must stay declared before m_hosts: members are initialised in declaration order, and
    // MakeHosts draws from it in the constructor.
    CRandom m_rng;
    std::vector<std::string> m_hosts;
    CSqliteStmt m_insertPlace;
    CSqliteStmt m_insertBookmark;
    CSqliteStmt m_insertVisit;
    CSqliteStmt m_insertOrigin;
    CSqliteStmt m_insertInput;
    std::vector<int> m_originIds; // of each host
    CPlace m_place;
    std::string m_bookmarkGuid;
    // WriteBookmark takes this id and advances it. Callers that need a generated guid derive it
    // from the same value beforehand.
    int m_nextBookmark = 1;
    // The next free position in each folder, indexed by folder id. The fixed folders end at id 11,
    // and index 0 serves the top root, whose parent is 0.
    int m_positions[FIRST_BOOKMARK] = {};
    CGeneratedHistory m_summary;
};

// Reads the last error of the connection, so it has to run before any other call on that
// connection replaces it.
bool CHistoryWriter::Fail(std::string& error) const {
    error = sqlite3_errmsg(m_db);
    return false;
}

bool CHistoryWriter::Write(std::string& error) {
    std::string tables;
    std::string indexes;
    SplitSchema(tables, indexes);
    // The order matters: the page size can be chosen freely only while the database is still
    // empty, SQLite refuses to change the journal mode or the sync setting inside a transaction,
    // and the statements below cannot be prepared until their tables exist.
    if (!Exec(m_db, WRITE_PRAGMAS, error) || !Exec(m_db, tables.c_str(), error) ||
        !Exec(m_db, "BEGIN;", error))
        return false;
    if (m_insertPlace.Prepare(m_db, INSERT_PLACE, -1) != SQLITE_OK ||
        m_insertBookmark.Prepare(m_db, INSERT_BOOKMARK, -1) != SQLITE_OK ||
        m_insertVisit.Prepare(m_db, INSERT_VISIT, -1) != SQLITE_OK ||
        m_insertOrigin.Prepare(m_db, INSERT_ORIGIN, -1) != SQLITE_OK ||
        m_insertInput.Prepare(m_db, INSERT_INPUT, -1) != SQLITE_OK || !WriteRoots() ||
        !WriteOrigins())
        return Fail(error);
    for (int id = 1; id <= m_rows; ++id) {
        if (!WritePlace(id))
            return Fail(error);
    }
    // A failure anywhere in Write returns with the transaction still open. Nothing is rolled back
    // here, as the caller throws the whole file away.
    return Exec(m_db, indexes.c_str(), error) && Exec(m_db, "COMMIT;", error);
}

// One origin for each host name, which the places' origin_id names; a name
// made twice is one origin.
bool CHistoryWriter::WriteOrigins() {
    std::map<std::string, int> ids;
    m_originIds.resize(m_hosts.size());
    for (size_t host = 0; host < m_hosts.size(); ++host) {
        // The candidate id is one more than the names known so far, and emplace ignores it for a
        // known name, so ids have no gaps. Hosts a, b, a get 1, 2, 1 and make two rows.
        const auto [known, added] = ids.emplace(m_hosts[host], static_cast<int>(ids.size()) + 1);
        m_originIds[host] = known->second;
        if (!added)
            continue;
        sqlite3_stmt* stmt = m_insertOrigin.get();
        BindInt(stmt, 1, known->second);
        BindText(stmt, 2, m_hosts[host]);
        BindInt(stmt, 3, m_rng.Below(10000));
        if (!StepOnce(stmt))
            return false;
    }
    return true;
}

// The place's last visits, the newest at its last visit date, and what was
// typed to reach it for some.
bool CHistoryWriter::WriteVisits(int id) {
    // visit_count keeps the full figure while the rows are capped: a place with 1500 visits gets
    // three rows and an unvisited one gets none.
    const int rows = std::min(m_place.visits, MAX_VISIT_ROWS);
    for (int i = 0; i < rows; ++i) {
        sqlite3_stmt* stmt = m_insertVisit.get();
        BindInt(stmt, 1, id);
        // With i = 0 the offset vanishes, so the first row matches last_visit_date exactly. The
        // second lies up to one day earlier and the third up to two, each drawn separately, so
        // those two can be in either order.
        BindInt(stmt, 2, m_place.lastVisit - i * m_rng.Below64(DAY));
        if (!StepOnce(stmt))
            return false;
    }
    if (m_place.typed && m_place.host >= 0) {
        sqlite3_stmt* stmt = m_insertInput.get();
        BindInt(stmt, 1, id);
        BindText(stmt, 2, m_hosts[m_place.host].substr(0, 4));
        if (!StepOnce(stmt))
            return false;
    }
    return true;
}

// Has to be the first to write bookmarks, because the folder constants assume ids counted from 1.
// No place has been made yet, so m_place is unvisited and these folders are dated to the start of
// the span.
bool CHistoryWriter::WriteRoots() {
    for (const CRoot& root : ROOTS) {
        m_bookmarkGuid = root.guid;
        const std::string title = root.title;
        if (!WriteBookmark(TYPE_FOLDER, -1, root.parent, &title))
            return false;
    }
    for (const char* name : TAG_NAMES) {
        const std::string title = name;
        MakeGuid(m_rng, static_cast<uint32_t>(m_nextBookmark), m_bookmarkGuid);
        if (!WriteBookmark(TYPE_FOLDER, -1, TAGS, &title))
            return false;
    }
    return true;
}

bool CHistoryWriter::WritePlace(int id) {
    // About 1% of places are bookmarked, a tenth of those tagged as well.
    const bool bookmarked = m_rng.PerMille(10);
    const bool tagged = bookmarked && m_rng.PerMille(100);
    MakePlace(id);
    // Set after MakePlace, which leaves this field alone, and before the insert, although the
    // bookmark rows it counts are written only afterwards.
    m_place.foreignCount = bookmarked ? (tagged ? 2 : 1) : 0;
    const CPlace& p = m_place;
    sqlite3_stmt* stmt = m_insertPlace.get();
    BindInt(stmt, 1, id);
    BindText(stmt, 2, p.url);
    BindText(stmt, 3, p.title, p.hasTitle);
    BindText(stmt, 4, p.revHost, p.host >= 0);
    BindInt(stmt, 5, p.visits);
    BindInt(stmt, 6, p.hidden);
    BindInt(stmt, 7, p.typed);
    // A visible place with 5 visits that was typed scores 500 + 2000 plus 0 to 99, so 2500 to
    // 2599. Hidden places score 0 and skip the draw.
    BindInt(stmt, 8, p.hidden ? 0 : int64_t(p.visits) * 100 + p.typed * 2000 + m_rng.Below(100));
    BindInt(stmt, 9, p.lastVisit, p.visited);
    BindText(stmt, 10, p.guid);
    BindInt(stmt, 11, p.foreignCount);
    BindInt(stmt, 12, UrlHash(p.url));
    BindText(stmt, 13, p.description, p.hasDescription);
    BindText(stmt, 14, p.siteName, p.hasSiteName);
    // The host is tested before the lookup as well as for the NULL, because -1 must not be used as
    // an index.
    BindInt(stmt, 15, p.host >= 0 ? m_originIds[p.host] : 0, p.host >= 0);
    if (!StepOnce(stmt) || !WriteVisits(id))
        return false;
    Count(bookmarked);
    return !bookmarked || WriteBookmarks(id, tagged);
}

void CHistoryWriter::Count(bool bookmarked) {
    ++m_summary.places;
    m_summary.bookmarked += bookmarked;
    m_summary.nullDates += !m_place.visited;
    // Every place falls into exactly one of bookmarked, nonWeb and historyRows, so these add up to
    // places. nullDates cuts across them: a bookmarked place that was never visited counts in
    // places, bookmarked and nullDates.
    if (bookmarked)
        return;
    m_summary.nonWeb += m_place.host < 0;
    m_summary.historyRows += m_place.host >= 0;
}

bool CHistoryWriter::WriteBookmarks(int placeId, bool tagged) {
    const int parent = m_rng.Pick(BOOKMARK_PARENTS);
    // Menus have the odd separator between bookmarks.
    if (parent == MENU && m_rng.PerMille(50)) {
        MakeGuid(m_rng, static_cast<uint32_t>(m_nextBookmark), m_bookmarkGuid);
        if (!WriteBookmark(TYPE_SEPARATOR, -1, parent, nullptr))
            return false;
    }
    // A separator written just before has used up an id, so the guid is made afresh from the
    // current counter. The tag entry below needs its own for the same reason.
    MakeGuid(m_rng, static_cast<uint32_t>(m_nextBookmark), m_bookmarkGuid);
    if (!WriteBookmark(TYPE_BOOKMARK, placeId, parent, m_place.hasTitle ? &m_place.title : nullptr))
        return false;
    if (!tagged)
        return true;
    // Tagging adds a second, untitled bookmark row for the same place, with one of the tag folders
    // 7 to 11 as its parent.
    const int tagFolder = FIRST_TAG_FOLDER + static_cast<int>(m_rng.Below(std::size(TAG_NAMES)));
    MakeGuid(m_rng, static_cast<uint32_t>(m_nextBookmark), m_bookmarkGuid);
    return WriteBookmark(TYPE_BOOKMARK, placeId, tagFolder, nullptr);
}

// fk -1 writes NULL, as folders and separators have.
bool CHistoryWriter::WriteBookmark(int type, int64_t fk, int parent, const std::string* title) {
    // Bookmarks and separators take the date of the current place's last visit. Without a visit,
    // the start of the span stands in.
    const int64_t added = m_place.visited ? m_place.lastVisit : HISTORY_END - HISTORY_SPAN;
    // The test keeps the index inside m_positions, which covers only the fixed folders.
    const int position = parent < FIRST_BOOKMARK ? m_positions[parent]++ : 0;
    sqlite3_stmt* stmt = m_insertBookmark.get();
    BindInt(stmt, 1, m_nextBookmark++);
    BindInt(stmt, 2, type);
    BindInt(stmt, 3, fk, fk >= 0);
    BindInt(stmt, 4, parent);
    BindInt(stmt, 5, position);
    if (title)
        BindText(stmt, 6, *title);
    else
        sqlite3_bind_null(stmt, 6);
    BindInt(stmt, 7, added);
    BindInt(stmt, 8, added);
    BindText(stmt, 9, m_bookmarkGuid);
    return StepOnce(stmt);
}

void CHistoryWriter::MakePlace(int id) {
    // Comes first because it sets host, which the site name below depends on.
    MakeUrl();
    m_place.hasTitle = MakeTitle(m_rng, m_place.title);
    MakeGuid(m_rng, static_cast<uint32_t>(id), m_place.guid);
    MakeVisits(id);
    m_place.hidden = m_rng.PerMille(30);
    m_place.typed = m_rng.PerMille(50);
    m_place.hasDescription = m_rng.PerMille(50);
    if (m_place.hasDescription)
        MakeSentence(m_rng, m_place.description);
    m_place.hasSiteName = m_place.host >= 0 && m_rng.PerMille(30);
    if (m_place.hasSiteName)
        m_place.siteName = m_rng.Pick(WORDS);
}

void CHistoryWriter::MakeUrl() {
    CPlace& p = m_place;
    const size_t length = UrlLength(m_rng);
    if (m_rng.PerMille(15)) {
        p.host = -1;
        MakeOtherUrl(m_rng, length, p.url);
        return;
    }
    // Some hosts are visited far more than others.
    p.host = static_cast<int>(m_rng.Skewed(HOST_COUNT));
    const std::string& host = m_hosts[p.host];
    MakeWebUrl(m_rng, host, length, p.url);
    p.revHost.assign(host.rbegin(), host.rend());
    p.revHost += '.';
}

// Places appear in id order over the span; many are visited again later.
void CHistoryWriter::MakeVisits(int id) {
    CPlace& p = m_place;
    p.visited = !m_rng.PerMille(20);
    p.visits = p.visited ? VisitCount(m_rng) : 0;
    // Dividing before multiplying keeps the value in range: HISTORY_SPAN * id would overflow 64
    // bits from an id of about 97,500. With 1095 rows the step is one day, so id 1 falls a day
    // after the start and id 1095 on HISTORY_END.
    const int64_t created = HISTORY_END - HISTORY_SPAN + HISTORY_SPAN / std::max(m_rows, 1) * id;
    const int64_t later =
        m_rng.PerMille(400) ? m_rng.Below64(HISTORY_END - created) : m_rng.Below64(DAY);
    // A place created in the last day of the span could otherwise get a visit after its end.
    p.lastVisit = std::min(created + later, HISTORY_END);
}

bool WriteHistoryDb(const std::string& path, int rows, unsigned seed, CGeneratedHistory& summary,
                    std::string& error) {
    CSqliteDb db;
    // Opened without SQLITE_OPEN_CREATE, so the file has to exist already. The empty one left by
    // CreateNewFile counts as a new database.
    if (db.Open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK) {
        // SQLite may hand back no connection at all, for instance when memory runs out, and then
        // there is none to ask for a message.
        error = db.get() ? sqlite3_errmsg(db.get()) : "cannot open the database";
        return false;
    }
    // Declared after db, so the writer and its prepared statements are destroyed before the
    // connection object.
    CHistoryWriter writer(db.get(), rows, seed);
    if (!writer.Write(error))
        return false;
    summary = writer.Summary();
    return true;
}

} // namespace

// Returns 1 on success and 0 on failure. Both pointers may be null; summary is written only on
// success and error only on failure.
int GenerateHistoryDb(const std::string& path, int rows, unsigned seed, CGeneratedHistory* summary,
                      std::string* error) {
    std::string ignored;
    std::string& message = error ? *error : ignored;
    if (rows < 0) {
        message = "the number of rows is negative";
        return 0;
    }
    // A name already in use ends the call here, so the removal further down can only hit a
    // database file this call created.
    if (!CreateNewFile(path)) {
        message = std::strerror(errno);
        return 0;
    }
    CGeneratedHistory written;
    if (!WriteHistoryDb(path, rows, seed, written, message)) {
        // The error_code overload does not throw, so a failed removal neither escapes nor replaces
        // the message of the original failure.
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
        return 0;
    }
    if (summary)
        *summary = written;
    return 1;
}
