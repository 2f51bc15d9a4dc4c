/*
 * Builds Chromium-style profile data on disk for tests: SQLite history databases, bookmarks JSON
 * and a home folder holding several browsers. MakeHomeOfEveryChromium walks a table of user-data
 * folders, calls MakeChromiumHistory and ChromiumBookmarksJson for two profiles in each, and
 * returns what a search of that home should find. MakeChromiumHistory creates the schema first,
 * then fills urls and visits through two prepared statements that are reused for all rows.
 */
#include "ChromiumFixtures.h"

#include <sqlite3.h>

#include "TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <memory>

// One script that sqlite3_exec runs statement by statement. The compiler joins the adjacent
// literals with nothing between them, and many break in mid-word, so a space added or lost at a
// line end can change a name or keyword. MakeChromiumHistory puts rows in meta, urls and visits;
// the other tables it creates stay empty.
const char CHROMIUM_HISTORY_SCHEMA[] =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);\n"
    "CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT,url LONGVARCHAR,title LONGVARCHAR"
    ",visit_count INTEGER DEFAULT 0 NOT NULL,typed_count INTEGER DEFAULT 0 NOT NULL,last_visi"
    "t_time INTEGER NOT NULL,hidden INTEGER DEFAULT 0 NOT NULL);\n"
    "CREATE TABLE visits(id INTEGER PRIMARY KEY AUTOINCREMENT,url INTEGER NOT NULL,visit_time"
    " INTEGER NOT NULL,from_visit INTEGER,external_referrer_url TEXT,transition INTEGER DEFAU"
    "LT 0 NOT NULL,segment_id INTEGER,visit_duration INTEGER DEFAULT 0 NOT NULL,incremented_o"
    "mnibox_typed_score BOOLEAN DEFAULT FALSE NOT NULL,opener_visit INTEGER,originator_cache_"
    "guid TEXT,originator_visit_id INTEGER,originator_from_visit INTEGER,originator_opener_vi"
    "sit INTEGER,is_known_to_sync BOOLEAN DEFAULT FALSE NOT NULL,consider_for_ntp_most_visite"
    "d BOOLEAN DEFAULT FALSE NOT NULL,visited_link_id INTEGER DEFAULT 0 NOT NULL,app_id TEXT)"
    ";\n"
    "CREATE TABLE visit_source(id INTEGER PRIMARY KEY,source INTEGER NOT NULL);\n"
    "CREATE INDEX visits_url_index ON visits (url);\n"
    "CREATE INDEX visits_from_index ON visits (from_visit);\n"
    "CREATE INDEX visits_time_index ON visits (visit_time);\n"
    "CREATE INDEX visits_originator_id_index ON visits (originator_visit_id);\n"
    "CREATE TABLE keyword_search_terms (keyword_id INTEGER NOT NULL,url_id INTEGER NOT NULL,t"
    "erm LONGVARCHAR NOT NULL,normalized_term LONGVARCHAR NOT NULL);\n"
    "CREATE INDEX keyword_search_terms_index1 ON keyword_search_terms (keyword_id, normalized"
    "_term);\n"
    "CREATE INDEX keyword_search_terms_index2 ON keyword_search_terms (url_id);\n"
    "CREATE INDEX keyword_search_terms_index3 ON keyword_search_terms (term);\n"
    "CREATE TABLE downloads (id INTEGER PRIMARY KEY,guid VARCHAR NOT NULL,current_path LONGVA"
    "RCHAR NOT NULL,target_path LONGVARCHAR NOT NULL,start_time INTEGER NOT NULL,received_byt"
    "es INTEGER NOT NULL,total_bytes INTEGER NOT NULL,state INTEGER NOT NULL,danger_type INTE"
    "GER NOT NULL,interrupt_reason INTEGER NOT NULL,hash BLOB NOT NULL,end_time INTEGER NOT N"
    "ULL,opened INTEGER NOT NULL,last_access_time INTEGER NOT NULL,transient INTEGER NOT NULL"
    ",referrer VARCHAR NOT NULL,site_url VARCHAR NOT NULL,embedder_download_data VARCHAR NOT "
    "NULL,tab_url VARCHAR NOT NULL,tab_referrer_url VARCHAR NOT NULL,http_method VARCHAR NOT "
    "NULL,by_ext_id VARCHAR NOT NULL,by_ext_name VARCHAR NOT NULL,by_web_app_id VARCHAR NOT N"
    "ULL,etag VARCHAR NOT NULL,last_modified VARCHAR NOT NULL,mime_type VARCHAR(255) NOT NULL"
    ",original_mime_type VARCHAR(255) NOT NULL);\n"
    "CREATE TABLE downloads_url_chains (id INTEGER NOT NULL,chain_index INTEGER NOT NULL,url "
    "LONGVARCHAR NOT NULL, PRIMARY KEY (id, chain_index) );\n"
    "CREATE TABLE downloads_slices (download_id INTEGER NOT NULL,offset INTEGER NOT NULL,rece"
    "ived_bytes INTEGER NOT NULL,finished INTEGER NOT NULL DEFAULT 0,PRIMARY KEY (download_id"
    ", offset) );\n"
    "CREATE TABLE segments (id INTEGER PRIMARY KEY,name VARCHAR,url_id INTEGER NON NULL);\n"
    "CREATE INDEX segments_name ON segments(name);\n"
    "CREATE INDEX segments_url_id ON segments(url_id);\n"
    "CREATE TABLE segment_usage (id INTEGER PRIMARY KEY,segment_id INTEGER NOT NULL,time_slot"
    " INTEGER NOT NULL,visit_count INTEGER DEFAULT 0 NOT NULL);\n"
    "CREATE INDEX segment_usage_time_slot_segment_id ON segment_usage(time_slot, segment_id);\n"
    "CREATE INDEX segments_usage_seg_id ON segment_usage(segment_id);\n"
    "CREATE TABLE content_annotations(visit_id INTEGER PRIMARY KEY,visibility_score NUMERIC,f"
    "loc_protected_score NUMERIC,categories VARCHAR,page_topics_model_version INTEGER,annotat"
    "ion_flags INTEGER NOT NULL,entities VARCHAR,related_searches VARCHAR,search_normalized_u"
    "rl VARCHAR,search_terms LONGVARCHAR,alternative_title VARCHAR,page_language VARCHAR,pass"
    "word_state INTEGER DEFAULT 0 NOT NULL,has_url_keyed_image BOOLEAN NOT NULL);\n"
    "CREATE TABLE context_annotations(visit_id INTEGER PRIMARY KEY,context_annotation_flags I"
    "NTEGER NOT NULL,duration_since_last_visit INTEGER,page_end_reason INTEGER,total_foregrou"
    "nd_duration INTEGER,browser_type INTEGER DEFAULT 0 NOT NULL,window_id INTEGER DEFAULT -1"
    " NOT NULL,tab_id INTEGER DEFAULT -1 NOT NULL,task_id INTEGER DEFAULT -1 NOT NULL,root_ta"
    "sk_id INTEGER DEFAULT -1 NOT NULL,parent_task_id INTEGER DEFAULT -1 NOT NULL,response_co"
    "de INTEGER DEFAULT 0 NOT NULL);\n"
    "CREATE TABLE clusters(cluster_id INTEGER PRIMARY KEY AUTOINCREMENT,should_show_on_promin"
    "ent_ui_surfaces BOOLEAN NOT NULL,label VARCHAR NOT NULL,raw_label VARCHAR NOT NULL,trigg"
    "erability_calculated BOOLEAN NOT NULL,originator_cache_guid TEXT NOT NULL,originator_clu"
    "ster_id INTEGER NOT NULL);\n"
    "CREATE TABLE clusters_and_visits(cluster_id INTEGER NOT NULL,visit_id INTEGER NOT NULL,s"
    "core NUMERIC DEFAULT 0 NOT NULL,engagement_score NUMERIC DEFAULT 0 NOT NULL,url_for_dedu"
    "ping LONGVARCHAR NOT NULL,normalized_url LONGVARCHAR NOT NULL,url_for_display LONGVARCHA"
    "R NOT NULL,interaction_state INTEGER DEFAULT 0 NOT NULL,PRIMARY KEY(cluster_id,visit_id)"
    ")WITHOUT ROWID;\n"
    "CREATE INDEX clusters_for_visit ON clusters_and_visits(visit_id);\n"
    "CREATE TABLE cluster_keywords(cluster_id INTEGER NOT NULL,keyword VARCHAR NOT NULL,type "
    "INTEGER NOT NULL,score NUMERIC NOT NULL,collections VARCHAR NOT NULL);\n"
    "CREATE INDEX cluster_keywords_cluster_id_index ON cluster_keywords(cluster_id);\n"
    "CREATE TABLE cluster_visit_duplicates(visit_id INTEGER NOT NULL,duplicate_visit_id INTEG"
    "ER NOT NULL,PRIMARY KEY(visit_id,duplicate_visit_id))WITHOUT ROWID;\n"
    "CREATE TABLE visited_links(id INTEGER PRIMARY KEY AUTOINCREMENT,link_url_id INTEGER NOT "
    "NULL,top_level_url LONGVARCHAR NOT NULL,frame_url LONGVARCHAR NOT NULL,visit_count INTEG"
    "ER DEFAULT 0 NOT NULL);\n"
    "CREATE INDEX visited_links_index ON visited_links (link_url_id, top_level_url, frame_url"
    ");\n"
    "CREATE TABLE history_sync_metadata (storage_key INTEGER PRIMARY KEY NOT NULL, value BLOB"
    ");\n"
    "CREATE TABLE journeys (journey_id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL, emoji "
    "TEXT, overview TEXT, short_overview TEXT, creation_time_micros INTEGER NOT NULL);\n"
    "CREATE INDEX journeys_creation_time_idx ON journeys (creation_time_micros);\n"
    "CREATE TABLE journey_history_entries (journey_id TEXT NOT NULL, visit_timestamp_micros I"
    "NTEGER NOT NULL, PRIMARY KEY (journey_id, visit_timestamp_micros)) WITHOUT ROWID;\n"
    "CREATE INDEX journey_history_entries_timestamp_idx ON journey_history_entries (visit_tim"
    "estamp_micros);\n"
    "CREATE TABLE journey_continuation_queries (id INTEGER PRIMARY KEY, journey_id TEXT NOT N"
    "ULL, title TEXT NOT NULL, prompt TEXT NOT NULL);\n"
    "CREATE INDEX journey_continuation_queries_journey_id_idx ON journey_continuation_queries"
    " (journey_id);\n"
    "CREATE TABLE journey_sync_metadata (storage_key TEXT PRIMARY KEY NOT NULL, value BLOB NO"
    "T NULL);\n"
    "CREATE INDEX urls_url_index ON urls (url);\n";

