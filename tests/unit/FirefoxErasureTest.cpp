// A real Firefox on a profile the test makes: closed by asking, its history
// erased, then started again on what is left.
#include "FirefoxRun.h"
#include "HistoryFixtures.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "history/BrowserControl.h"
#include "history/HistoryEraser.h"
#include "history/HistoryLoader.h"
#include "history/RowDeletion.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pages with titles and icons, for Firefox to visit.
CPageAnswer TitledPage(const CPageRequest& request) {
    const std::string& path = request.target;
    CPageAnswer answer;
    answer.body = "<html><head><title>Erased title " + path +
                  "</title><link rel=\"icon\" href=\"/icon" + path + ".png\"></head><body>" + path +
                  "</body></html>";
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        // A 1x1 PNG.
        static const unsigned char PNG[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
            0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
            0xDA, 0x63, 0xFC, 0xCF, 0xC0, 0x50, 0x0F, 0x00, 0x04, 0x85, 0x01, 0x80, 0x84, 0xA9,
            0x8C, 0x21, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        answer.body.assign(reinterpret_cast<const char*>(PNG), sizeof PNG);
        answer.type = "image/png";
    }
    return answer;
}

class CUrlSink : public CHistorySink {
public:
    void AddHistoryRow(std::string_view url, std::string_view, std::string_view, std::string_view,
                       std::string_view) override {
        urls.insert(std::string(url));
    }
    std::set<std::string> urls;
};

std::set<std::string> LoadedUrls(const std::string& places) {
    CUrlSink sink;
    CLoadOutcome outcome;
    LoadHistoryFile(places, sink, outcome);
    return sink.urls;
}

