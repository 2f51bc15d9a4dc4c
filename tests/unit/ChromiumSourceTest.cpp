// Chrome and the browsers built on Chromium: their folders, their profiles
// from Local State, and their History files read as Firefox's are, without
// a browser. A real Chromium's own files are tested in ChromiumRealTest.
#include "history/ChromiumHistory.h"
#include "history/HistoryLoader.h"
#include "platform/BrowserFolders.h"
#include "session/CHistorySession.h"
#include "session/ChromiumBookmarks.h"
#include "session/ChromiumProfiles.h"
#include "session/EraseTexts.h"
#include "session/HistorySource.h"

#include "BrowserHomes.h"
#include "ChromiumFixtures.h"
#include "QtEventLoop.h"
#include "StandIn.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Static initialisers in one file run in order of declaration, so the event loop is set up before
// any test below is registered, let alone run. The comma expression gives the call a value to
// initialise the bool with, whatever it returns.
[[maybe_unused]] const bool g_qt = (UseQtEventLoop("chromium_source_test"), true);

// A fixed time: 2026-03-01 12:00:00 UTC.
constexpr int64_t NOON = 1772366400;

// The expected folders are written with '/' and compared as text, so on Windows
// "AppData/Local/Chromium/User Data" has to get backslashes first. Elsewhere the path comes back
// unchanged. The parameter is a copy, so the caller's string is not touched.
std::string Native(std::string path) {
#ifdef _WIN32
    for (char& c : path)
        c = c == '/' ? '\\' : c;
#endif
    return path;
}

void WriteText(const std::string& path, const std::string& text) {
    // The tests name files in folders that do not exist yet, such as "User Data" below a new
    // scratch folder. Folders already there are no error, and a failure throws and so fails the
    // test.
    fs::create_directories(U8(path).parent_path());
    WriteBytes(path, text);
}

// The fields stand in the order of AddHistoryRow's parameters, which fills them by position. All
// five are strings, so a changed order would still compile and put values in the wrong fields.
struct CRow {
    std::string url, title, visits, date, id;
};

class CCollect : public CHistorySink {
public:
    // Each view is copied into a string of its own, so the rows stay valid after the source has
    // moved on or closed its file.
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view date, std::string_view id) override {
        rows.push_back({std::string(url), std::string(title), std::string(visits),
                        std::string(date), std::string(id)});
    }
    // Rows are appended and not cleared, so a sink used for two loads holds the rows of both. The
    // fixture's Load makes a new sink each time for that reason.
    std::vector<CRow> rows;
};

// ---- Folders ----

class ChromiumFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { UseHomeFolder(home); }
    CScratchDir dir;
    // Members are initialised in the order they are declared, so dir has to stay above home, whose
    // path is taken from it.
    const std::string home = dir.File("home");
};

