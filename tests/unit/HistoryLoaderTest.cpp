/*
 * Drives the history loader against small SQLite databases built on the spot and compares the
 * rows, messages and flags it gives back. Most tests share a fixture: a scratch folder holds the
 * database, a sink collects the rows, and an outcome takes the message, row count and partial or
 * cancelled flags. Its Load also checks that the private temporary folder is empty afterwards.
 * Sink and outcome outlive a single load, so a test that loads more than once must clear the rows
 * itself. The remaining tests cover counting without loading, message texts and the conversion of
 * dates.
 */
#include "history/HistoryLoader.h"
#include "TestDb.h"
#include "TestEnvironment.h"
#include "history/Sqlite.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "HostileHistory.h"
#endif

namespace {

using Row = std::array<std::string, 5>; // url, title, visits, visited date, row id

class CCollectingSink : public CHistorySink {
public:
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view visitedDate, std::string_view rowId) override {
        rows.push_back({std::string(url), std::string(title), std::string(visits),
                        std::string(visitedDate), std::string(rowId)});
    }
    // With cancel set the short circuit answers yes without counting the poll. Otherwise the poll
    // is counted first and then compared: with cancelAfterPolls at 1, the first poll gives 1 > 1,
    // go on, and the second 2 > 1, stop.
    bool IsCancelled() const override { return cancel || ++polls > cancelAfterPolls; }
    std::vector<Row> rows;
    bool cancel = false;
    int cancelAfterPolls = 1 << 30;
    // Mutable because the interface makes IsCancelled const, yet each poll has to be counted.
    mutable int polls = 0;
};

// Uses EXPECT, not ASSERT, because an ASSERT returns without a value and so cannot stand in a
// function that returns a string.
std::string PrivateTempFolder() {
    std::string folder;
    EXPECT_EQ(platform::GetPrivateTempFolder(folder), 1);
    return folder;
}

class HistoryLoaderTest : public ::testing::Test {
protected:
    // The loader formats visit dates in local time, so the zone is pinned for the expected texts
    // to hold on any machine.
    void SetUp() override { SetTimeZone("UTC"); }
    // Loads path and checks that no working file is left behind.
    int Load(const std::string& path) {
        const int result = LoadHistoryFile(path, sink, outcome);
        // Checked after failed and cancelled loads too, since both come through here.
        EXPECT_EQ(ListFolder(PrivateTempFolder()), "");
        return result;
    }
    CScratchDir dir;
    CCollectingSink sink;
    CLoadOutcome outcome;
};

// Places covering the schemes, bookmarks, NULLs and dates, in current or old
// column order (the insert names its columns, so both schemas take it).
const char PLACES[] =
    "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES"
    " (1, 'https://a.example/', 'A', 3, 1457208429000000),"
    " (2, 'HTTP://UPPER.example/', 'Upper', 1, 1000000),"
    " (3, 'ftp://files.example/', 'Files', 2, 999999),"
    " (4, 'file:///etc/passwd', 'File', 1, 5000000),"
    " (5, 'place:sort=8', 'Place', 1, 5000000),"
    " (6, 'about:blank', 'About', 1, 5000000),"
    " (7, 'https://bookmarked.example/', 'Kept', 9, 6000000),"
    " (8, 'https://nulls.example/', NULL, NULL, NULL),"
    " (9, NULL, 'No url', 1, 7000000),"
    " (10, 'ftps://secure.example/', 'Secure', 4, 2000000);"
    "INSERT INTO moz_bookmarks (id, type, fk, parent) VALUES (1, 1, 7, 0), (2, 1, 0, 0),"
    " (3, 2, NULL, 0);";

