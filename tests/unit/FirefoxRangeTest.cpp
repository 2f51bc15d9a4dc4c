// Real Firefox visits pages of several sites; its closed history is made to
// span years, the visits older than 90 days are erased as the window erases a
// time range, and Firefox then starts on what is left and goes on recording.
#include "FirefoxRun.h"
#include "HistoryFixtures.h"
#include "QtEventLoop.h"
#include "StandIn.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "history/RowDeletion.h"
#include "session/CHistorySession.h"
#include "session/TimeRanges.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const bool g_qt = (UseQtEventLoop("firefox_range_test"), true);

constexpr long long DAY_US = 86400LL * 1000 * 1000;
constexpr long long YEAR_US = 365 * DAY_US;

// The pages, by what the fixture makes of their visits.
const std::string OLD_1 = "http://old.test/1";       // five years old
const std::string OLD_2 = "http://old.test/2";       // exactly at the cut
const std::string MIXED_A = "http://mixed.test/a";   // four years old, and just after the cut
const std::string MIXED_B = "http://mixed.test/b";   // a year old
const std::string KEPT = "http://kept.test/mark";    // three years old, bookmarked
const std::string KEYWORD = "http://keyword.test/k"; // two years old, with a keyword
const std::string RELOADED = "http://reload.test/r"; // two years old, and reloaded lately
const std::string NEW_PAGE = "http://new.test/n";    // as Firefox left it
const std::string AFTER = "http://after.test/x";     // first visited after the erase
const std::vector<std::string> ERASED = {OLD_1, OLD_2, MIXED_B};

// Where each page goes on its own; the others stay. MIXED_A is reached from
// two tabs, for two visits.
struct CNextPage {
    const std::string& url;
    const std::string& next;
};
const CNextPage NEXT[] = {
    {OLD_1, MIXED_B},
    {MIXED_B, MIXED_A},
    {OLD_2, RELOADED},
    {NEW_PAGE, MIXED_A},
};
const std::vector<std::string> FIRST_TABS = {OLD_1, OLD_2, NEW_PAGE, KEPT, KEYWORD};
// The requests of each page the first run waits for.
const std::vector<std::pair<std::string, size_t>> FIRST_VISITS = {
    {OLD_1, 1}, {OLD_2, 1},   {MIXED_A, 2},  {MIXED_B, 1},
    {KEPT, 1},  {KEYWORD, 1}, {RELOADED, 1}, {NEW_PAGE, 1},
};

// The server as Firefox's proxy: a titled page by its whole address, which
// goes on to the next page after a moment.
CPageAnswer VisitPage(const CPageRequest& request) {
    CPageAnswer answer;
    // No tunnel to anywhere.
    if (request.method != "GET") {
        answer.status = 403;
        return answer;
    }
    answer.headers = "Cache-Control: no-store\r\n";
    std::string then;
    for (const CNextPage& page : NEXT)
        if (request.target == page.url)
            then = "setTimeout(() => { location.href = \"" + page.next + "\"; }, 300);";
    answer.body = "<html><head><title>Page " + request.target +
                  "</title><link rel=\"icon\" href=\"data:,\"></head><body><script>"
                  "addEventListener(\"load\", () => {" +
                  then + "});</script></body></html>";
    return answer;
}

size_t TimesRequested(const std::vector<CPageRequest>& requests, const std::string& url,
                      size_t from = 0) {
    return static_cast<size_t>(std::count_if(
        requests.begin() + static_cast<std::ptrdiff_t>(std::min(from, requests.size())),
        requests.end(), [&](const CPageRequest& request) { return request.target == url; }));
}

std::string Listed(const std::vector<CPageRequest>& requests) {
    std::string text;
    for (const CPageRequest& request : requests)
        text += "\n  " + request.method + " " + request.target;
    return text;
}

std::string N(long long value) {
    return std::to_string(value);
}

// The place of a page, in SQL; the addresses are the test's own.
std::string PlaceOf(const std::string& url) {
    return "(SELECT id FROM moz_places WHERE url = '" + url + "')";
}