// The tables give the order as well as the paths, since the entries are compared index by index. A
// browser with several possible places, such as Chromium with three outside Windows, has one entry
// for each.
TEST_F(ChromiumFoldersTest, EachBrowsersUserDataFolders) {
    struct Expected {
        const char* browser;
        const char* folder; // below home, "/" for the separator
    };
#ifdef _WIN32
    const Expected table[] = {
        {"Chrome", "AppData/Local/Google/Chrome/User Data"},
        {"Chromium", "AppData/Local/Chromium/User Data"},
        {"Brave", "AppData/Local/BraveSoftware/Brave-Browser/User Data"},
        {"Edge", "AppData/Local/Microsoft/Edge/User Data"},
        {"Vivaldi", "AppData/Local/Vivaldi/User Data"},
        {"Opera", "AppData/Roaming/Opera Software/Opera Stable"},
    };
#else
    const Expected table[] = {
        {"Chrome", ".config/google-chrome"},
        {"Chrome", ".var/app/com.google.Chrome/config/google-chrome"},
        {"Chromium", ".config/chromium"},
        {"Chromium", "snap/chromium/common/chromium"},
        {"Chromium", ".var/app/org.chromium.Chromium/config/chromium"},
        {"Brave", ".config/BraveSoftware/Brave-Browser"},
        {"Brave", ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
        {"Edge", ".config/microsoft-edge"},
        {"Edge", ".var/app/com.microsoft.Edge/config/microsoft-edge"},
        {"Vivaldi", ".config/vivaldi"},
        {"Vivaldi", ".var/app/com.vivaldi.Vivaldi/config/vivaldi"},
        {"Opera", ".config/opera"},
        {"Opera", ".var/app/com.opera.Opera/config/opera"},
    };
#endif
    const std::vector<platform::CBrowserFolder> folders = platform::ChromiumFolders();
    // An assertion that ends the test, because the loop below indexes the table by the list's size
    // and a longer list would read past the table's end.
    ASSERT_EQ(folders.size(), std::size(table));
    for (size_t i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(folders[i].browser, table[i].browser) << i;
        EXPECT_EQ(folders[i].folder, home + SEPARATOR + Native(table[i].folder)) << i;
    }
#ifndef _WIN32
    // XDG_CONFIG_HOME moves the configuration folders, and the caches follow XDG_CACHE_HOME.
    SetEnvironment("XDG_CONFIG_HOME", (home + "/xdg").c_str());
    SetEnvironment("XDG_CACHE_HOME", (home + "/cache").c_str());
    // The list is asked for anew after each change of the environment, so these checks hold only
    // while ChromiumFolders reads the variables at every call. The front entry is Chrome's, as the
    // table above has shown.
    EXPECT_EQ(platform::ChromiumFolders().front().folder, home + "/xdg/google-chrome");
    EXPECT_EQ(platform::ChromiumFolders().front().localRoot, home + "/cache/google-chrome");
    // CHROME_CONFIG_HOME moves Chrome's and Chromium's alone, as their own
    // code reads it; a relative one is not taken.
    for (const char* value : {"relative/chrome", ""}) {
        // XDG_CONFIG_HOME is still set from above, so a value that is not taken falls back to
        // home/xdg and not to home/.config.
        SetEnvironment("CHROME_CONFIG_HOME", value);
        EXPECT_EQ(platform::ChromiumFolders().front().folder, home + "/xdg/google-chrome");
    }
    SetEnvironment("CHROME_CONFIG_HOME", (home + "/chrome").c_str());
    // Collects the folders that begin with home/chrome/; rfind with position 0 can match at the
    // start alone. Exactly two may move, Chrome's and then Chromium's, so a Brave or Edge folder
    // following this variable would show as an extra entry.
    std::vector<std::string> moved;
    for (const platform::CBrowserFolder& folder : platform::ChromiumFolders())
        if (folder.folder.rfind(home + "/chrome/", 0) == 0)
            moved.push_back(folder.folder);
    EXPECT_EQ(moved, (std::vector<std::string>{home + "/chrome/google-chrome",
                                               home + "/chrome/chromium"}));
    SetEnvironment("CHROME_CONFIG_HOME", nullptr);
    // XDG_CONFIG_HOME still names a folder here, yet without HOME the list must be empty.
    SetEnvironment("HOME", nullptr);
    EXPECT_TRUE(platform::ChromiumFolders().empty());
#endif
}

// ---- Local State ----

struct LocalStateCase {
    // Becomes the test's name once each character that is not a letter or digit is turned into
    // '_', so two cases must still differ after that.
    const char* name;
    const char* json; // nullptr: no Local State
    bool read;
    // The order counts: the test joins the profiles as they are listed and compares one string.
    const char* profiles; // "folder=name" joined by "|"
    // Compared only when read is true, so the cases that cannot be read leave it empty.
    const char* lastUsed;
};

const LocalStateCase LOCAL_STATE_CASES[] = {
    {"missing", nullptr, false, "", ""},
    {"not JSON", "{\"profile\": ", false, "", ""},
    {"an array", "[1, 2]", false, "", ""},
    {"no profiles", "{\"browser\": {}}", true, "", "Default"},
    {"one profile, never switched",
     R"({"profile": {"info_cache": {"Default": {"name": "Your Chromium"}},
         "profiles_order": ["Default"]}})",
     true, "Default=Your Chromium", "Default"},
    {"the browser's order, then the others",
     R"({"profile": {"info_cache": {"Default": {"name": "Home"}, "Profile 1": {"name": "Work"},
         "Profile 2": {"name": "Travel"}}, "profiles_order": ["Profile 2", "Default", "Gone"],
         "last_used": "Profile 1"}})",
     true, "Profile 2=Travel|Default=Home|Profile 1=Work", "Profile 1"},
    {"a profile without a name, and names beyond ASCII",
     R"({"profile": {"info_cache": {"Profile 3": {}, "Default": {"name": "Ma\u00efa \u65e5"}},
         "last_used": ""}})",
     true,
     "Default=Ma\xC3\xAF"
     "a \xE6\x97\xA5|Profile 3=Profile 3",
     "Default"},
    {"values of other types",
     R"({"profile": {"info_cache": {"Default": {"name": 7}}, "profiles_order": "Default",
         "last_used": 3}})",
     true, "Default=Default", "Default"},
};

class LocalStateTest : public ::testing::TestWithParam<LocalStateCase> {};