// Newest visit first, the place without a date last: 1457208429 s, then 2 s, 1 s, 0.999999 s cut
// to 0, then NULL. Places 4, 5 and 6 go by their scheme, 7 by its bookmark, 9 for want of an
// address. The bookmark rows with fk 0 and NULL must hide nothing; in SQL a NOT IN over a list
// that holds a NULL is never true, so a careless query would list no place at all.
const std::vector<Row> EXPECTED_ROWS = {
    {"https://a.example/", "A", "3", "05-03-2016  20:07:09", "1"},
    {"ftps://secure.example/", "Secure", "4", "01-01-1970  00:00:02", "10"},
    {"HTTP://UPPER.example/", "Upper", "1", "01-01-1970  00:00:01", "2"},
    {"ftp://files.example/", "Files", "2", "01-01-1970  00:00:00", "3"},
    {"https://nulls.example/", "", "", "", "8"},
};

TEST_F(HistoryLoaderTest, ReadsFieldsByNameInBothSchemas) {
    for (const char* schema : {CURRENT_SCHEMA, OLD_SCHEMA}) {
        // This compares pointers, not text, which works because the loop variable holds the very
        // pointer taken from the constant.
        SCOPED_TRACE(schema == CURRENT_SCHEMA ? "current schema" : "old schema");
        const std::string path = dir.File(schema == CURRENT_SCHEMA ? "new.sqlite" : "old.sqlite");
        MakeDb(path, std::string(schema) + PLACES);
        // The sink only appends, so without this the second schema's rows would follow the first's
        // and the comparison would fail.
        sink.rows.clear();
        // Blanks around the path load the same file.
        EXPECT_EQ(Load("  " + path + "\t "), 1);
        EXPECT_EQ(sink.rows, EXPECTED_ROWS);
        EXPECT_FALSE(outcome.partial);
        EXPECT_EQ(outcome.rows, 5);
    }
}

// A place that Zen's zen_pins names is kept, as a bookmarked one is, and not
// listed. A pin without an address (a folder) hides nothing.
TEST_F(HistoryLoaderTest, LeavesOutZensPinnedPlaces) {
    const std::string path = dir.File("zen.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + PLACES +
                     "CREATE TABLE zen_pins (id INTEGER PRIMARY KEY, uuid TEXT UNIQUE NOT NULL,"
                     " title TEXT NOT NULL, url TEXT, created_at INTEGER NOT NULL,"
                     " updated_at INTEGER NOT NULL);"
                     "INSERT INTO zen_pins (uuid, title, url, created_at, updated_at) VALUES"
                     " ('{a}', 'A', 'https://a.example/', 1, 1), ('{f}', 'Folder', NULL, 1, 1);");
    EXPECT_EQ(Load(path), 1);
    // The pinned a.example has the newest visit and so is the first expected row; skipping it
    // leaves the other four in their order.
    EXPECT_EQ(sink.rows, std::vector<Row>(EXPECTED_ROWS.begin() + 1, EXPECTED_ROWS.end()));
}

TEST_F(HistoryLoaderTest, ReadsRowsStillInTheLogAndLeavesTheFileAlone) {
    const std::string path = dir.File("places.sqlite");
    // The row is still in the -wal file, so a loader that copied or read just the main file would
    // find no place here.
    MakeDbWithRowsInWal(path, CURRENT_SCHEMA,
                        "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date)"
                        " VALUES (1, 'https://wal.example/', 'Wal', 1, 3000000);");
    // Both files are read before the load, because opening a WAL database in place could
    // checkpoint it and so change the main file, the log or the folder's contents.
    const std::string mainBytes = ReadBytes(path);
    const std::string walBytes = ReadBytes(path + "-wal");
    const std::string before = ListFolder(dir.Path());

    EXPECT_EQ(Load(path), 1);
    ASSERT_EQ(sink.rows.size(), 1u);
    EXPECT_EQ(sink.rows[0][0], "https://wal.example/");
    EXPECT_EQ(ReadBytes(path), mainBytes);
    EXPECT_EQ(ReadBytes(path + "-wal"), walBytes);
    EXPECT_EQ(ListFolder(dir.Path()), before);
}