TEST(FirefoxErasureTest, FirefoxClosesWhenAskedAndOpensTheErasedProfile) {
    ASSERT_TRUE(FirefoxInstalled())
        << FIREFOX << " is not installed: the README's test command installs it";
    CScratchDir dir;
    const std::string profile = dir.File("profile");
    const std::string otherProfile = dir.File("other");
    const std::string home = dir.File("home");
    const std::string otherHome = dir.File("other-home");
    for (const std::string& folder : {profile, otherProfile, home, otherHome})
        fs::create_directories(folder);
    WriteUserPrefs(profile);
    WriteUserPrefs(otherProfile);
    const std::string places = profile + "/places.sqlite";
    CPageServer server(TitledPage);
    const std::vector<std::string> pages = {"first.html", "second.html", "third.html"};

    // Firefox visits the pages; a Firefox of another profile runs beside it.
    {
        std::vector<std::string> urls;
        for (const std::string& page : pages)
            urls.push_back(server.Url(page));
        CTestFirefox firefox(profile, home, urls);
        CTestFirefox other(otherProfile, otherHome, {"about:blank"});
        ASSERT_TRUE(WaitUntil(
            [&] {
                // Firefox has written each page to its history and its icons.
                for (const std::string& file : {places, profile + "/favicons.sqlite"}) {
                    const std::string written = ReadBytes(file) + ReadBytes(file + "-wal");
                    for (const std::string& page : pages)
                        if (written.find(server.Url(page)) == std::string::npos)
                            return false;
                }
                return HoldsProfile(otherProfile);
            },
            FIREFOX_START, LOOK_INTERVAL))
            << "Firefox did not load the pages:\n"
            << ReadBytes(profile + "-firefox.log");
        ASSERT_EQ(IsBrowserRunning(places), 1);

        // Asked to close, it closes by itself and releases the profile.
        const CListedProcesses listed({firefox.Pid(), other.Pid()});
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(TerminateBrowser(places), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - asked,
                  std::chrono::milliseconds(CLOSE_WAIT_MS));
        EXPECT_NE(firefox.Ending(), "signal " + std::to_string(SIGKILL));
        EXPECT_FALSE(HoldsProfile(profile));
        EXPECT_EQ(IsBrowserRunning(places), 0);
        EXPECT_TRUE(other.Running());
        EXPECT_EQ(IsBrowserRunning(otherProfile + "/places.sqlite"), 1);
    }
    std::set<std::string> before = LoadedUrls(places);
    for (const std::string& page : pages)
        ASSERT_EQ(before.count(server.Url(page)), 1u) << page;
    const std::string bookmarks = QueryColumn(places, "SELECT count(*) FROM moz_bookmarks");
    const std::string icons = profile + "/favicons.sqlite";
    const char* ICON_PAGES =
        "SELECT count(*) FROM moz_pages_w_icons WHERE page_url LIKE 'http://127.0.0.1:%'";
    ASSERT_EQ(QueryColumn(icons, ICON_PAGES), "3");

    // Made anew, whatever share of the tables goes: Firefox must take that file too.
    SetRebuildShare(0.0);
    const std::shared_ptr<void> usual(nullptr,
                                      [](void*) { SetRebuildShare(DEFAULT_REBUILD_SHARE); });
    // Everything unbookmarked goes, with no byte of it left.
    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(places, outcome), 1) << outcome.error;
    EXPECT_GE(outcome.places, 3);
    const std::string bytes = ReadBytes(places) + ReadBytes(places + "-wal") + ReadBytes(icons) +
                              ReadBytes(icons + "-wal");
    EXPECT_EQ(QueryColumn(icons, ICON_PAGES), "0");
    for (const std::string& page : pages) {
        EXPECT_EQ(bytes.find(server.Url(page)), std::string::npos) << page;
        EXPECT_EQ(bytes.find("Erased title /" + page), std::string::npos) << page;
    }

    // Firefox takes the file as it is, and records a new visit in it.
    {
        CTestFirefox firefox(profile, home, {server.Url("after.html")});
        ASSERT_TRUE(WaitUntil(
            [&] {
                return ReadBytes(places + "-wal").find(server.Url("after.html")) !=
                       std::string::npos;
            },
            FIREFOX_START, LOOK_INTERVAL))
            << "Firefox did not start again:\n"
            << ReadBytes(profile + "-firefox.log");
        const CListedProcesses listed({firefox.Pid()});
        EXPECT_EQ(TerminateBrowser(places), 1);
        EXPECT_NE(firefox.Ending(), "signal " + std::to_string(SIGKILL));
    }
    EXPECT_FALSE(fs::exists(profile + "/places.sqlite.corrupt"));
    EXPECT_FALSE(fs::exists(profile + "/favicons.sqlite.corrupt"));
    EXPECT_EQ(QueryColumn(places, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(QueryColumn(places,
                          "SELECT count(*) FROM moz_places WHERE origin_id NOT IN (SELECT id "
                          "FROM moz_origins)"),
              "0");
    EXPECT_EQ(QueryColumn(places, "SELECT count(*) FROM moz_bookmarks"), bookmarks);
    const std::set<std::string> after = LoadedUrls(places);
    EXPECT_EQ(after.count(server.Url("after.html")), 1u);
    for (const std::string& page : pages)
        EXPECT_EQ(after.count(server.Url(page)), 0u) << page;
}

// Starts Firefox on the profile, lets it settle, and closes it as the
// program does; false, with its log, when it did not start.
::testing::AssertionResult RunFirefoxOnce(const std::string& profile, const std::string& home) {
    const std::string places = profile + "/places.sqlite";
    CTestFirefox firefox(profile, home, {"about:blank"});
    if (!WaitUntil([&] { return HoldsProfile(profile) && fs::exists(places); }, FIREFOX_START,
                   LOOK_INTERVAL))
        return ::testing::AssertionFailure() << ReadBytes(profile + "-firefox.log");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const CListedProcesses listed({firefox.Pid()});
    const int closed = TerminateBrowser(places);
    firefox.Ending();
    if (closed != 1)
        return ::testing::AssertionFailure() << "Firefox was not closed";
    return ::testing::AssertionSuccess();
}

// Many unbookmarked places with a visit each, for an erase that takes a while.
std::string FillerPlacesSql(int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(count) +
           ") INSERT INTO moz_places (url, title, rev_host, guid, url_hash, visit_count, "
           "last_visit_date) SELECT 'https://filler.example/page-' || i, 'Filler ' || i, "
           "'elpmaxe.rellif.', printf('f%011d', i), 0, 1, 1000000 + i FROM n;"
           "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) SELECT id, "
           "last_visit_date, 1 FROM moz_places WHERE rev_host = 'elpmaxe.rellif.';";
}

// A Firefox started while an erase writes finds the profile in use, and
// leaves the history where it is; afterwards it starts with every bookmark.
TEST(FirefoxErasureTest, FirefoxStartedDuringAnEraseLeavesTheHistoryInPlace) {
    ASSERT_TRUE(FirefoxInstalled())
        << FIREFOX << " is not installed: the README's test command installs it";
    CScratchDir dir;
    const std::string profile = dir.File("profile");
    const std::string home = dir.File("home");
    for (const std::string& folder : {profile, home})
        fs::create_directories(folder);
    WriteUserPrefs(profile);
    const std::string places = profile + "/places.sqlite";
    // 1. Firefox makes the profile, with its own bookmarks, and closes.
    ASSERT_TRUE(RunFirefoxOnce(profile, home));
    std::string error;
    ASSERT_TRUE(ExecSql(places, FillerPlacesSql(50000), error)) << error;
    const std::string bookmarks = QueryColumn(places, "SELECT count(*) FROM moz_bookmarks");
    ASSERT_NE(bookmarks, "0");

    // 2. In the middle of the erase, Firefox is started and waited for.
    std::string firefoxEnding;
    SetEraseTracer([&](const std::string& sql) {
        if (sql.rfind("DELETE FROM moz_places", 0) != 0 || !firefoxEnding.empty())
            return;
        CTestFirefox firefox(profile, home, {"about:blank"});
        WaitUntil([&] { return !firefox.Running(); }, FIREFOX_START, LOOK_INTERVAL);
        firefoxEnding = firefox.Ending();
    });
    CEraseOutcome outcome;
    const int erased = DeleteUnbookmarkedHistoryIn(places, outcome);
    SetEraseTracer({});
    ASSERT_EQ(erased, 1) << outcome.error;
    EXPECT_EQ(firefoxEnding, "exit 0") << ReadBytes(profile + "-firefox.log");
    EXPECT_NE(ReadBytes(profile + "-firefox.log").find("already running"), std::string::npos)
        << ReadBytes(profile + "-firefox.log");
    EXPECT_GE(outcome.places, 50000);
    EXPECT_FALSE(outcome.left.Any());

    // 3. The history is where it was, erased, with every bookmark.
    EXPECT_FALSE(fs::exists(places + ".corrupt"));
    EXPECT_FALSE(fs::exists(profile + "/favicons.sqlite.corrupt"));
    EXPECT_EQ(QueryColumn(places, "SELECT count(*) FROM moz_places WHERE rev_host = "
                                  "'elpmaxe.rellif.'"),
              "0");
    EXPECT_EQ(QueryColumn(places, "SELECT count(*) FROM moz_bookmarks"), bookmarks);

    // 4. Firefox starts on it again and keeps the bookmarks.
    ASSERT_TRUE(RunFirefoxOnce(profile, home));
    EXPECT_FALSE(fs::exists(places + ".corrupt"));
    EXPECT_EQ(QueryColumn(places, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(QueryColumn(places, "SELECT count(*) FROM moz_bookmarks"), bookmarks);
}

} // namespace
