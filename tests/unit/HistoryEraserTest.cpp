#include "history/HistoryEraser.h"
#include "TestDb.h"

#include "history/SiteHost.h"
#include "history/Sqlite.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <thread>

namespace {

// A profile's history: places 1, 2 and 3 share the origin a.example, 4 is
// the only place of b.example, 3 is bookmarked and 5 has a keyword; 6 is no
// web address. Every table that refers to a place has rows of kept and of
// erasable places.
const char PROFILE_SQL[] =
    "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (1, 'https://', 'a.example', 1),"
    " (2, 'https://', 'b.example', 1), (3, 'https://', 'c.example', 1);"
    "INSERT INTO moz_places (id, url, title, rev_host, origin_id, foreign_count, guid) VALUES"
    " (1, 'https://a.example/one', 'A one', 'elpmaxe.a.', 1, 0, 'g1'),"
    " (2, 'http://a.example/two', 'A two', 'elpmaxe.a.', 1, 0, 'g2'),"
    " (3, 'https://a.example/kept', 'A kept', 'elpmaxe.a.', 1, 1, 'g3'),"
    " (4, 'https://b.example/', 'B', 'elpmaxe.b.', 2, 0, 'g4'),"
    " (5, 'https://c.example/key', 'C key', 'elpmaxe.c.', 3, 1, 'g5'),"
    " (6, 'place:sort=8', NULL, NULL, NULL, 0, 'g6');"
    "INSERT INTO moz_historyvisits (id, place_id, visit_date) VALUES (11, 1, 1), (12, 1, 2),"
    " (21, 2, 3), (31, 3, 4), (41, 4, 5), (42, 4, 6), (51, 5, 7);"
    "INSERT INTO moz_historyvisits_extra (visit_id, sync_json) VALUES (11, '{}'), (31, '{}');"
    "INSERT INTO moz_inputhistory (place_id, input) VALUES (1, 'a.ex'), (3, 'kep');"
    "INSERT INTO moz_anno_attributes (id, name) VALUES (1, 'note');"
    "INSERT INTO moz_annos (id, place_id, anno_attribute_id) VALUES (1, 1, 1), (3, 3, 1);"
    "INSERT INTO moz_places_metadata_search_queries (id, terms) VALUES (1, 'erased terms'),"
    " (2, 'kept terms'), (3, 'used by b');"
    "INSERT INTO moz_places_metadata (id, place_id, referrer_place_id, search_query_id) VALUES"
    " (1, 1, NULL, 1), (3, 3, 4, 2), (4, 4, NULL, 3);"
    "INSERT INTO moz_places_extra (place_id, sync_json) VALUES (1, '{}'), (3, '{}');"
    "INSERT INTO moz_newtab_shortcuts_interaction (id, place_id, event_type, timestamp_s,"
    " pinned, tile_position) VALUES (1, 4, 0, 0, 0, 0), (3, 3, 0, 0, 0, 0);"
    "INSERT INTO moz_bookmarks (id, type, fk, parent) VALUES (1, 2, NULL, 0), (2, 1, 3, 1),"
    " (3, 1, 0, 1);"
    "INSERT INTO moz_keywords (id, keyword, place_id) VALUES (1, 'c', 5);";

// Pages 1, 3 and 4 have icons: icon 1 is page 1's alone, icon 2 is shared by
// pages 1 and 3, icons 3 and 4 are the sites' own (root) icons.
const char ICONS_SQL[] =
    "INSERT INTO moz_pages_w_icons (id, page_url, page_url_hash) VALUES"
    " (1, 'https://a.example/one', 1), (3, 'https://a.example/kept', 3),"
    " (4, 'https://b.example/', 4);"
    "INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash, root) VALUES"
    " (1, 'https://a.example/one.png', 1, 0), (2, 'https://a.example/shared.png', 2, 0),"
    " (3, 'https://b.example/favicon.ico', 3, 1), (4, 'https://a.example/favicon.ico', 4, 1);"
    "INSERT INTO moz_icons_to_pages (page_id, icon_id) VALUES (1, 1), (1, 2), (3, 2), (4, 3);";

std::string Ids(const std::string& path) {
    return QueryColumn(path, "SELECT id FROM moz_places ORDER BY id");
}

std::string IntegrityCheck(const std::string& path) {
    return QueryColumn(path, "PRAGMA integrity_check");
}

// Erases through one of the public calls.
using CErase = std::function<int(const std::string& path, CEraseOutcome& outcome)>;

CErase RemoveRow(const char* id, const char* url) {
    return [=](const std::string& path, CEraseOutcome& outcome) {
        return RemoveHistoryRow(path, id, url, outcome);
    };
}

int RemoveOneAndFour(const std::string& path, CEraseOutcome& outcome) {
    return RemoveHistoryRows(path, {{"1", "https://a.example/one"}, {"4", "https://b.example/"}},
                             outcome);
}

int ForgetSiteA(const std::string& path, CEraseOutcome& outcome) {
    return ForgetSiteHistory(path, "a.example", outcome);
}

int RemoveAll(const std::string& path, CEraseOutcome& outcome) {
    return DeleteUnbookmarkedHistoryIn(path, outcome);
}

class HistoryEraserTest : public ::testing::Test {
protected:
    std::string Places() const { return dir.File("places.sqlite"); }
    std::string Icons() const { return dir.File("favicons.sqlite"); }
    void MakeProfile() {
        MakeDb(Places(),
               std::string("PRAGMA journal_mode=WAL;") + FIREFOX_PLACES_SCHEMA + PROFILE_SQL);
        MakeDb(Icons(), std::string("PRAGMA journal_mode=WAL;") + FIREFOX_ICONS_SCHEMA + ICONS_SQL);
    }
    // What is left of the profile, table by table.
    std::map<std::string, std::string> State() const {
        const std::string p = Places();
        return {
            {"places", Ids(p)},
            {"visits", QueryColumn(p, "SELECT id FROM moz_historyvisits ORDER BY id")},
            {"visits_extra",
             QueryColumn(p, "SELECT visit_id FROM moz_historyvisits_extra ORDER BY 1")},
            {"input", QueryColumn(p, "SELECT place_id FROM moz_inputhistory ORDER BY 1")},
            {"annos", QueryColumn(p, "SELECT place_id FROM moz_annos ORDER BY 1")},
            {"metadata",
             QueryColumn(p, "SELECT place_id || ':' || ifnull(referrer_place_id, '-') FROM "
                            "moz_places_metadata ORDER BY 1")},
            {"queries",
             QueryColumn(p, "SELECT id FROM moz_places_metadata_search_queries ORDER BY 1")},
            {"extra", QueryColumn(p, "SELECT place_id FROM moz_places_extra ORDER BY 1")},
            {"newtab",
             QueryColumn(p, "SELECT place_id FROM moz_newtab_shortcuts_interaction ORDER BY 1")},
            {"origins", QueryColumn(p, "SELECT id FROM moz_origins ORDER BY 1")},
            {"keywords", QueryColumn(p, "SELECT place_id FROM moz_keywords")},
            {"pages", QueryColumn(Icons(), "SELECT id FROM moz_pages_w_icons ORDER BY 1")},
            {"links",
             QueryColumn(Icons(), "SELECT page_id || ':' || icon_id FROM moz_icons_to_pages "
                                  "ORDER BY 1")},
            {"icons", QueryColumn(Icons(), "SELECT id FROM moz_icons ORDER BY 1")},
        };
    }
    CScratchDir dir;
};

TEST_F(HistoryEraserTest, AnErasedPlaceTakesAllThatBelongsToIt) {
    const std::map<std::string, std::string> untouched = {
        {"places", "1 2 3 4 5 6"},
        {"visits", "11 12 21 31 41 42 51"},
        {"visits_extra", "11 31"},
        {"input", "1 3"},
        {"annos", "1 3"},
        {"metadata", "1:- 3:4 4:-"},
        {"queries", "1 2 3"},
        {"extra", "1 3"},
        {"newtab", "3 4"},
        {"origins", "1 2 3"},
        {"keywords", "5"},
        {"pages", "1 3 4"},
        {"links", "1:1 1:2 3:2 4:3"},
        {"icons", "1 2 3 4"},
    };
    const struct {
        const char* name;
        CErase erase;
        long long places;
        long long visits;
        std::map<std::string, std::string> changed; // tables that differ from untouched
    } cases[] = {
        {"one place, its origin still used",
         RemoveRow("1", "https://a.example/one"),
         1,
         2,
         {{"places", "2 3 4 5 6"},
          {"visits", "21 31 41 42 51"},
          {"visits_extra", "31"},
          {"input", "3"},
          {"annos", "3"},
          {"metadata", "3:4 4:-"},
          {"queries", "2 3"},
          {"extra", "3"},
          {"pages", "3 4"},
          {"links", "3:2 4:3"},
          {"icons", "2 3 4"}}},
        {"the last place of its origin",
         RemoveRow("4", "https://b.example/"),
         1,
         2,
         {{"places", "1 2 3 5 6"},
          {"visits", "11 12 21 31 51"},
          {"metadata", "1:- 3:-"},
          {"queries", "1 2"},
          {"newtab", "3"},
          {"origins", "1 3"},
          {"pages", "1 3"},
          {"links", "1:1 1:2 3:2"},
          {"icons", "1 2 4"}}},
        {"a place bookmarked since the list was loaded",
         RemoveRow("3", "https://a.example/kept"),
         0,
         0,
         {}},
        {"a place a keyword points to", RemoveRow("5", "https://c.example/key"), 0, 0, {}},
        {"several rows at once",
         RemoveOneAndFour,
         2,
         4,
         {{"places", "2 3 5 6"},
          {"visits", "21 31 51"},
          {"visits_extra", "31"},
          {"input", "3"},
          {"annos", "3"},
          {"metadata", "3:-"},
          {"queries", "2"},
          {"extra", "3"},
          {"newtab", "3"},
          {"origins", "1 3"},
          {"pages", "3"},
          {"links", "3:2"},
          {"icons", "2 4"}}},
        {"a site under both schemes, its bookmarked page kept without its visits",
         ForgetSiteA,
         2,
         4,
         {{"places", "3 4 5 6"},
          {"visits", "41 42 51"},
          {"visits_extra", ""},
          {"input", "3"},
          {"annos", "3"},
          {"metadata", "3:4 4:-"},
          {"queries", "2 3"},
          {"extra", "3"},
          {"pages", "3 4"},
          {"links", "3:2 4:3"},
          {"icons", "2 3 4"}}},
        {"all unbookmarked places",
         RemoveAll,
         4,
         5,
         {{"places", "3 5"},
          {"visits", "31 51"},
          {"visits_extra", "31"},
          {"input", "3"},
          {"annos", "3"},
          {"metadata", "3:-"},
          {"queries", "2"},
          {"extra", "3"},
          {"newtab", "3"},
          {"origins", "1 3"},
          {"pages", "3"},
          {"links", "3:2"},
          {"icons", "2 4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        MakeProfile();
        CEraseOutcome outcome;
        ASSERT_EQ(c.erase(Places(), outcome), 1) << outcome.error;
        EXPECT_EQ(outcome.places, c.places);
        EXPECT_EQ(outcome.visits, c.visits);
        std::map<std::string, std::string> expected = untouched;
        for (const auto& [table, rows] : c.changed)
            expected[table] = rows;
        EXPECT_EQ(State(), expected);
        EXPECT_EQ(IntegrityCheck(Places()), "ok");
        // Every place still names an origin that exists.
        EXPECT_EQ(QueryColumn(Places(),
                              "SELECT count(*) FROM moz_places WHERE origin_id IS NOT NULL "
                              "AND origin_id NOT IN (SELECT id FROM moz_origins)"),
                  "0");
        // The logs are folded into their files and emptied.
        for (const std::string& file : {Places(), Icons()})
            EXPECT_EQ(ReadBytes(file + "-wal"), "") << file;
    }
}

// Zen keeps its pinned tabs in zen_pins, by address; a pinned place is kept
// as a bookmarked one is, by every erase. A pin without an address (a
// folder) keeps nothing and hides nothing.
TEST_F(HistoryEraserTest, ZensPinnedPlacesAreKeptAsBookmarkedOnesAre) {
    const char PINS_SQL[] =
        "CREATE TABLE zen_pins (id INTEGER PRIMARY KEY, uuid TEXT UNIQUE NOT NULL,"
        " title TEXT NOT NULL, url TEXT, container_id INTEGER, workspace_uuid TEXT,"
        " position INTEGER NOT NULL DEFAULT 0, is_essential BOOLEAN NOT NULL DEFAULT 0,"
        " is_group BOOLEAN NOT NULL DEFAULT 0, created_at INTEGER NOT NULL,"
        " updated_at INTEGER NOT NULL);"
        "INSERT INTO zen_pins (uuid, title, url, created_at, updated_at) VALUES"
        " ('{p1}', 'One', 'https://a.example/one', 1, 1), ('{p4}', 'B', 'https://b.example/', 1, "
        "1),"
        " ('{folder}', 'A folder', NULL, 1, 1);";
    const struct {
        const char* name;
        CErase erase;
        long long places;
        const char* left;
    } cases[] = {
        {"a pinned row", RemoveRow("1", "https://a.example/one"), 0, "1 2 3 4 5 6"},
        {"a site with a pinned page", ForgetSiteA, 1, "1 3 4 5 6"},
        {"all that no bookmark or pin keeps", RemoveAll, 2, "1 3 4 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        MakeProfile();
        MakeDb(Places(), PINS_SQL);
        CEraseOutcome outcome;
        ASSERT_EQ(c.erase(Places(), outcome), 1) << outcome.error;
        EXPECT_EQ(outcome.places, c.places);
        EXPECT_EQ(Ids(Places()), c.left);
        EXPECT_EQ(QueryColumn(Places(), "SELECT count(*) FROM zen_pins"), "3");
    }
}

// As Firefox forgets a site, the pages a bookmark or keyword keeps stay, but
// with no visit: the Library lists none of the site's pages afterwards.
TEST_F(HistoryEraserTest, ForgettingASiteTakesTheVisitsOfThePagesItKeeps) {
    const struct {
        const char* host;
        long long places;
        long long visits;
        const char* kept; // id, visit count, last visit, recalc flags
        const char* visitsLeft;
    } cases[] = {
        {"a.example", 2, 4, "3:0:-:1:1", "41 42 51"},
        {"c.example", 0, 1, "5:0:-:1:1", "11 12 21 31 41 42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        MakeProfile();
        MakeDb(Places(), "UPDATE moz_places SET visit_count = 2, last_visit_date = 9,"
                         " recalc_frecency = 0, recalc_alt_frecency = 0;"
                         "UPDATE moz_origins SET recalc_frecency = 0;");
        CEraseOutcome outcome;
        ASSERT_EQ(ForgetSiteHistory(Places(), c.host, outcome), 1) << outcome.error;
        EXPECT_EQ(outcome.places, c.places);
        EXPECT_EQ(outcome.visits, c.visits);
        const std::string id = std::string(c.kept).substr(0, 1);
        EXPECT_EQ(
            QueryColumn(Places(), "SELECT id || ':' || visit_count || ':' || "
                                  "ifnull(last_visit_date, '-') || ':' || recalc_frecency "
                                  "|| ':' || recalc_alt_frecency FROM moz_places WHERE id = " +
                                      id),
            c.kept);
        EXPECT_EQ(QueryColumn(Places(), "SELECT id FROM moz_historyvisits ORDER BY id"),
                  c.visitsLeft);
        // Its origin is ranked again; the other sites' are not touched.
        EXPECT_EQ(QueryColumn(Places(), "SELECT recalc_frecency FROM moz_origins WHERE id = "
                                        "(SELECT origin_id FROM moz_places WHERE id = " +
                                            id + ")"),
                  "1");
        EXPECT_EQ(QueryColumn(Places(), "SELECT count(*) FROM moz_origins WHERE id = 2 AND "
                                        "recalc_frecency = 1"),
                  "0");
    }
}

// An IP address has no host under it: a part of one never takes a whole one.
TEST_F(HistoryEraserTest, AnAddressIsCountedAndForgottenAlone) {
    MakeProfile();
    std::string error;
    ASSERT_TRUE(ExecSql(Places(),
                        "INSERT INTO moz_places (id, url, rev_host, guid) VALUES"
                        " (7, 'http://127.0.0.1:8080/', '1.0.0.721.', 'g7'),"
                        " (8, 'http://10.0.0.1/', '1.0.0.01.', 'g8'),"
                        " (9, 'http://[::1]/', ']1::[.', 'g9');",
                        error))
        << error;
    const struct {
        const char* host;
        long long count;
    } cases[] = {
        {"127.0.0.1", 1}, {"10.0.0.1", 1}, {"[::1]", 1}, {"0.0.1", 0}, {"1", 0}, {"0.0.0.1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        long long count = -1;
        ASSERT_EQ(CountSitePlaces(Places(), c.host, count, error), 1) << error;
        EXPECT_EQ(count, c.count);
    }
    CEraseOutcome outcome;
    ASSERT_EQ(ForgetSiteHistory(Places(), "0.0.1", outcome), 1) << outcome.error;
    EXPECT_EQ(Ids(Places()), "1 2 3 4 5 6 7 8 9");
    ASSERT_EQ(ForgetSiteHistory(Places(), "127.0.0.1", outcome), 1) << outcome.error;
    EXPECT_EQ(Ids(Places()), "1 2 3 4 5 6 8 9");
}

TEST_F(HistoryEraserTest, ASiteIsCountedAndForgottenWithTheHostsUnderIt) {
    MakeProfile();
    const struct {
        const char* host;
        long long count;
    } cases[] = {
        {"a.example", 2}, // the bookmarked page is not counted
        {"c.example", 0}, // its only page has a keyword
        {"example", 3},   // every host under it
        {"ample", 0},     // the same last letters are not a host under it
        {"elpmaxe.a", 0}, // the reversed form is ours, not the caller's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        long long count = -1;
        std::string error;
        ASSERT_EQ(CountSitePlaces(Places(), c.host, count, error), 1) << error;
        EXPECT_EQ(count, c.count);
    }
    CEraseOutcome outcome;
    EXPECT_EQ(ForgetSiteHistory(Places(), "", outcome), 0);
    EXPECT_EQ(ForgetSiteHistory(Places(), "ample", outcome), 1);
    EXPECT_EQ(Ids(Places()), "1 2 3 4 5 6");
    std::vector<std::string> urls;
    std::string error;
    ASSERT_EQ(ListSitePlaces(Places(), "example", urls, error), 1) << error;
    EXPECT_EQ(urls.size(), 3u);
    EXPECT_EQ(ForgetSiteHistory(Places(), "example", outcome), 1);
    EXPECT_EQ(Ids(Places()), "3 5 6");
    ASSERT_EQ(ListKeptPlaces(Places(), urls, error), 1) << error;
    EXPECT_EQ(urls.size(), 3u);
}

TEST(SiteHost, HostOfUrl) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"https://WWW.Example.org/path", "www.example.org"},
        {"http://user:pass@host.example:8080/x", "host.example"},
        {"https://a.example?q=me@b.example", "a.example"},
        {"https://a.example#x:1", "a.example"},
        {"https://[::1]:8443/", "[::1]"},
        {"ftp://files.example", "files.example"},
        {"place:sort=8", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostOfUrl(c.url), c.host) << c.url;
    EXPECT_EQ(ReversedHost("www.example.org"), "gro.elpmaxe.www.");
}

TEST_F(HistoryEraserTest, RemovesExactlyTheShownRow) {
    const char SIX_PLACES[] =
        "INSERT INTO moz_places (id, url, title) VALUES (1, 'https://one.example/', 'One'),"
        " (2, 'https://two.example/', 'Two'), (3, 'https://three.example/', 'Three');";
    const char WAL_PLACES[] =
        "INSERT INTO moz_places (id, url, title) VALUES (4, 'https://four.example/', 'Four'),"
        " (5, 'https://five.example/', 'Five'), (6, 'https://six.example/', 'Six');";
    MakeDbWithRowsInWal(Places(), std::string(CURRENT_SCHEMA) + SIX_PLACES, WAL_PLACES);
    const struct {
        const char* id;
        const char* url;
        const char* left;
    } cases[] = {
        {"5", "https://five.example/", "1 2 3 4 6"}, // a row still only in the log
        {"2", "https://two.example/", "1 3 4 6"},
        {"3", "https://elsewhere.example/", "1 3 4 6"}, // same id, another file's row
        {"42", "https://none.example/", "1 3 4 6"},     // matches nothing: still success
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CEraseOutcome outcome;
        EXPECT_EQ(RemoveHistoryRow(Places(), c.id, c.url, outcome), 1);
        EXPECT_EQ(Ids(Places()), c.left);
    }
}

TEST_F(HistoryEraserTest, RemovesARowWhoseAddressTheListCut) {
    std::string url = "https://long.example";
    while (url.size() < 12000)
        url += "\xC3\xA9";
    MakeDb(Places(), std::string(CURRENT_SCHEMA) +
                         "INSERT INTO moz_places (id, url) VALUES (1, 'https://one.example/'),"
                         " (7, '" +
                         url + "');");
    CEraseOutcome outcome;
    EXPECT_EQ(RemoveHistoryRow(Places(), "7", url.substr(0, 9998), outcome), 1);
    EXPECT_EQ(Ids(Places()), "1");
    // A shorter address is no cut one: it must match whole.
    EXPECT_EQ(RemoveHistoryRow(Places(), "1", "https://one", outcome), 1);
    EXPECT_EQ(Ids(Places()), "1");
}

// The list keeps 9999 bytes of an address, cut on a character's boundary, so
// a cut one is 9996 to 9999 bytes long: from 9996 bytes on, the row's text
// may be the start of its address; a shorter text must be the whole of it.
TEST_F(HistoryEraserTest, OnlyATextAsLongAsACutOneMatchesByItsStart) {
    std::string url = "https://long.example/";
    url.resize(12000, 'x');
    const struct {
        size_t given; // bytes of the address the row holds
        bool erased;
    } cases[] = {
        {9994, false}, {9995, false}, {9996, true}, {9997, true}, {9999, true}, {12000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string path = dir.File("cut" + std::to_string(c.given) + ".sqlite");
        MakeDb(path, std::string(CURRENT_SCHEMA) +
                         "INSERT INTO moz_places (id, url) VALUES (1, 'https://one.example/'),"
                         " (7, '" +
                         url + "');");
        CEraseOutcome outcome;
        EXPECT_EQ(RemoveHistoryRow(path, "7", url.substr(0, c.given), outcome), 1);
        EXPECT_EQ(Ids(path), c.erased ? "1" : "1 7");
    }
    // An address of 9995 bytes, given whole, is erased as any other.
    const std::string path = dir.File("whole.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + "INSERT INTO moz_places (id, url) VALUES (7, '" +
                     url.substr(0, 9995) + "');");
    CEraseOutcome outcome;
    EXPECT_EQ(RemoveHistoryRow(path, "7", url.substr(0, 9995), outcome), 1);
    EXPECT_EQ(Ids(path), "");
}

TEST_F(HistoryEraserTest, OlderSchemasKeepBookmarkedPlaces) {
    for (const char* schema : {CURRENT_SCHEMA, OLD_SCHEMA}) {
        SCOPED_TRACE(schema);
        std::filesystem::remove(Places());
        MakeDb(Places(), std::string(schema) +
                             "INSERT INTO moz_places (id, url) VALUES (1, 'https://one.example/'),"
                             " (2, 'https://two.example/'), (3, 'https://three.example/');"
                             "INSERT INTO moz_bookmarks (id, type, fk) VALUES (1, 1, 2), (2, 1, 0),"
                             " (3, 2, NULL);");
        CEraseOutcome outcome;
        EXPECT_EQ(DeleteUnbookmarkedHistoryIn(Places(), outcome), 1) << outcome.error;
        EXPECT_EQ(Ids(Places()), "2");
        EXPECT_EQ(outcome.places, 2);
    }
}

// A connection of its own, on a thread of its own, that holds the database as
// Firefox does: WAL, exclusive locking. SQLite's locks keep connections apart
// within a process as between processes.
class CLockHolder {
public:
    // write is what the holder changes to take the lock: by default a row of
    // the history file, as Firefox's own connection does.
    explicit CLockHolder(
        const std::string& path,
        const char* write = "INSERT INTO moz_bookmarks (id, fk) VALUES (99, NULL);") {
        std::promise<void> ready;
        std::future<void> held = ready.get_future();
        m_thread = std::thread([this, path, write, &ready] {
            CSqliteDb db;
            db.Open(path, SQLITE_OPEN_READWRITE);
            db.Exec((std::string("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;") + write)
                        .c_str());
            ready.set_value();
            m_release.get_future().wait();
        });
        held.wait();
    }
    ~CLockHolder() {
        m_release.set_value();
        m_thread.join();
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;

private:
    std::promise<void> m_release;
    std::thread m_thread;
};

TEST_F(HistoryEraserTest, AFileFirefoxHoldsIsLeftAsItWas) {
    MakeProfile();
    const CLockHolder firefox(Places());
    const std::string before = ListFolder(dir.Path());
    const std::string mainBytes = ReadBytes(Places());
    const std::string walBytes = ReadBytes(Places() + "-wal");
    const std::string iconBytes = ReadBytes(Icons());
    for (const CErase& erase : {RemoveRow("1", "https://a.example/one"), CErase(RemoveAll)}) {
        CEraseOutcome outcome;
        EXPECT_EQ(erase(Places(), outcome), 0);
        EXPECT_NE(outcome.error, "");
        EXPECT_EQ(ReadBytes(Places()), mainBytes);
        EXPECT_EQ(ReadBytes(Places() + "-wal"), walBytes);
        EXPECT_EQ(ReadBytes(Icons()), iconBytes);
        EXPECT_EQ(ListFolder(dir.Path()), before);
    }
}

// Another program holding the icon file does not stop the history's erase;
// the icon file is left as it was, and the outcome says it was not changed.
TEST_F(HistoryEraserTest, ALockedIconFileIsLeftAndSaidToBeUnchanged) {
    for (const CErase& erase : {RemoveRow("1", "https://a.example/one"), CErase(RemoveAll)}) {
        MakeProfile();
        const std::string iconBytes = ReadBytes(Icons());
        {
            const CLockHolder holder(
                Icons(),
                "INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash) VALUES (999, 'x', 0);");
            CEraseOutcome outcome;
            EXPECT_EQ(erase(Places(), outcome), 1);
            EXPECT_GT(outcome.places, 0);
            EXPECT_EQ(outcome.iconPages, -1);
            EXPECT_EQ(ReadBytes(Icons()), iconBytes);
        }
        EXPECT_EQ(QueryColumn(Places(), "SELECT count(*) FROM moz_places WHERE id = 1"), "0");
        EXPECT_NE(QueryColumn(Icons(), "SELECT count(*) FROM moz_pages_w_icons"), "0");
        EXPECT_EQ(IntegrityCheck(Places()), "ok");
        std::filesystem::remove(Places());
        std::filesystem::remove(Places() + "-wal");
        std::filesystem::remove(Icons());
        std::filesystem::remove(Icons() + "-wal");
    }
}

TEST_F(HistoryEraserTest, WhatIsNoHistoryFileIsNeitherChangedNorMade) {
    const std::string notDb = dir.File("notes.txt");
    WriteBytes(notDb, std::string(5000, 'x'));
    // An empty file with a log beside it: SQLite would take it for a new
    // database and delete the log, which holds all the history.
    const std::string empty = dir.File("empty.sqlite");
    MakeDbWithRowsInWal(empty, CURRENT_SCHEMA,
                        "INSERT INTO moz_places (id, url) VALUES (1, 'https://one.example/');");
    WriteBytes(empty, "");
    const std::string wal = ReadBytes(empty + "-wal");
    const std::string before = ListFolder(dir.Path());
    for (const std::string& path : {dir.File("missing.sqlite"), notDb, empty, dir.Path()}) {
        SCOPED_TRACE(path);
        for (const CErase& erase : {RemoveRow("1", "https://one.example/"), CErase(RemoveAll)}) {
            CEraseOutcome outcome;
            EXPECT_EQ(erase(path, outcome), 0);
            EXPECT_NE(outcome.error, "");
        }
    }
    EXPECT_EQ(ListFolder(dir.Path()), before);
    EXPECT_EQ(ReadBytes(empty + "-wal"), wal);
    EXPECT_EQ(ReadBytes(notDb), std::string(5000, 'x'));
}

} // namespace