TEST_F(HistoryLoaderTest, RefusesWhatCannotBeLoaded) {
    const std::string notDb = dir.File("notes.txt");
    // Long enough to hold a full SQLite header, so the file is refused for its content and not for
    // being short.
    WriteBytes(notDb, std::string(5000, 'x'));
    const std::string noTables = dir.File("empty.sqlite");
    MakeDb(noTables, "CREATE TABLE other (a);");
    const std::string noBookmarks = dir.File("places-only.sqlite");
    // The table also lacks the title and date columns, but SQLite resolves the tables of a query
    // before its columns, so the missing moz_bookmarks is what gets reported.
    MakeDb(noBookmarks, "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);");
    const struct {
        std::string path;
        int message;
        const char* sqliteError; // kept for diagnosis, never shown
    } cases[] = {
        {"", LOAD_MSG_EMPTY_PATH, ""},
        {" \t ", LOAD_MSG_EMPTY_PATH, ""},
        {dir.File("missing.sqlite"), LOAD_MSG_NOT_FOUND, ""},
        {dir.Path(), LOAD_MSG_UNREADABLE, ""}, // a folder exists but cannot be copied
        {notDb, LOAD_MSG_NO_HISTORY_DATA, "file is not a database"},
        {noTables, LOAD_MSG_NO_HISTORY_DATA, "no such table: moz_places"},
        {noBookmarks, LOAD_MSG_NO_HISTORY_DATA, "no such table: moz_bookmarks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Load(c.path), 0);
        // The outcome is shared by all the cases, so each load has to set its message anew; one
        // left over from the case before would show up here.
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.sqliteError, c.sqliteError);
        EXPECT_TRUE(sink.rows.empty());
    }
}

TEST_F(HistoryLoaderTest, MessageTexts) {
    EXPECT_STREQ(LoadMessageText(LOAD_MSG_EMPTY_PATH),
                 "Kindly specify the valid Firefox History File to view the history");
    EXPECT_STREQ(LoadMessageText(LOAD_MSG_NOT_FOUND),
                 "Firefox History File that you have entered is not found.");
    EXPECT_STREQ(LoadMessageText(LOAD_MSG_TEMP_FILE),
                 "Failed to create temporary file to store the Firefox history file.");
    EXPECT_STREQ(LoadMessageText(LOAD_MSG_OPEN_FAILED),
                 "Failed to open Firefox history database file.");
    EXPECT_STREQ(LoadMessageText(LOAD_MSG_NO_HISTORY_DATA),
                 "Failed to find proper history data. Make sure you have specified correct "
                 "Firefox history file.");
}

// Sizes are in bytes and units are powers of 1024: 3 << 30 gives 3.0 GB, 253952 / 1024 gives 248
// KB, and a single byte is rounded up to 1 KB. The 3 is widened before the shift because 3 << 30
// does not fit in an int. The last case shows that a message without figures ignores them.
TEST(LoadMessageTest, TextsWithReasonsAndFigures) {
    const struct {
        int message;
        const char* reason;
        uint64_t needed;
        uint64_t available;
        const char* text;
    } cases[] = {
        {LOAD_MSG_UNREADABLE, "permission denied", 0, 0,
         "Failed to read the Firefox history file: permission denied."},
        {LOAD_MSG_UNREADABLE, "it is a folder", 0, 0,
         "Failed to read the Firefox history file: it is a folder."},
        {LOAD_MSG_NO_SPACE, "", uint64_t(3) << 30, 253952,
         "Not enough free space in the temporary folder to copy the Firefox history file: "
         "3.0 GB needed, 248 KB free."},
        {LOAD_MSG_NO_SPACE, "", 70 << 20, 1,
         "Not enough free space in the temporary folder to "
         "copy the Firefox history file: 70.0 MB needed, "
         "1 KB free."},
        {LOAD_MSG_OPEN_FAILED, "", 0, 0, "Failed to open Firefox history database file."},
    };
    for (const auto& c : cases) {
        CLoadOutcome outcome;
        outcome.message = c.message;
        outcome.reason = c.reason;
        outcome.needed = c.needed;
        outcome.available = c.available;
        EXPECT_EQ(LoadMessageText(outcome), c.text);
    }
}

