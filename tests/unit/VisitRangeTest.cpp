// Erasing the visits of a time range as Firefox does: what goes, and what the
// places and origins that stay are counted as afterwards.
#include "HistoryFixtures.h"
#include "TestFiles.h"
#include "history/HistoryEraser.h"
#include "platform/FileIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr long long HOUR = 3600LL * 1000 * 1000;
constexpr long long DAY = 24 * HOUR;
// "Now": 2026-12-01, in microseconds.
constexpr long long NOW = 1796083200LL * 1000 * 1000;

std::string At(long long time) {
    return std::to_string(time);
}

// Visits over several years: a place with all its visits old (1), one with
// visits on both sides of a year ago, one of them a reload that is not
// counted (2), old visits of a bookmarked (3) and a keyword (4) place, a
// recent place (5), an old embed (6) and an origin with only old places (7).
std::string HistorySql() {
    return std::string(FIREFOX_PLACES_SCHEMA) +
           "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (1, 'https://', "
           "'a.example', 1), (2, 'https://', 'b.example', 1), (3, 'https://', 'c.example', 1), "
           "(4, 'https://', 'd.example', 1), (5, 'https://', 'e.example', 1);"
           "INSERT INTO moz_places (id, url, rev_host, visit_count, last_visit_date, guid, "
           "foreign_count, origin_id) VALUES "
           "(1, 'https://a.example/old', 'elpmaxe.a.', 2, " +
           At(NOW - 730 * DAY) +
           ", 'g1', 0, 1),"
           "(2, 'https://a.example/both', 'elpmaxe.a.', 2, " +
           At(NOW - 5 * DAY) +
           ", 'g2', 0, 1),"
           "(3, 'https://b.example/kept', 'elpmaxe.b.', 1, " +
           At(NOW - 730 * DAY) +
           ", 'g3', 1, 2),"
           "(4, 'https://c.example/kw', 'elpmaxe.c.', 1, " +
           At(NOW - 1095 * DAY) +
           ", 'g4', 1, 3),"
           "(5, 'https://d.example/new', 'elpmaxe.d.', 1, " +
           At(NOW - DAY) +
           ", 'g5', 0, 4),"
           "(6, 'https://a.example/embed', 'elpmaxe.a.', 0, " +
           At(NOW - 700 * DAY) +
           ", 'g6', 0, 1),"
           "(7, 'https://e.example/', 'elpmaxe.e.', 1, " +
           At(NOW - 400 * DAY) +
           ", 'g7', 0, 5);"
           "INSERT INTO moz_bookmarks (id, type, fk) VALUES (1, 1, 3);"
           "INSERT INTO moz_historyvisits (id, place_id, visit_date, visit_type) VALUES "
           "(1, 1, " +
           At(NOW - 1095 * DAY) + ", 1), (2, 1, " + At(NOW - 730 * DAY) +
           ", 1),"
           "(3, 2, " +
           At(NOW - 730 * DAY) + ", 1), (4, 2, " + At(NOW - 10 * DAY) +
           ", 1),"
           "(5, 2, " +
           At(NOW - 5 * DAY) +
           ", 9),"
           "(6, 3, " +
           At(NOW - 730 * DAY) + ", 1), (7, 4, " + At(NOW - 1095 * DAY) +
           ", 2),"
           "(8, 5, " +
           At(NOW - DAY) + ", 1), (9, 6, " + At(NOW - 700 * DAY) +
           ", 4),"
           "(10, 7, " +
           At(NOW - 400 * DAY) + ", 1), (11, 2, " + At(NOW - 365 * DAY) +
           ", 5);"
           "INSERT INTO moz_historyvisits_extra (visit_id, sync_json) VALUES (1, '{}'), (4, '{}');";
}

struct CRangeCase {
    const char* name;
    CVisitRange range;
    long long places, visits;
    // What every table holds afterwards, as independent queries read it.
    const char* placeIds;
    const char* visitIds;
    const char* extraIds;
    const char* counts;     // visit_count of each place left
    const char* lastVisits; // last_visit_date of each place left, in days before now
    const char* recalc;     // recalc_frecency and recalc_alt_frecency of each place left
    const char* originIds;
    const char* originRecalc;
};