// Chromium counts microseconds from the start of 1601, Unix seconds from 1970; 11644473600 is the
// number of seconds between the two. The shift is added while still in seconds, then scaled:
// 1700000000 becomes 13344473600, then 13344473600000000.
int64_t ChromiumTime(int64_t unixSeconds) {
    return (unixSeconds + INT64_C(11644473600)) * 1000000;
}

namespace {

// sqlite3_close refuses, and leaves the connection open, while a statement is not finalized, so
// the owner of a connection must outlive its Stmt objects.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Gives an empty Stmt when the SQL does not compile, for instance because a table is missing,
// since SQLite then leaves the pointer null. The caller tests for that before binding.
Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return Stmt(stmt);
}

// Runs a statement that returns no rows and tells whether it completed. The result is taken before
// the reset, which readies the statement for new values; without the reset, binding the second row
// would fail with SQLITE_MISUSE.
bool Step(const Stmt& stmt) {
    const bool done = sqlite3_step(stmt.get()) == SQLITE_DONE;
    sqlite3_reset(stmt.get());
    return done;
}

} // namespace

// Creates the database at path, which must not hold these tables already, because the schema's
// plain CREATE statements would fail. No transaction is opened, so each insert commits by itself:
// on false, the file may be left with the rows written up to the failure.
bool MakeChromiumHistory(const std::string& path, const std::vector<CChromiumUrl>& urls) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(path.c_str(), &raw);
    // Owned before the result is looked at, because SQLite usually hands back a handle even when
    // opening fails, and that one needs closing too. Declared before url and visit, it is
    // destroyed after them.
    const std::unique_ptr<sqlite3, DbCloser> db(raw);
    // The chain stops at the first failure, and the schema has to exist before meta is filled.
    // With a TRUNCATE journal, committed rows are in the database file itself, not in a -wal file
    // beside it.
    if (opened != SQLITE_OK ||
        sqlite3_exec(raw, "PRAGMA journal_mode=TRUNCATE;", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(raw, CHROMIUM_HISTORY_SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(raw,
                     "INSERT INTO meta VALUES('version','70'),('last_compatible_version','16'),"
                     "('mmap_status','-1');",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const Stmt url = Prepare(raw, "INSERT INTO urls(url,title,visit_count,typed_count,"
                                  "last_visit_time,hidden) VALUES(?1,?2,?3,0,?4,?5);");
    // Columns not named here take the schema's defaults: from_visit is NULL, for example, so the
    // visits are not linked to one another.
    const Stmt visit =
        Prepare(raw, "INSERT INTO visits(url,visit_time,transition) VALUES(?1,?2,805306368);");
    if (!url || !visit)
        return false;
    for (const CChromiumUrl& row : urls) {
        // SQLITE_TRANSIENT makes SQLite copy the text, and -1 makes it read up to the terminating
        // null character.
        sqlite3_bind_text(url.get(), 1, row.url.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(url.get(), 2, row.title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(url.get(), 3, row.visits);
        sqlite3_bind_int64(url.get(), 4, row.lastVisit);
        sqlite3_bind_int(url.get(), 5, row.hidden ? 1 : 0);
        if (!Step(url))
            return false;
        // Read before any visit is inserted, as those inserts change the connection's last row id,
        // and the visits must point at the urls row.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(raw);
        for (int i = 0; i < row.visits; ++i) {
            sqlite3_bind_int64(visit.get(), 1, id);
            // Visits lie one minute apart and end at lastVisit, so the newest agrees with
            // last_visit_time. With 3 visits, i = 0, 1, 2 subtract 120000000, 60000000 and 0
            // microseconds. With 0 visits the loop is skipped and the urls row stands alone.
            sqlite3_bind_int64(visit.get(), 2,
                               row.lastVisit - (row.visits - 1 - i) * INT64_C(60000000));
            if (!Step(visit))
                return false;
        }
    }
    return true;
}

namespace {

// Returns comma-separated bookmark objects for a children array, or empty text for no urls. id is
// advanced by reference, so that a later call goes on with unused ids. Addresses go into the JSON
// unescaped, so they must not contain quotes, backslashes or control characters.
std::string UrlNodes(const std::vector<std::string>& urls, int& id) {
    std::string nodes;
    for (const std::string& url : urls) {
        // The comma goes before all nodes but the first, as JSON allows none at the end. Adding id
        // to 100000000000 keeps the last group of the guid 12 digits long: id 10 gives
        // 100000000010.
        nodes += std::string(nodes.empty() ? "" : ",") +
                 "{\"date_added\":\"13443589646000000\","
                 "\"guid\":\"00000000-0000-4000-a000-" +
                 std::to_string(100000000000 + id) + "\",\"id\":\"" + std::to_string(id) +
                 "\",\"name\":\"b\",\"type\":\"url\",\"url\":\"" + url + "\"}";
        ++id;
    }
    return nodes;
}

// children is ready JSON text; when it is empty, the result holds a valid empty array. name is not
// escaped.
std::string Folder(const char* name, const std::string& children, int id) {
    return std::string("{\"children\":[") + children + "],\"id\":\"" + std::to_string(id) +
           "\",\"name\":\"" + name + "\",\"type\":\"folder\"}";
}

} // namespace

std::string ChromiumBookmarksJson(const std::vector<std::string>& urls,
                                  const std::vector<std::string>& folderUrls) {
    // Bookmarks are numbered from 10, clear of the folder ids 1 to 4 used below.
    int id = 10;
    const std::string bar = UrlNodes(urls, id);
    // Kept in a statement after bar, so that the numbering has a fixed order: with two urls and
    // one folder url, the bar gets 10 and 11, and Reading gets 12.
    const std::string inner = Folder("Reading", UrlNodes(folderUrls, id), 4);
    return "{\n   \"checksum\": \"00000000000000000000000000000000\",\n   \"roots\": {\n"
           "      \"bookmark_bar\": " +
           Folder("Bookmarks bar", bar, 1) +
           ",\n"
           "      \"other\": " +
           Folder("Other bookmarks", inner, 2) +
           ",\n"
           "      \"synced\": " +
           Folder("Mobile bookmarks", "", 3) +
           "\n   },\n"
           "   \"version\": 1\n}\n";
}

namespace {

struct CUserDataSpec {
    const char* browser;
    const char* folder; // below home, "/" for the separator
};

// A browser may have more than one row, as Chromium and Brave do outside Windows for their Snap
// and Flatpak folders. The order here is also the order of MakeHomeOfEveryChromium's result.
const CUserDataSpec USER_DATA_FOLDERS[] = {
#ifdef _WIN32
    {"Chrome", "AppData/Local/Google/Chrome/User Data"},
    {"Chromium", "AppData/Local/Chromium/User Data"},
    {"Brave", "AppData/Local/BraveSoftware/Brave-Browser/User Data"},
    {"Edge", "AppData/Local/Microsoft/Edge/User Data"},
    {"Vivaldi", "AppData/Local/Vivaldi/User Data"},
    {"Opera", "AppData/Roaming/Opera Software/Opera Stable"},
#else
    {"Chrome", ".config/google-chrome"},
    {"Chromium", ".config/chromium"},
    {"Chromium", "snap/chromium/common/chromium"},
    {"Brave", ".config/BraveSoftware/Brave-Browser"},
    {"Brave", ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
    {"Edge", ".config/microsoft-edge"},
    {"Vivaldi", ".config/vivaldi"},
    {"Opera", ".config/opera"},
#endif
};

} // namespace

std::vector<CFoundProfile> MakeHomeOfEveryChromium(const std::string& home) {
    std::vector<CFoundProfile> found;
    for (size_t i = 0; i < std::size(USER_DATA_FOLDERS); ++i) {
        const CUserDataSpec& spec = USER_DATA_FOLDERS[i];
        std::string folder = home + "/" + spec.folder;
#ifdef _WIN32
        std::replace(folder.begin(), folder.end(), '/', '\\');
#endif
        std::filesystem::create_directories(U8(folder));
        // info_cache maps profile folders to shown names, which must match those pushed into found
        // below. last_used is "Profile 1", so that profile is reported as the default one, not the
        // folder called Default.
        WriteBytes(folder + SEPARATOR + "Local State",
                   R"({"profile": {"info_cache": {"Default": {"name": "Person 1"},
                      "Profile 1": {"name": "Work & play"}}, "last_used": "Profile 1",
                      "profiles_order": ["Default", "Profile 1"]}})");
        for (const char* profile : {"Default", "Profile 1"}) {
            const std::string profileFolder = folder + SEPARATOR + profile;
            std::filesystem::create_directories(U8(profileFolder));
            // The table position keeps hosts apart where a browser has two rows: outside Windows,
            // Chromium's Default folders give Chromium-1-d and Chromium-2-d. An address thus tells
            // which folder it was read from.
            const std::string host = std::string(spec.browser) + "-" + std::to_string(i) + "-" +
                                     (profile[0] == 'D' ? "d" : "p1");
            const std::string address = "https://" + host + ".example/";
            const std::string bookmarked = "https://" + host + ".example/bookmarked";
            const std::string history = profileFolder + SEPARATOR + "History";
            // The second page is one second newer and is also in the bookmarks written next; found
            // carries only the address that is not bookmarked.
            MakeChromiumHistory(history, {{address, "A page", 1, ChromiumTime(1700000000)},
                                          {bookmarked, "Kept", 1, ChromiumTime(1700000001)}});
            WriteBytes(profileFolder + SEPARATOR + "Bookmarks",
                       ChromiumBookmarksJson({bookmarked}));
            found.push_back({spec.browser, profile[0] == 'D' ? "Person 1" : "Work & play", history,
                             profile[0] != 'D', address});
        }
    }
    return found;
}