#ifndef _WIN32
// The hostile files are made with pipes, links and permissions.

// Runs the load on a thread of its own: a load that hangs fails the run
// instead of stalling it.
int LoadWithin(std::chrono::seconds bound, const std::string& path, CHistorySink& sink,
               CLoadOutcome& outcome) {
    std::promise<int> result;
    std::future<int> done = result.get_future();
    // The thread works on this function's locals and the caller's objects by reference, so the
    // function may not return while the load runs.
    std::thread load([&] { result.set_value(LoadHistoryFile(path, sink, outcome)); });
    if (done.wait_for(bound) != std::future_status::ready) {
        ADD_FAILURE() << "the load of " << path << " still runs after " << bound.count() << " s";
        // Returning here would destroy a thread that is still joinable, which calls
        // std::terminate, and joining would wait for the hang. _Exit ends the process at once,
        // without running destructors.
        std::_Exit(1);
    }
    load.join();
    return done.get();
}

TEST_F(HistoryLoaderTest, HostileFilesGiveTheirMessageOrRowsAndLeaveNoTrace) {
    for (const CHostileCase& c : MakeHostileHistoryFiles(dir.Path())) {
        SCOPED_TRACE(c.name);
        const auto before = SnapshotFiles(dir.Path());
        sink.rows.clear();
        // Lives just around the load: it is made after the first snapshot and reset before the
        // checks, so the test's own reads of the folder run without it.
        std::optional<CWithoutFileAccessOverride> noOverride;
        if (c.unreadable)
            noOverride.emplace();
        const int result = LoadWithin(std::chrono::seconds(60), c.path, sink, outcome);
        noOverride.reset();
        // A case with a message number other than 0 must be refused with that text; 0 means the
        // load must succeed with the given number of rows.
        if (c.message) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(outcome.message, c.message);
            EXPECT_EQ(LoadMessageText(outcome), c.messageText);
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(outcome.partial, c.partial);
            EXPECT_EQ(sink.rows.size(), static_cast<size_t>(c.rows));
            // The size was compared above with EXPECT, which goes on after a mismatch, so the
            // empty sink is ruled out before its first row is read.
            if (!c.firstRow.empty() && !sink.rows.empty()) {
                EXPECT_EQ(std::vector<std::string>(sink.rows[0].begin(), sink.rows[0].end()),
                          c.firstRow);
            }
        }
        EXPECT_TRUE(SnapshotFiles(dir.Path()) == before) << "the user's files changed";
        EXPECT_EQ(ListFolder(PrivateTempFolder()), "");
    }
}

#endif

TEST_F(HistoryLoaderTest, EmptyResultIsASuccess) {
    const std::string path = dir.File("bookmarks-only.sqlite");
    // The one place is bookmarked, so nothing is left to list. The load still returns 1, which
    // tells an empty list from a file that is no history.
    MakeDb(path, std::string(CURRENT_SCHEMA) +
                     "INSERT INTO moz_places (id, url) VALUES (1, 'https://kept.example/');"
                     "INSERT INTO moz_bookmarks (id, type, fk) VALUES (1, 1, 1);");
    EXPECT_EQ(Load(path), 1);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_FALSE(outcome.partial);
}