TEST(VisitRangeTest, ARangeLeavesWhatFirefoxLeaves) {
    const CRangeCase cases[] = {
        {"older than a year, its last day included",
         {0, NOW - 365 * DAY},
         3,
         8,
         "2 3 4 5",
         "4 5 8",
         "4",
         "1 0 0 1",
         "5 NULL NULL 1",
         "11 11 11 00",
         "1 2 3 4",
         "1 1 1 0"},
        {"the last two days",
         {NOW - 2 * DAY, NOW},
         1,
         1,
         "1 2 3 4 6 7",
         "1 2 3 4 5 6 7 9 10 11",
         "1 4",
         "2 2 1 1 0 1",
         "730 5 730 1095 700 400",
         "00 00 00 00 00 00",
         "1 2 3 5",
         "0 0 0 0"},
        {"one instant, both its ends included",
         {NOW - 10 * DAY, NOW - 10 * DAY},
         0,
         1,
         "1 2 3 4 5 6 7",
         "1 2 3 5 6 7 8 9 10 11",
         "1",
         "2 2 1 1 1 0 1",
         "730 5 730 1095 1 700 400",
         "00 11 00 00 00 00 00",
         "1 2 3 4 5",
         "1 0 0 0 0"},
        {"a range with no visit",
         {NOW + DAY, NOW + 2 * DAY},
         0,
         0,
         "1 2 3 4 5 6 7",
         "1 2 3 4 5 6 7 8 9 10 11",
         "1 4",
         "2 2 1 1 1 0 1",
         "730 5 730 1095 1 700 400",
         "00 00 00 00 00 00 00",
         "1 2 3 4 5",
         "0 0 0 0 0"},
    };
    for (const CRangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CScratchDir dir;
        const std::string path = dir.File("places.sqlite");
        std::string error;
        ASSERT_TRUE(ExecSql(path, HistorySql(), error)) << error;

        long long visits = -1, places = -1;
        ASSERT_EQ(CountVisitsBetween(path, c.range, visits, places, error), 1) << error;
        EXPECT_EQ(visits, c.visits);

        CEraseOutcome outcome;
        ASSERT_EQ(EraseVisitsBetween(path, c.range, outcome), 1) << outcome.error;
        EXPECT_EQ(outcome.places, c.places);
        EXPECT_EQ(outcome.visits, c.visits);
        const auto query = [&path](const std::string& sql) { return QueryColumn(path, sql); };
        EXPECT_EQ(query("SELECT id FROM moz_places ORDER BY id"), c.placeIds);
        EXPECT_EQ(query("SELECT id FROM moz_historyvisits ORDER BY id"), c.visitIds);
        EXPECT_EQ(query("SELECT visit_id FROM moz_historyvisits_extra ORDER BY visit_id"),
                  c.extraIds);
        EXPECT_EQ(query("SELECT visit_count FROM moz_places ORDER BY id"), c.counts);
        EXPECT_EQ(query("SELECT CASE WHEN last_visit_date IS NULL THEN 'NULL' ELSE (" + At(NOW) +
                        " - last_visit_date) / " + At(DAY) + " END FROM moz_places ORDER BY id"),
                  c.lastVisits);
        EXPECT_EQ(query("SELECT recalc_frecency || recalc_alt_frecency FROM moz_places ORDER BY "
                        "id"),
                  c.recalc);
        EXPECT_EQ(query("SELECT id FROM moz_origins ORDER BY id"), c.originIds);
        EXPECT_EQ(query("SELECT recalc_frecency FROM moz_origins ORDER BY id"), c.originRecalc);
        EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
    }
}

// The other stores are searched for the places erased, and only for them.
TEST(VisitRangeTest, TheErasedPlacesAddressesAreGiven) {
    const CScratchDir dir;
    const std::string path = dir.File("places.sqlite");
    std::string error;
    ASSERT_TRUE(ExecSql(path, HistorySql(), error)) << error;
    platform::CFileIdentity shown;
    ASSERT_TRUE(platform::ReadFileIdentity(path, shown));
    CEraseOutcome outcome;
    std::vector<std::string> urls = {"left from before"};
    ASSERT_EQ(EraseVisitsBetween(shown, {0, NOW - 365 * DAY}, outcome, &urls), 1) << outcome.error;
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, (std::vector<std::string>{"https://a.example/embed", "https://a.example/old",
                                              "https://e.example/"}));
}

} // namespace