// What Firefox keeps of a page: "visit_count|last_visit_date|recalc_frecency|
// recalc_alt_frecency", or "" when the file has no such place.
std::string PlaceRow(const std::string& places, const std::string& url) {
    return QueryColumn(places, "SELECT visit_count || '|' || ifnull(last_visit_date, 'NULL') || "
                               "'|' || recalc_frecency || '|' || recalc_alt_frecency FROM "
                               "moz_places WHERE url = '" +
                                   url + "'");
}

std::string MoveVisitsSql(const std::string& which, const std::string& to) {
    return "UPDATE moz_historyvisits SET visit_date = " + to + " WHERE " + which + ";";
}

std::string VisitsOf(const std::string& url) {
    return "place_id = " + PlaceOf(url);
}

// The first or the last visit of a page.
std::string NthVisitOf(const char* minOrMax, const std::string& url) {
    return std::string("id = (SELECT ") + minOrMax +
           "(id) FROM moz_historyvisits WHERE place_id = " + PlaceOf(url) + ")";
}

// Visits moved back as if they were that old; one just at the cut, one just
// after it.
std::string YearsBackSql(long long cut) {
    const auto back = [](long long years) { return "visit_date - " + N(years * YEAR_US); };
    return MoveVisitsSql(VisitsOf(OLD_1), back(5)) + MoveVisitsSql(VisitsOf(OLD_2), N(cut)) +
           MoveVisitsSql(VisitsOf(MIXED_B), back(1)) +
           MoveVisitsSql(NthVisitOf("min", MIXED_A), back(4)) +
           MoveVisitsSql(NthVisitOf("max", MIXED_A), N(cut + 1)) +
           MoveVisitsSql(VisitsOf(KEPT), back(3)) + MoveVisitsSql(VisitsOf(KEYWORD), back(2)) +
           MoveVisitsSql(VisitsOf(RELOADED), back(2));
}

// Reloads, which Firefox does not count: a recent one, and an old one of a
// page that keeps a counted visit. Per-visit extra data of a visit that goes
// and of one that stays.
std::string ReloadsAndExtrasSql(long long now, long long reload) {
    return "INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, visit_type, session, "
           "source) VALUES (0, " +
           PlaceOf(RELOADED) + ", " + N(reload) + ", 9, 0, 0), (0, " + PlaceOf(MIXED_A) + ", " +
           N(now - 3 * YEAR_US) +
           ", 9, 0, 0);"
           "INSERT INTO moz_historyvisits_extra (visit_id, sync_json) SELECT id, '{}' FROM "
           "moz_historyvisits WHERE place_id IN (" +
           PlaceOf(OLD_1) + ", " + PlaceOf(NEW_PAGE) + ");";
}

// A bookmark as Firefox adds one to Other Bookmarks; the file has no
// triggers for foreign_count, which Firefox keeps up itself.
std::string BookmarkSql(const std::string& url, long long now) {
    return "INSERT INTO moz_bookmarks (type, fk, parent, position, title, dateAdded, "
           "lastModified, guid, syncStatus, syncChangeCounter) SELECT 1, " +
           PlaceOf(url) +
           ", u.id, (SELECT count(*) FROM moz_bookmarks c WHERE c.parent = u.id), 'Kept', " +
           N(now) + ", " + N(now) +
           ", 'rangeKept001', 1, 1 FROM moz_bookmarks u WHERE u.guid = 'unfiled_____';"
           "UPDATE moz_bookmarks SET lastModified = " +
           N(now) +
           ", syncChangeCounter = syncChangeCounter + 1 WHERE guid = 'unfiled_____';"
           "UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE id = " +
           PlaceOf(url) + ";";
}

// A keyword of a page that no bookmark points to.
std::string KeywordSql(const std::string& url) {
    return "INSERT INTO moz_keywords (keyword, place_id) VALUES ('kw', " + PlaceOf(url) +
           ");"
           "UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE id = " +
           PlaceOf(url) + ";";
}