TEST_P(LocalStateTest, NamesTheProfilesAndTheLastUsed) {
    const LocalStateCase& c = GetParam();
    CScratchDir dir;
    // A null json writes nothing, which leaves the folder without a Local State; an empty string
    // would have made an empty file instead.
    if (c.json)
        WriteText(dir.File(LOCAL_STATE_FILE_NAME), c.json);
    const CLocalState state = ReadLocalState(dir.Path());
    EXPECT_EQ(state.read, c.read);
    // Builds the same form as the table's, with "|" before every profile but the first: "Profile
    // 2=Travel|Default=Home|Profile 1=Work".
    std::string profiles;
    for (const CLocalState::CProfile& profile : state.profiles)
        profiles += (profiles.empty() ? "" : "|") + profile.folder + "=" + profile.name;
    EXPECT_EQ(profiles, c.profiles);
    if (c.read) {
        EXPECT_EQ(state.lastUsed, c.lastUsed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalStateTest, ::testing::ValuesIn(LOCAL_STATE_CASES),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "not JSON" becomes "not_JSON". The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// ---- The list of profiles ----

TEST_F(ChromiumFoldersTest, ProfilesOfEveryFamilyFirefoxsFirstAndItsDefaultAtStart) {
    // 1. Chrome with two profiles, the second used last; Edge with one.
    const std::vector<platform::CBrowserFolder> folders = platform::ChromiumFolders();
    // Chrome's folder is the first of the list on each platform, as the folder test checks.
    const std::string chrome = folders.front().folder;
    // Edge has two folders outside Windows; the check for an empty string keeps the first of them.
    std::string edge;
    for (const platform::CBrowserFolder& folder : folders)
        if (folder.browser == "Edge" && edge.empty())
            edge = folder.folder;
    WriteText(chrome + SEPARATOR + LOCAL_STATE_FILE_NAME,
              R"({"profile": {"info_cache": {"Default": {"name": "Home"},
                  "Profile 1": {"name": "Work & play"}}, "last_used": "Profile 1"}})");
    // Edge's only profile has the folder "Default" but the shown name "Profile 1", the same text
    // as the folder of Chrome's second profile. Code that mixed up names and folders would mark or
    // open the wrong one.
    WriteText(edge + SEPARATOR + LOCAL_STATE_FILE_NAME,
              R"({"profile": {"info_cache": {"Default": {"name": "Profile 1"}}}})");
    // No History file is written at this path. The profiles are listed from Local State alone, so
    // the file need not exist for these checks.
    const std::string work = chrome + SEPARATOR + "Profile 1" + SEPARATOR + "History";
    const std::vector<CBrowserProfile> chromium = ListChromiumProfiles();
    ASSERT_EQ(chromium.size(), 3u);
    EXPECT_EQ(chromium[0].browser, "Chrome");
    EXPECT_EQ(chromium[0].name, "Home");
    // The default is the profile used last, not the folder called "Default": last_used names
    // "Profile 1", so "Home" is not marked.
    EXPECT_FALSE(chromium[0].isDefault);
    EXPECT_EQ(chromium[1].historyFile, work);
    EXPECT_EQ(chromium[1].name, "Work & play");
    EXPECT_TRUE(chromium[1].isDefault);
    EXPECT_EQ(chromium[2].browser, "Edge");
    // Edge's Local State has no last_used, so its "Default" folder counts as the last used. The
    // list now holds two defaults, one for each browser, and the next step shows that Chrome's
    // wins by coming earlier.
    EXPECT_TRUE(chromium[2].isDefault);

    // 2. Without Firefox, Chrome's last used profile is shown at start.
    std::string start;
    ASSERT_EQ(FindDefaultBrowserHistoryFile(start), 1);
    EXPECT_EQ(start, work);

    // 3. With every Firefox-based browser too, theirs come first, and Firefox's
    // default is the one shown at start.
    const std::vector<CFoundProfile> firefox = MakeHomeOfEveryBrowser(home);
    const std::vector<CBrowserProfile> every = ListBrowserProfiles();
    // The Chromium profiles have to be still there in full, so the index firefox.size() is the
    // first entry after the Firefox family, where Chrome's first profile must stand.
    ASSERT_EQ(every.size(), firefox.size() + chromium.size());
    EXPECT_EQ(every.front().historyFile, firefox.front().historyFile);
    EXPECT_EQ(every[firefox.size()].historyFile, chromium.front().historyFile);
    ASSERT_EQ(FindDefaultBrowserHistoryFile(start), 1);
    EXPECT_EQ(FamilyOfHistoryFile(start), HistoryFamily::Firefox);
    EXPECT_NE(start.find("a.default-release"), std::string::npos) << start;
}