// With the index, rows come newest first straight from the pages, so those read before the damage
// have already reached the sink: id 2000 first, then somewhere between 500 and 2000 rows. A
// damaged file still counts as loaded, with partial set and SQLite's error kept.
TEST_F(HistoryLoaderTest, DamagedPageKeepsEarlierRowsAndReportsPartial) {
    const std::string path = dir.File("damaged.sqlite");
    std::string error;
    ASSERT_TRUE(MakeDamagedDb(path, 2000, true, error)) << error;

    EXPECT_EQ(Load(path), 1);
    EXPECT_TRUE(outcome.partial);
    EXPECT_EQ(outcome.sqliteError, "database disk image is malformed");
    EXPECT_GT(sink.rows.size(), 500u);
    EXPECT_LT(sink.rows.size(), 2000u);
    EXPECT_EQ(sink.rows.front()[4], "2000");

    // Without the index the sort meets the damage before any row.
    ASSERT_TRUE(MakeDamagedDb(dir.File("sorted.sqlite"), 2000, false, error)) << error;
    sink.rows.clear();
    EXPECT_EQ(Load(dir.File("sorted.sqlite")), 1);
    EXPECT_TRUE(outcome.partial);
    EXPECT_TRUE(sink.rows.empty());
}

// A count gives what a load gives: its result, message and number of rows,
// without reading them, and leaves the file and the temporary folder alone.
TEST_F(HistoryLoaderTest, CountsWhatTheLoaderLoads) {
    const std::string current = dir.File("current.sqlite");
    MakeDb(current, std::string(CURRENT_SCHEMA) + PLACES);
    const std::string old = dir.File("old.sqlite");
    MakeDb(old, std::string(OLD_SCHEMA) + PLACES);
    const std::string zen = dir.File("zen.sqlite");
    MakeDb(zen, std::string(CURRENT_SCHEMA) + PLACES +
                    "CREATE TABLE zen_pins (id INTEGER PRIMARY KEY, url TEXT);"
                    "INSERT INTO zen_pins (url) VALUES ('https://a.example/'), (NULL);");
    const std::string wal = dir.File("wal.sqlite");
    MakeDbWithRowsInWal(wal, CURRENT_SCHEMA,
                        "INSERT INTO moz_places (id, url) VALUES (1, 'https://wal.example/');");
    const std::string notDb = dir.File("notes.txt");
    WriteBytes(notDb, std::string(5000, 'x'));
    const std::string damaged = dir.File("damaged.sqlite");
    std::string error;
    ASSERT_TRUE(MakeDamagedDb(damaged, 2000, false, error)) << error;
    for (const std::string& path : {current, old, zen, wal, notDb, damaged, dir.Path(),
                                    dir.File("missing.sqlite"), std::string(" ")}) {
        SCOPED_TRACE(path);
        sink.rows.clear();
        const int loaded = Load(path);
        // The load's outcome is copied and the count gets a fresh one, so a value that the count
        // fails to set cannot pass for a match.
        const CLoadOutcome load = outcome;
        const auto before = ListFolder(dir.Path());
        const std::string bytes = ReadBytes(path);
        CLoadOutcome count;
        EXPECT_EQ(CountHistoryFile(path, count), loaded);
        EXPECT_EQ(count.message, load.message);
        EXPECT_EQ(count.partial, load.partial);
        // Damage may stop a load and a count at different points, so their row numbers have to
        // agree just for files read to the end.
        if (!load.partial) {
            EXPECT_EQ(count.rows, load.rows);
        }
        EXPECT_EQ(ListFolder(dir.Path()), before);
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(ListFolder(PrivateTempFolder()), "");
    }
}