// Every place as Firefox would leave it, with nothing waiting to be ranked
// again: then the erase's marks are its own.
const char SETTLED_PLACES[] =
    "UPDATE moz_places SET visit_count = (SELECT count(*) FROM moz_historyvisits v WHERE "
    "v.place_id = moz_places.id AND v.visit_type NOT IN (0, 4, 7, 8, 9)), last_visit_date = "
    "(SELECT max(visit_date) FROM moz_historyvisits v WHERE v.place_id = moz_places.id) WHERE id "
    "IN (SELECT place_id FROM moz_historyvisits);"
    "UPDATE moz_places SET recalc_frecency = 0, recalc_alt_frecency = 0;"
    "UPDATE moz_origins SET recalc_frecency = 0, recalc_alt_frecency = 0;";

// The years of history, made on the closed file.
std::string YearsOfHistorySql(long long now, long long cut, long long reload) {
    return "BEGIN;" + YearsBackSql(cut) + ReloadsAndExtrasSql(now, reload) +
           BookmarkSql(KEPT, now) + KeywordSql(KEYWORD) + SETTLED_PLACES + "COMMIT;";
}

// What the file must hold after the range's erase, read from it before: each
// table's rows as a text, and the counts the erase must report.
struct CExpected {
    long long rangeVisits = 0;
    long long rangePlaces = 0;
    long long erasedPlaces = 0;
    std::string places;  // url|visit_count|last_visit_date|recalc_frecency|recalc_alt_frecency
    std::string visits;  // ids
    std::string extras;  // visit ids
    std::string origins; // prefix host|recalc_frecency
    std::string bookmarks;
    std::string keywords;
};

// Place p's visits of which, in SQL.
std::string VisitsOfPlace(const std::string& what, const std::string& which) {
    return "(SELECT " + what + " FROM moz_historyvisits v WHERE v.place_id = p.id AND " + which +
           ")";
}

// Each place with whether the range touches it, what it keeps outside the
// range, and whether it goes: touched, left with no visit, and no bookmark
// or keyword points to it.
std::string PlacesWithRangeSql(const CVisitRange& range) {
    const std::string in = "v.visit_date BETWEEN " + N(range.from) + " AND " + N(range.to);
    const std::string out = "NOT (" + in + ")";
    return "WITH s AS (SELECT p.*, EXISTS " + VisitsOfPlace("1", in) + " AS touched, " +
           VisitsOfPlace("count(*)", out + " AND v.visit_type NOT IN (0, 4, 7, 8, 9)") +
           " AS counted_left, " + VisitsOfPlace("max(v.visit_date)", out) + " AS newest_left, " +
           VisitsOfPlace("count(*)", out) +
           " AS visits_left FROM moz_places p), t AS (SELECT s.*, touched AND visits_left = 0 AND "
           "foreign_count = 0 AND id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk NOT NULL) AS "
           "erased FROM s) ";
}

const char ACTUAL_PLACES[] =
    "SELECT url || '|' || visit_count || '|' || ifnull(last_visit_date, 'NULL') || '|' || "
    "recalc_frecency || '|' || recalc_alt_frecency FROM moz_places ORDER BY url";
const char ACTUAL_ORIGINS[] =
    "SELECT prefix || host || '|' || recalc_frecency FROM moz_origins ORDER BY 1";
const char BOOKMARKS[] = "SELECT id || '|' || ifnull(fk, '') || '|' || parent || '|' || position "
                         "FROM moz_bookmarks ORDER BY id";
const char KEYWORDS[] = "SELECT keyword || '|' || place_id FROM moz_keywords ORDER BY id";