// None of the history files in the table is created, so the family has to come from the path and
// from the Local State in the folder above the profile's. The entry with spaces around it must be
// trimmed before that folder can be found. A path with no sign of Chromium, the empty one
// included, counts as Firefox's.
TEST(HistoryFamilyTest, TheProfilesFolderSaysWhichFamily) {
    CScratchDir dir;
    WriteText(dir.File("User Data") + SEPARATOR + LOCAL_STATE_FILE_NAME, "{}");
    WriteText(dir.File("firefox") + SEPARATOR + "profiles.ini", "[Profile0]\nPath=p\n");
    const struct {
        std::string path;
        HistoryFamily family;
    } table[] = {
        {dir.File("firefox") + SEPARATOR + "p" + SEPARATOR + "places.sqlite",
         HistoryFamily::Firefox},
        {dir.File("User Data") + SEPARATOR + "Profile 1" + SEPARATOR + "History",
         HistoryFamily::Chromium},
        // Beside a Local State, whatever its name; or named History anywhere.
        {"  " + dir.File("User Data") + SEPARATOR + "Default" + SEPARATOR + "copy.db ",
         HistoryFamily::Chromium},
        {dir.File("History"), HistoryFamily::Chromium},
        {dir.File("places.sqlite"), HistoryFamily::Firefox},
        {"", HistoryFamily::Firefox},
    };
    for (const auto& row : table)
        EXPECT_EQ(FamilyOfHistoryFile(row.path), row.family) << row.path;
}

// ---- Bookmarks ----

TEST(ChromiumBookmarksTest, EveryUrlNodeOfEveryRootAndBothFiles) {
    CScratchDir dir;
    // A profile without bookmark files has been read successfully and has no bookmarks; read turns
    // false for a file that is there but cannot be understood.
    EXPECT_TRUE(ReadChromiumBookmarks(dir.Path()).read);
    EXPECT_TRUE(ReadChromiumBookmarks(dir.Path()).urls.empty());
    WriteText(dir.File("Bookmarks"),
              ChromiumBookmarksJson({"https://bar.example/", "https://twice.example/"},
                                    {"https://inner.example/x?y=1"}));
    WriteText(dir.File("AccountBookmarks"),
              ChromiumBookmarksJson({"https://twice.example/", "https://account.example/"}));
    const CChromiumBookmarks bookmarks = ReadChromiumBookmarks(dir.Path());
    EXPECT_TRUE(bookmarks.read);
    EXPECT_EQ(bookmarks.urls,
              (std::vector<std::string>{"https://account.example/", "https://bar.example/",
                                        "https://inner.example/x?y=1", "https://twice.example/"}));

    // A file that is no bookmark file says so, and keeps the other's.
    WriteText(dir.File("AccountBookmarks"), "{\"roots\": [");
    const CChromiumBookmarks damaged = ReadChromiumBookmarks(dir.Path());
    EXPECT_FALSE(damaged.read);
    // The three are bar, twice and inner from Bookmarks, which is still whole; the address known
    // only to the damaged file is gone.
    EXPECT_EQ(damaged.urls.size(), 3u);
}

// ---- The History file ----

class ChromiumHistoryTest : public ::testing::Test {
protected:
    // The rows get the ids 1 to 8 in the order given here, and the tests below refer to them by
    // id: new.example is 4 and files.example is 7. Of the eight, one is hidden, one is a chrome:
    // address and two are bookmarked, one of these inside a folder, which leaves four to show. A
    // new row or a changed order alters the ids and counts that the tests expect.
    void SetUp() override {
        // Dates are shown in local time, so the zone is fixed to make the expected texts hold on
        // any machine.
        SetTimeZone("UTC");
        ASSERT_TRUE(MakeChromiumHistory(
            history,
            {
                {"https://old.example/", "Old", 1, ChromiumTime(NOON - 86400), false},
                {"https://marked.example/", "Bookmarked", 3, ChromiumTime(NOON), false},
                {"https://hidden.example/frame", "Hidden", 1, ChromiumTime(NOON), true},
                {"https://new.example/a?b=c", "New \xE2\x80\x93 page", 2, ChromiumTime(NOON + 5),
                 false},
                {"chrome://settings/", "Settings", 1, ChromiumTime(NOON + 6), false},
                {"http://never.example/", "", 0, 0, false},
                {"ftp://files.example/", "Files", 1, ChromiumTime(NOON + 1), false},
                {"https://inner.example/", "In a folder", 1, ChromiumTime(NOON + 2), false},
            }));
        WriteText(profile + SEPARATOR + "Bookmarks",
                  ChromiumBookmarksJson({"https://marked.example/"}, {"https://inner.example/"}));
    }
    // The outcome belongs to the caller, who can then check whether the load was partial or print
    // its message when the rows are wrong. A load that does not return 1 is reported here, and the
    // rows that did arrive are still handed back.
    std::vector<CRow> Load(CLoadOutcome& outcome) {
        CCollect sink;
        EXPECT_EQ(ChromiumHistorySource().Load(history, sink, outcome), 1);
        return sink.rows;
    }