// A file another program holds locked is counted through a private copy.
TEST_F(HistoryLoaderTest, CountsAHeldFileThroughACopy) {
    const std::string path = dir.File("held.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + PLACES);
    CSqliteDb holder;
    ASSERT_EQ(holder.Open(path, SQLITE_OPEN_READWRITE), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading the file, so it cannot be
    // counted in place. The holder stays open until the test ends, and the count must still give
    // the five rows of EXPECTED_ROWS.
    ASSERT_EQ(holder.Exec("BEGIN EXCLUSIVE;"), SQLITE_OK);

    CLoadOutcome count;
    EXPECT_EQ(CountHistoryFile(path, count), 1);
    EXPECT_EQ(count.rows, 5);
    EXPECT_FALSE(count.partial);
    EXPECT_EQ(ListFolder(PrivateTempFolder()), "");
}

TEST_F(HistoryLoaderTest, CancelledLoadStopsAndCleansUp) {
    const std::string path = dir.File("places.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + PLACES);
    sink.cancel = true;
    // A cancelled load returns 1 like a finished one; outcome.cancelled is what tells them apart.
    EXPECT_EQ(Load(path), 1);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(sink.rows.empty());
}

TEST_F(HistoryLoaderTest, CancellingStopsTheQueryWhileItSorts) {
    // Without an index on the date, the first row waits for a sort of all places.
    const std::string path = dir.File("places.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + PlacesSql(20000));
    sink.cancelAfterPolls = 1; // the poll before the first step says go on
    EXPECT_EQ(Load(path), 1);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(sink.rows.empty());
    // No row reached the sink, so a second poll must have come from within the running query, not
    // from between two rows.
    EXPECT_GE(sink.polls, 2); // the query itself asked
}

TEST_F(HistoryLoaderTest, LongValuesAreCutOnACharacterBoundary) {
    // The prefix is 20 bytes and each é takes two, so every é starts at an even offset. A cut
    // after 9999 bytes would keep the first half of the one at offsets 9998 and 9999, so the cut
    // falls back to 9998. The title is plain ASCII and keeps the full 9999.
    std::string url = "https://long.example"; // even, so 9999 splits an é
    while (url.size() < 12000)
        url += "\xC3\xA9"; // é
    const std::string title(20000, 'T');
    const std::string path = dir.File("long.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) +
                     "INSERT INTO moz_places (id, url, title) VALUES (1, '" + url + "', '" + title +
                     "');");
    EXPECT_EQ(Load(path), 1);
    ASSERT_EQ(sink.rows.size(), 1u);
    const std::string& cut = sink.rows[0][0];
    EXPECT_EQ(cut.size(), 9998u);
    EXPECT_EQ(url.compare(0, cut.size(), cut), 0);
    EXPECT_EQ(sink.rows[0][1].size(), 9999u);
}

// Microseconds are divided by 1000000 and the rest is dropped: 1457208429999999 gives the same
// second as 1457208429000000. Leading blanks and a sign are taken and reading stops at the first
// other character, so "+2000000xyz" is 2 s. The 2^64 case would wrap to 41399999, hence the 41
// seconds. The literal with \x8f is split because a hex escape would swallow the digits that
// follow it.
TEST(VisitedDateTest, Conversions) {
    SetTimeZone("UTC");
    const struct {
        const char* lastVisitDate;
        const char* expected;
    } cases[] = {
        {"1000000", "01-01-1970  00:00:01"},
        {"999999", "01-01-1970  00:00:00"},
        {" \t1457208429000000 ", "05-03-2016  20:07:09"},
        {"1457208429999999", "05-03-2016  20:07:09"},
        {"", ""},
        {"   ", ""},
        {"abc", "01-01-1970  00:00:00"}, // no digits read as 0
        {"+2000000xyz", "01-01-1970  00:00:02"},
        {"-1000000", ""},                    // before 1970: not converted
        {"-999999", "01-01-1970  00:00:00"}, // truncated toward zero
        {"32535215999000000", "31-12-3000  23:59:59"},
        {"32535216000000000", ""}, // after the year 3000
        {"99999999999999999999999", ""},
        // Found by fuzzing: past 2^64 the number wrapped round to 41 seconds.
        {"18446744073750951615", ""},
        {"00018446744073750951615\x8f"
         "0001554722204208842525+",
         ""},
        {"-18446744073750951615", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatVisitedDate(c.lastVisitDate), c.expected) << c.lastVisitDate;
}

} // namespace