long long CountOf(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

CExpected ExpectedAfter(const std::string& places, const CVisitRange& range) {
    const std::string in = "visit_date BETWEEN " + N(range.from) + " AND " + N(range.to);
    const std::string t = PlacesWithRangeSql(range);
    CExpected expected;
    expected.rangeVisits =
        CountOf(QueryColumn(places, "SELECT count(*) FROM moz_historyvisits WHERE " + in));
    expected.rangePlaces = CountOf(
        QueryColumn(places, "SELECT count(DISTINCT place_id) FROM moz_historyvisits WHERE " + in));
    expected.erasedPlaces = CountOf(QueryColumn(places, t + "SELECT count(*) FROM t WHERE erased"));
    expected.places = QueryColumn(
        places, t + "SELECT url || '|' || CASE WHEN touched THEN counted_left ELSE visit_count END "
                    "|| '|' || ifnull(CASE WHEN touched THEN newest_left ELSE last_visit_date END, "
                    "'NULL') || '|' || CASE WHEN touched THEN 1 ELSE recalc_frecency END || '|' "
                    "|| CASE WHEN touched THEN 1 ELSE recalc_alt_frecency END FROM t WHERE NOT "
                    "erased ORDER BY url");
    expected.visits =
        QueryColumn(places, "SELECT id FROM moz_historyvisits WHERE NOT (" + in + ") ORDER BY id");
    expected.extras = QueryColumn(
        places, "SELECT visit_id FROM moz_historyvisits_extra WHERE visit_id IN (SELECT id FROM "
                "moz_historyvisits WHERE NOT (" +
                    in + ")) ORDER BY visit_id");
    expected.origins = QueryColumn(
        places, t + "SELECT o.prefix || o.host || '|' || CASE WHEN EXISTS (SELECT 1 FROM t WHERE "
                    "t.origin_id = o.id AND t.touched AND NOT t.erased) THEN 1 ELSE "
                    "o.recalc_frecency END FROM moz_origins o WHERE EXISTS (SELECT 1 FROM t WHERE "
                    "t.origin_id = o.id AND NOT t.erased) OR NOT EXISTS (SELECT 1 FROM moz_places "
                    "p WHERE p.origin_id = o.id) ORDER BY 1");
    expected.bookmarks = QueryColumn(places, BOOKMARKS);
    expected.keywords = QueryColumn(places, KEYWORDS);
    return expected;
}

// A profile in Firefox's own folders, in a home of the test's own; the
// server is Firefox's proxy, so that the sites need no names resolved.
class FirefoxRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FirefoxInstalled())
            GTEST_SKIP() << FIREFOX << " is not installed";
        fs::create_directories(profile);
        std::ofstream(root + "/profiles.ini")
            << "[General]\nStartWithLastProfile=1\nVersion=2\n\n[Profile0]\nName=range\n"
               "IsRelative=1\nPath=range.default\nDefault=1\n";
        UseHomeFolder(home);
        SetEnvironment("XDG_CACHE_HOME", (home + "/.cache").c_str());
        WriteUserPrefs(profile, ProxyPrefs(server.Port(), {
                                                              "\"browser.tabs.warnOnClose\", false",
                                                          }));
        QObject::connect(&session, &CHistorySession::loadEnded, [this] { loaded = true; });
        QObject::connect(&session, &CHistorySession::rangeCounted,
                         [this](const CRangeCount& count) { counted = count; });
        QObject::connect(&session, &CHistorySession::eraseFinished,
                         [this](const CEraseReport& report) { erased = report; });
    }

    // Runs the event loop until done holds; false when it still does not after a minute.
    std::string FirefoxLog() const { return ReadBytes(profile + "-firefox.log"); }

    // Whether the history file, with its log, names text.
    bool PlacesName(const std::string& text) const {
        return (ReadBytes(places) + ReadBytes(places + "-wal")).find(text) != std::string::npos;
    }

    // Starts Firefox on urls, waits until each page was requested as often
    // as visits says and the history file names it, and has it quit.
    ::testing::AssertionResult Run(const std::vector<std::string>& urls,
                                   const std::vector<std::pair<std::string, size_t>>& visits) {
        const size_t from = server.Requests().size();
        CTestFirefox firefox(profile, home, urls, true);
        const bool visited = WaitUntil(
            [&] {
                const std::vector<CPageRequest> requests = server.Requests();
                return std::all_of(visits.begin(), visits.end(), [&](const auto& visit) {
                    return TimesRequested(requests, visit.first, from) >= visit.second &&
                           PlacesName(visit.first);
                });
            },
            FIREFOX_START, LOOK_INTERVAL);
        std::string why;
        const bool quit = firefox.Quit(why);
        if (!visited)
            return ::testing::AssertionFailure()
                   << "Firefox did not visit the pages; requests:" << Listed(server.Requests())
                   << "\nlog:\n"
                   << FirefoxLog();
        if (!quit)
            return ::testing::AssertionFailure() << why;
        return ::testing::AssertionSuccess();
    }

    // The window's steps: the file shown, the range counted, then erased.
    void CountAndErase(const CVisitRange& range) {
        ASSERT_EQ(session.Load(places), LoadStart::Started);
        ASSERT_TRUE(Pump([this] { return loaded; }));
        ASSERT_TRUE(session.CountRange(range));
        ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
        ASSERT_TRUE(session.EraseRange(range, false));
        ASSERT_TRUE(Pump([this] { return erased.has_value(); }));
    }

    // Every table holds what was read before the erase.
    void ExpectTables(const CExpected& expected) const {
        EXPECT_EQ(QueryColumn(places, ACTUAL_PLACES), expected.places);
        EXPECT_EQ(QueryColumn(places, "SELECT id FROM moz_historyvisits ORDER BY id"),
                  expected.visits);
        EXPECT_EQ(
            QueryColumn(places, "SELECT visit_id FROM moz_historyvisits_extra ORDER BY visit_id"),
            expected.extras);
        EXPECT_EQ(QueryColumn(places, ACTUAL_ORIGINS), expected.origins);
        EXPECT_EQ(QueryColumn(places, BOOKMARKS), expected.bookmarks);
        EXPECT_EQ(QueryColumn(places, KEYWORDS), expected.keywords);
        EXPECT_EQ(QueryColumn(places, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(QueryColumn(places, "PRAGMA foreign_key_check"), "");
    }

    // The pages as the fixture made them: gone, recounted, or as they were.
    void ExpectPages(const CVisitRange& range, long long reload,
                     const std::string& newPageBefore) const {
        const struct {
            const std::string& url;
            std::string row;
        } pages[] = {
            {OLD_1, ""},
            {OLD_2, ""},
            {MIXED_B, ""},
            {MIXED_A, "1|" + N(range.to + 1) + "|1|1"},
            {KEPT, "0|NULL|1|1"},
            {KEYWORD, "0|NULL|1|1"},
            {RELOADED, "0|" + N(reload) + "|1|1"},
            {NEW_PAGE, newPageBefore},
        };
        for (const auto& page : pages)
            EXPECT_EQ(PlaceRow(places, page.url), page.row) << page.url;
        EXPECT_EQ(QueryColumn(places, "SELECT host || '|' || recalc_frecency FROM moz_origins "
                                      "WHERE host LIKE '%.test' ORDER BY host"),
                  "kept.test|1 keyword.test|1 mixed.test|1 new.test|0 reload.test|1");
        // Nothing of the erased pages is left in the file's bytes.
        for (const std::string& url : ERASED)
            EXPECT_FALSE(PlacesName(url)) << url;
    }

    // Firefox recorded one visit of each page from since on, and counts it
    // with those left.
    void ExpectNewVisits(long long since) const {
        const struct {
            const std::string& url;
            int visitCount;
        } visited[] = {{AFTER, 1}, {MIXED_A, 2}, {KEPT, 1}};
        for (const auto& page : visited) {
            const std::string newVisit = QueryColumn(
                places, "SELECT visit_date FROM moz_historyvisits WHERE visit_date >= " + N(since) +
                            " AND place_id = " + PlaceOf(page.url));
            ASSERT_FALSE(newVisit.empty() || newVisit.find(' ') != std::string::npos)
                << page.url << ": " << newVisit;
            EXPECT_EQ(QueryColumn(places, "SELECT visit_count || '|' || last_visit_date FROM "
                                          "moz_places WHERE url = '" +
                                              page.url + "'"),
                      N(page.visitCount) + "|" + newVisit)
                << page.url;
        }
    }

    CScratchDir dir;
    const std::string home = dir.File("home");
    const std::string root = home + "/.mozilla/firefox";
    const std::string profile = root + "/range.default";
    const std::string places = profile + "/places.sqlite";
    CPageServer server{VisitPage};

    CHistorySession session;
    bool loaded = false;
    std::optional<CRangeCount> counted;
    std::optional<CEraseReport> erased;
};

TEST_F(FirefoxRangeTest, ErasingOlderThan90DaysLeavesAProfileFirefoxGoesOnWith) {
    // 1. Firefox visits the pages and quits as its menu quits.
    ASSERT_TRUE(Run(FIRST_TABS, FIRST_VISITS));
    ASSERT_EQ(
        QueryColumn(places, "SELECT count(*) FROM moz_historyvisits WHERE " + VisitsOf(MIXED_A)),
        "2");

    // 2. Closed, its history is made to span years.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const CVisitRange range = OlderThanDays(90, now);
    const long long nowUs = now.toMSecsSinceEpoch() * 1000;
    const long long reload = nowUs - 10 * DAY_US;
    std::string error;
    ASSERT_TRUE(ExecSql(places, YearsOfHistorySql(nowUs, range.to, reload), error)) << error;
    const CExpected expected = ExpectedAfter(places, range);
    EXPECT_EQ(expected.rangeVisits, 8);
    EXPECT_EQ(expected.rangePlaces, 7);
    EXPECT_EQ(expected.erasedPlaces, 3);
    const std::string newPageBefore = PlaceRow(places, NEW_PAGE);
    EXPECT_EQ(newPageBefore.substr(0, 2), "1|");
    SCOPED_TRACE("Before the erase:\n" + QueryColumn(places, ACTUAL_PLACES));

    // Made anew, whatever share of the tables goes: Firefox must take that file too.
    SetRebuildShare(0.0);
    const std::shared_ptr<void> usual(nullptr,
                                      [](void*) { SetRebuildShare(DEFAULT_REBUILD_SHARE); });
    // 3. Counted, then erased as the window does; the summary is what the
    // file held.
    CountAndErase(range);
    ASSERT_TRUE(counted->counted) << counted->error;
    EXPECT_EQ(counted->visits, expected.rangeVisits);
    EXPECT_EQ(counted->places, expected.rangePlaces);
    const CEraseReport& report = *erased;
    ASSERT_EQ(report.result, EraseResult::Done) << report.outcome.error;
    EXPECT_EQ(report.outcome.visits, expected.rangeVisits);
    EXPECT_EQ(report.outcome.places, expected.erasedPlaces);
    EXPECT_FALSE(report.outcome.left.Any()) << report.outcome.left.error;
    for (const CStoreOutcome& store : report.stores)
        EXPECT_NE(store.state, StoreState::Left) << StoreName(store.store) << ": " << store.error;

    // 4. The file as the queries before said, and as the fixture meant.
    ExpectTables(expected);
    ExpectPages(range, reload, newPageBefore);
    const std::string kept = QueryColumn(places, "SELECT url FROM moz_places ORDER BY url");

    // 5. Firefox starts on the file, keeps what was left, shows nothing
    // erased, and records new visits, of a new page and of pages left.
    const long long beforeRun = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    ASSERT_TRUE(Run({AFTER, MIXED_A, KEPT}, {{AFTER, 1}, {MIXED_A, 1}, {KEPT, 1}}));
    EXPECT_FALSE(fs::exists(places + ".corrupt"));
    EXPECT_EQ(QueryColumn(places, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(
        QueryColumn(places, "SELECT url FROM moz_places WHERE url != '" + AFTER + "' ORDER BY url"),
        kept);
    for (const std::string& url : ERASED)
        EXPECT_EQ(PlaceRow(places, url), "") << url;
    EXPECT_EQ(QueryColumn(places, "SELECT host FROM moz_origins WHERE host = 'old.test'"), "");
    ExpectNewVisits(beforeRun);
}

} // namespace