    CScratchDir dir;
    const std::string profile = dir.File("Default");
    // The comma expression creates the profile folder before the path is formed, so the folder
    // exists by the time SetUp makes the database in it. This relies on dir and profile being
    // declared above.
    const std::string history =
        (fs::create_directories(U8(profile)), profile + SEPARATOR + "History");
};

TEST_F(ChromiumHistoryTest, RowsAsFirefoxsAreShownMostRecentFirst) {
    CLoadOutcome outcome;
    const std::vector<CRow> rows = Load(outcome);
    EXPECT_FALSE(outcome.partial);
    // Hidden, bookmarked and chrome: addresses are left out; times as Firefox's.
    const std::vector<std::vector<std::string>> expected = {
        {"https://new.example/a?b=c", "New \xE2\x80\x93 page", "2", "01-03-2026  12:00:05", "4"},
        {"ftp://files.example/", "Files", "1", "01-03-2026  12:00:01", "7"},
        {"https://old.example/", "Old", "1", "28-02-2026  12:00:00", "1"},
        {"http://never.example/", "", "0", "", "6"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].url, expected[i][0]) << i;
        EXPECT_EQ(rows[i].title, expected[i][1]) << i;
        EXPECT_EQ(rows[i].visits, expected[i][2]) << i;
        EXPECT_EQ(rows[i].date, expected[i][3]) << i;
        EXPECT_EQ(rows[i].id, expected[i][4]) << i;
    }
    // The same date text as a Firefox time of that moment.
    EXPECT_EQ(rows[0].date, FormatVisitedDate(std::to_string((NOON + 5) * INT64_C(1000000))));
    CLoadOutcome count;
    EXPECT_EQ(ChromiumHistorySource().Count(history, count), 1);
    // Count has to leave out the same rows as Load, so it gives 4 here and not the 8 that the
    // table holds.
    EXPECT_EQ(count.rows, static_cast<int>(rows.size()));
}

TEST_F(ChromiumHistoryTest, ABookmarkFileThatCannotBeReadKeepsNothingOut) {
    WriteText(profile + SEPARATOR + "Bookmarks", "not JSON");
    CLoadOutcome outcome;
    // Six are the four usual rows and the two bookmarked ones, which can no longer be recognised.
    // The hidden row and the chrome: address stay out, as that does not depend on the bookmark
    // file.
    EXPECT_EQ(Load(outcome).size(), 6u);
}

TEST_F(ChromiumHistoryTest, AFileTheBrowserHoldsIsReadAndNeitherItNorItsJournalChanges) {
    // Chromium's own hold: exclusive locking mode, a transaction under way.
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(history.c_str(), &browser), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(browser,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE urls SET title = 'Uncommitted' WHERE id = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(browser);
    const std::string journal = history + "-journal";
    // These are taken after the transaction has begun, so any difference found later comes from
    // the load and not from the browser's own update. The modification time also shows a write
    // that put the same bytes back.
    const std::string before = ReadBytes(history);
    const std::string journalBefore = ReadBytes(journal);
    const auto time = fs::last_write_time(U8(history));
    CLoadOutcome outcome;
    const std::vector<CRow> rows = Load(outcome);
    ASSERT_EQ(rows.size(), 4u) << LoadMessageText(outcome) << outcome.sqliteError;
    // What was committed, never what the browser has not.
    EXPECT_EQ(rows[2].title, "Old");
    EXPECT_EQ(ReadBytes(history), before);
    EXPECT_EQ(ReadBytes(journal), journalBefore);
    EXPECT_EQ(fs::last_write_time(U8(history)), time);
    // Closing the connection rolls back its open transaction, which changes the files, so it has
    // to come after the comparisons.
    sqlite3_close(browser);
}

TEST_F(ChromiumHistoryTest, ACommitCaughtHalfWrittenIsUndoneInTheCopy) {
    // 1. Enough hidden rows that a transaction over all of them cannot stay
    // in a small page cache.
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(history.c_str(), &browser), SQLITE_OK);
    // The filler rows are hidden, so the list still has its four rows however many are added here.
    ASSERT_EQ(sqlite3_exec(browser,
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 3000) INSERT INTO urls(url, title, last_visit_time, hidden) "
                           "SELECT 'https://filler.example/' || i, 'filler', 1, 1 FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string committed = ReadBytes(history);
    // 2. The file as a crash in the middle of the browser's commit leaves it:
    // changed pages in it, their old contents in the journal.
    ASSERT_EQ(sqlite3_exec(browser,
                           "PRAGMA journal_mode=PERSIST; PRAGMA cache_size=1; BEGIN;"
                           "UPDATE urls SET title = 'Uncommitted';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // With a page cache this small, SQLite has to write changed pages into the file before the
    // commit, after saving their old contents in the journal. Both files are read while the
    // transaction is open, as this is the state that a crash would leave.
    const std::string half = ReadBytes(history);
    const std::string journal = ReadBytes(history + "-journal");
    // The rollback and the close let go of the files before the saved bytes are put back. In the
    // other order the rollback would undo them again.
    sqlite3_exec(browser, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(browser);
    // If no changed page had reached the file, the load below would succeed without having to undo
    // anything, and the test would prove nothing.
    ASSERT_NE(half, committed) << "the transaction wrote nothing into the file";
    WriteBytes(history, half);
    // The journal is restored too, since the rollback made its contents invalid and SQLite could
    // not undo the changed pages without it.
    WriteBytes(history + "-journal", journal);
    // 3. The copy is read as it was before that commit.
    CLoadOutcome outcome;
    const std::vector<CRow> rows = Load(outcome);
    ASSERT_EQ(rows.size(), 4u) << LoadMessageText(outcome) << outcome.sqliteError;
    // The update changed the title of every row, so a page that was not restored would show up
    // here by its title.
    for (const CRow& row : rows)
        EXPECT_NE(row.title, "Uncommitted") << row.url;
    // 4. The user's half-written file is left for its browser to undo.
    EXPECT_EQ(ReadBytes(history), half);
    EXPECT_EQ(ReadBytes(history + "-journal"), journal);
}

// The file is a sound database, but it has Firefox's table name and no urls table. That must be
// told apart from a file that does not exist, and the same outcome object is used for both loads,
// so the second has to replace the first one's message.
TEST_F(ChromiumHistoryTest, AFileWithoutUrlsSaysItHoldsNoHistory) {
    CScratchDir other;
    const std::string path = other.File("History");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE moz_places(id INTEGER PRIMARY KEY);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    CCollect sink;
    CLoadOutcome outcome;
    EXPECT_EQ(ChromiumHistorySource().Load(path, sink, outcome), 0);
    EXPECT_EQ(outcome.message, LOAD_MSG_NO_HISTORY_DATA);
    EXPECT_EQ(ChromiumHistorySource().Load(other.File("none"), sink, outcome), 0);
    EXPECT_EQ(outcome.message, LOAD_MSG_NOT_FOUND);
}

// ---- The session ----

// What a session on the fixture's file reports.
class ChromiumSessionTest : public ChromiumHistoryTest {
protected:
    // The base makes the History file that the session loads, so it runs first. The signals are
    // connected before ShowHistory, or the reports of the first load would be missed.
    void SetUp() override {
        ChromiumHistoryTest::SetUp();
        // Rows can arrive in several batches, so their counts are added up.
        QObject::connect(&session, &CHistorySession::rowsArrived,
                         [this](CRowStore& batch) { rows += batch.Count(); });
        QObject::connect(&session, &CHistorySession::loadFinished,
                         [this](const CLoadReport& report) { loaded = report; });
        // Reports are kept in a list and not overwritten, so a test can wait for the nth one and
        // see that no other came in between.
        QObject::connect(&session, &CHistorySession::eraseFinished,
                         [this](const CEraseReport& report) { erased.push_back(report); });
        QObject::connect(&session, &CHistorySession::siteCounted,
                         [this](const CSiteCount& count) { site = count; });
        QObject::connect(&session, &CHistorySession::rangeCounted,
                         [this](const CRangeCount& count) { range = count; });
        ShowHistory();
    }
    void ShowHistory() {
        // Both are cleared before the load starts: an old report would end the wait at once, and
        // old rows would be added to the new ones.
        loaded.reset();
        rows = 0;
        ASSERT_EQ(session.Load(history), LoadStart::Started);
        // The report alone is not enough to go on; the session must also accept commands again
        // before a test asks it to erase.
        ASSERT_TRUE(Pump([&] { return loaded.has_value() && session.CanRun(Command::RemoveAll); }));
        ASSERT_EQ(loaded->result, LoadResult::Done);
    }
    // The next erase's report, once the session may run commands again.
    CEraseReport Await(size_t count) {
        EXPECT_TRUE(Pump([&] { return erased.size() >= count && session.CanRun(Command::Load); }));
        return erased.empty() ? CEraseReport{} : erased.back();
    }
    // The addresses the file's urls table holds, in id order.
    std::vector<std::string> Urls() {
        std::vector<std::string> urls;
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(history.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT url FROM urls ORDER BY id;", -1, &stmt, nullptr) ==
                SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                urls.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return urls;
    }

    CHistorySession session;
    // The optional tells a report that has not arrived from one that holds default values.
    std::optional<CLoadReport> loaded;
    int rows = 0;
    std::vector<CEraseReport> erased;
    std::optional<CSiteCount> site;
    std::optional<CRangeCount> range;
};

// Remove and Remove All run on Chromium's file; Forget This Site and Erase by
// Date end at once, refused, and write nothing.
TEST_F(ChromiumSessionTest, RowsAndAllAreErasedAndTheSiteAndDatesRefused) {
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(session.CanEraseShownFile(EraseKind::Rows));
    EXPECT_TRUE(session.CanEraseShownFile(EraseKind::All));
    EXPECT_FALSE(session.CanEraseShownFile(EraseKind::Site));
    EXPECT_FALSE(session.CanEraseShownFile(EraseKind::Range));
    EXPECT_FALSE(session.NeedsBrowserClosed());

    // 1. The refused ones.
    const std::string before = ReadBytes(history);
    // The folder's listing is compared as well as the file's bytes, so a journal or temporary file
    // left behind would be noticed.
    const std::string files = ListFolder(profile);
    EXPECT_TRUE(session.CountSite("new.example", true));
    // Counting the site is refused, so no real count is available. One marked as counted is filled
    // in by hand, so that the refusal comes from the file's family and not from a missing count.
    CSiteCount counted;
    counted.host = counted.domain = "new.example";
    counted.counted = true;
    EXPECT_TRUE(session.ForgetSite(counted, {0}, 0, true));
    EXPECT_TRUE(session.CountRange({0, LLONG_MAX}, true));
    EXPECT_TRUE(session.EraseRange({0, LLONG_MAX}, true));
    // No event loop runs between the calls and this check, so the refusals must be reported during
    // the calls themselves. The calls return true although the work is refused; the refusal is in
    // the reports. The two counts are not erases and report through site and range.
    ASSERT_EQ(erased.size(), 2u);
    for (const CEraseReport& report : erased) {
        EXPECT_EQ(report.result, EraseResult::Failed);
        EXPECT_EQ(report.outcome.failure, EraseFailure::NotSupported);
        EXPECT_EQ(EraseFailureText(report.kind, report.result, report.outcome),
                  MSG_ERASE_NOT_SUPPORTED);
        EXPECT_TRUE(report.removal.rows.empty());
    }
    // Both must hold a value before they are dereferenced below.
    ASSERT_TRUE(site && range);
    EXPECT_EQ(site->failure, EraseFailure::NotSupported);
    EXPECT_EQ(range->failure, EraseFailure::NotSupported);
    EXPECT_FALSE(session.HoldsProfile());
    EXPECT_EQ(ReadBytes(history), before);
    EXPECT_EQ(ListFolder(profile), files);

    // 2. A row: its address goes, and the list is told which row; the
    // visited links go whole, for Chromium to build anew.
    const std::string visitedLinks = profile + SEPARATOR + "Visited Links";
    WriteBytes(visitedLinks, "VLnk fingerprints");
    // The row is named twice: by its id and address in the file, and by its place in the shown
    // list, which is 0 because new.example is the most recent. The place comes back in the report,
    // so the list knows what to drop.
    EXPECT_TRUE(session.RemoveRows({{"4", "https://new.example/a?b=c"}}, {0}));
    CEraseReport report = Await(3);
    EXPECT_EQ(report.result, EraseResult::Done) << report.outcome.error;
    EXPECT_EQ(report.removal.rows, std::vector<int>{0});
    ASSERT_EQ(report.stores.size(), 1u);
    EXPECT_EQ(report.stores[0].store, ProfileStore::VisitedLinks);
    EXPECT_EQ(report.stores[0].state, StoreState::Changed);
    EXPECT_EQ(StoresSummaryText(report.stores),
              "Also removed from the profile: visited links (1).");
    EXPECT_FALSE(fs::exists(U8(visitedLinks)));
    EXPECT_FALSE(session.HasRemainder());
    ShowHistory();
    EXPECT_EQ(rows, 3);
    const std::vector<std::string> left = Urls();
    EXPECT_EQ(std::count(left.begin(), left.end(), "https://new.example/a?b=c"), 0);
    // One of the eight addresses is gone; the hidden, bookmarked and chrome: ones are not shown
    // but must still be there.
    EXPECT_EQ(left.size(), 7u);

    // 3. All: the bookmarked addresses stay, every row of the list goes.
    EXPECT_TRUE(session.EraseAll(true));
    report = Await(4);
    EXPECT_EQ(report.result, EraseResult::Done) << report.outcome.error;
    EXPECT_EQ(report.removal.by, CListRemoval::Rows::All);
    ASSERT_EQ(report.stores.size(), 1u);
    // Step 2 already removed the visited links and nothing has made them again, so this time the
    // store is missing and the summary has nothing to say.
    EXPECT_EQ(report.stores[0].state, StoreState::Missing);
    EXPECT_EQ(StoresSummaryText(report.stores), "");
    ShowHistory();
    EXPECT_EQ(rows, 0);
    // The hidden row and the chrome: address go too, although the list did not show them. What
    // stays is decided by the bookmarks, those inside folders included.
    EXPECT_EQ(Urls(),
              (std::vector<std::string>{"https://marked.example/", "https://inner.example/"}));
}

// A file another program holds, as a running Chromium holds its History in
// exclusive locking mode, fails the erase as in use and stays as it was.
TEST_F(ChromiumSessionTest, AHeldFileFailsAsInUseAndStaysAsItWas) {
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(history.c_str(), &browser), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its lock after the commit, so the file stays held
    // with no transaction open. The update matches no row and leaves the contents as they were.
    ASSERT_EQ(sqlite3_exec(browser,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE meta SET value = value WHERE 0; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(browser);
    const std::string before = ReadBytes(history);
    const std::string files = ListFolder(profile);
    EXPECT_TRUE(session.RemoveRows({{"4", "https://new.example/a?b=c"}}, {0}));
    CEraseReport report = Await(1);
    EXPECT_EQ(report.result, EraseResult::Failed);
    EXPECT_EQ(report.outcome.failure, EraseFailure::FileInUse) << report.outcome.error;
    EXPECT_TRUE(report.removal.rows.empty());
    EXPECT_TRUE(session.EraseAll(false));
    report = Await(2);
    EXPECT_EQ(report.outcome.failure, EraseFailure::FileInUse) << report.outcome.error;
    EXPECT_EQ(ReadBytes(history), before);
    EXPECT_EQ(ListFolder(profile), files);
    EXPECT_FALSE(session.HasRemainder());
    sqlite3_close(browser);
    // Once it lets go, the erase runs.
    EXPECT_TRUE(session.RemoveRows({{"4", "https://new.example/a?b=c"}}, {0}));
    EXPECT_EQ(Await(3).result, EraseResult::Done);
}

#ifndef _WIN32
// The Chromium that the user-data folder's lock names must be closed first;
// asked to, the session closes it, and only it, and erases.
TEST_F(ChromiumSessionTest, TheRunningBrowserIsClosedFirstWhenAsked) {
    // Two processes pose as browsers, and the lock will name just the first. The second runs from
    // the profile folder and must survive, which shows that the session goes by the lock and not
    // by whatever runs nearby.
    CStandIn chrome(dir.Path(), "chrome");
    CStandIn other(profile, "chromium");
    char host[256] = {};
    // One byte is held back so that the zeroed array keeps its final null, as gethostname need not
    // write one when it cuts a long name short.
    gethostname(host, sizeof host - 1);
    // Chromium's lock is a symbolic link whose target is the text "host-pid" and not a real file.
    // It lies in the user-data folder, one level above the profile.
    fs::create_symlink(std::string(host) + "-" + std::to_string(chrome.Pid()),
                       dir.File("SingletonLock"));
    EXPECT_TRUE(session.NeedsBrowserClosed());
    // Forgetting a site is refused for this family anyway, so there is no reason to ask for the
    // browser to be closed.
    EXPECT_FALSE(session.NeedsBrowserClosed(EraseKind::Site));
    // Not asked to: nothing is written while it runs.
    const std::string before = ReadBytes(history);
    EXPECT_TRUE(session.EraseAll(false));
    CEraseReport report = Await(1);
    EXPECT_EQ(report.result, EraseResult::Failed);
    EXPECT_EQ(report.outcome.failure, EraseFailure::BrowserRunning);
    EXPECT_TRUE(chrome.Running());
    EXPECT_EQ(ReadBytes(history), before);
    // Asked to: closed, then erased.
    EXPECT_TRUE(session.EraseAll(true));
    report = Await(2);
    EXPECT_EQ(report.result, EraseResult::Done) << report.outcome.error;
    // The process must have been asked to close and not been killed, as a real browser needs the
    // chance to save its data.
    EXPECT_EQ(chrome.HowItEnded(), CStandIn::CLOSED);
    EXPECT_TRUE(other.Running());
    // With the process that the lock named gone, the browser no longer counts as running, although
    // the test itself does not remove the link.
    EXPECT_FALSE(session.NeedsBrowserClosed());
}
#endif

} // namespace
