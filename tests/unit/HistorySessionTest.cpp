// The session's workflows without a window: its signals arrive through an
// event loop of QtCore alone.
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"
#include "session/TimeRanges.h"

#include "HistoryFixtures.h"
#include "QtEventLoop.h"
#include "StandIn.h"
#include "TestDb.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#ifndef _WIN32
#include "ChildProcess.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

// The comma expression discards what the call returns and yields true, so a plain variable can
// carry the call. It runs with the file's static initialisation, before a test builds a session
// whose signals need an event loop. Nothing reads the variable, hence maybe_unused.
[[maybe_unused]] const bool g_qt = (UseQtEventLoop("history_session_test"), true);

// Every command, and which of them the rule lets run.
constexpr Command ALL_COMMANDS[] = {
    Command::Load,      Command::CancelLoad,    Command::Remove,
    Command::RemoveAll, Command::ForgetSite,    Command::Report,
    Command::Sort,      Command::OpenInBrowser, Command::CopyAddress};
// Matched to ALL_COMMANDS by index alone: a command added to one table has to be added to the
// other at the same position, or Allowed prints the wrong word or reads past the end. The last two
// are shortened to keep the expected strings brief.
const char* const COMMAND_NAMES[] = {"Load",   "CancelLoad", "Remove", "RemoveAll", "ForgetSite",
                                     "Report", "Sort",       "Open",   "Copy"};

// Asks the session's own rule about each command and joins the names of those allowed with single
// spaces, in table order, so one string comparison checks the whole rule. With nothing selected a
// fresh session gives "Load RemoveAll Report Sort"; an empty string means that nothing may run.
std::string Allowed(const CHistorySession& session, int selected) {
    std::string allowed;
    for (size_t i = 0; i < std::size(ALL_COMMANDS); ++i)
        if (session.CanRun(ALL_COMMANDS[i], selected))
            allowed += std::string(allowed.empty() ? "" : " ") + COMMAND_NAMES[i];
    return allowed;
}

// Another connection's exclusive lock on a database, as Firefox holds it, or
// what else sql holds.
class CExclusiveLock {
public:
    // The transaction that sql begins is left open on purpose, so the lock lasts exactly as long
    // as the object. BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for
    // the first statement that touches the file.
    explicit CExclusiveLock(const std::string& path,
                            const char* sql = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;") {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Owned before the statement runs, since sqlite3_open can hand back a connection that must
        // be closed even when opening failed.
        m_db.reset(db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }

private:
    // Closing the connection rolls back its open transaction and drops its locks. Tests therefore
    // let go of the file by destroying or resetting the CExclusiveLock.
    struct CClose {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, CClose> m_db;
};

// Records what the session signals so that tests can compare it afterwards. GoogleTest builds a
// new fixture for each test, so the directory, the session and the records start fresh; within one
// test the records pile up unless a helper or the test clears them.
class HistorySessionTest : public ::testing::Test {
protected:
    // Each handler only stores what arrived; the checks stay in the test bodies. The connections
    // belong to the session, which is a member here, so the captured this is valid whenever the
    // test itself can make the session signal.
    void SetUp() override {
        QObject::connect(&session, &CHistorySession::loadBegun, [this] { ++begun; });
        QObject::connect(&session, &CHistorySession::rowsArrived, [this](CRowStore& rows) {
            batches.push_back(rows.Count());
            // The batch is lent to the handler by reference, so the text of column 4, the place's
            // id, is copied into a string of its own. The ids then show the order of rows across
            // batches.
            for (int row = 0; row < rows.Count(); ++row)
                ids.emplace_back(rows.Cell(row, 4));
        });
        // Copies how many loadEnded signals had come when the result arrived. Zero shows that the
        // result came first; the starting value of -1 would show that no result came.
        QObject::connect(&session, &CHistorySession::loadFinished, [this](const CLoadReport& r) {
            loaded = r;
            endedBeforeFinish = ended;
        });
        QObject::connect(&session, &CHistorySession::loadEnded, [this] { ++ended; });
        QObject::connect(&session, &CHistorySession::busyChanged, [this](BusyWork work, bool on) {
            busy.push_back({work, on});
            // Asked from inside the signal, so it catches a session that announces work before it
            // has begun to refuse commands. Only the start of work writes it, and each start
            // replaces the value before.
            if (on)
                allowedWhileBusy = Allowed(session, 1);
        });
        QObject::connect(&session, &CHistorySession::siteCounted,
                         [this](const CSiteCount& count) { counted = count; });
        QObject::connect(&session, &CHistorySession::eraseFinished,
                         [this](const CEraseReport& report) { erased = report; });
    }

    // Places 1..rows, the newest (id rows) bookmarked: the list shows rows-1..1.
    void MakeHistory(int rows) {
        // Some tests build a second history at the same path, and the schema could not be created
        // again in a file that has it. Removing a file that does not exist is no error, so the
        // first call passes as well.
        std::filesystem::remove(path);
        // The bookmark makes the two ways of counting differ by one: with 5 rows the list shows 4,
        // 3, 2, 1, and erasing the whole history leaves place 5.
        MakeDb(path, std::string(CURRENT_SCHEMA) + PlacesSql(rows) +
                         "INSERT INTO moz_bookmarks (id, fk) VALUES (1, " + std::to_string(rows) +
                         ");");
    }
    // Pages of two sites; page 6 of a.example is bookmarked.
    void MakeSites() {
        // rev_host is the host spelled backwards with a dot at its end, so a.example becomes
        // 'elpmaxe.a.'. The addresses of a.example differ in scheme, letter case and port, to show
        // that the site is matched by host and not by the start of the address.
        MakeDb(path, std::string(CURRENT_SCHEMA) +
                         "INSERT INTO moz_places (id, url, rev_host, last_visit_date) VALUES"
                         " (1, 'https://a.example/1', 'elpmaxe.a.', 1),"
                         " (2, 'http://a.example/2', 'elpmaxe.a.', 2),"
                         " (3, 'https://b.example/3', 'elpmaxe.b.', 3),"
                         " (4, 'https://A.example:443/4', 'elpmaxe.a.', 4),"
                         " (5, 'https://b.example/5', 'elpmaxe.b.', 5),"
                         " (6, 'https://a.example/6', 'elpmaxe.a.', 6);"
                         "INSERT INTO moz_bookmarks (id, fk) VALUES (1, 6);");
    }
    // Loads to the end and returns the result. Old records are cleared first, so ids and batches
    // describe this load alone, while begun is left to count over the whole test. If the wait
    // fails, the check is reported and an empty report comes back instead of undefined access.
    CLoadReport Load(const std::string& pathText) {
        loaded.reset();
        ids.clear();
        batches.clear();
        EXPECT_EQ(session.Load(pathText), LoadStart::Started);
        EXPECT_TRUE(Pump([this] { return ended > 0 && loaded.has_value(); }));
        // Set back for the next call, which would otherwise take this load's end for its own. A
        // test that wants to check ended therefore starts the load itself instead of using this
        // helper.
        ended = 0;
        return loaded.value_or(CLoadReport());
    }
    // Takes the report out of the record, so a second erase in the same test is waited for afresh
    // and not answered with the first one's report. The busy record is left as it is.
    CEraseReport WaitForErase() {
        EXPECT_TRUE(Pump([this] { return erased.has_value(); }));
        CEraseReport report = erased.value_or(CEraseReport());
        erased.reset();
        return report;
    }
    std::string Joined(const std::vector<std::string>& texts) const {
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : " ") + text;
        return joined;
    }
    // Reads the file itself and not the session's view of it, so tests see what an erase really
    // did. The ids come back in ascending order with spaces between, as in "1 2 4 5".
    std::string FileIds() const {
        return QueryColumn(path, "SELECT id FROM moz_places ORDER BY id");
    }
    // Erases every place of a history in WAL mode while a reader reads it:
    // the erase's old text stays in the file's log until the returned reader
    // goes. changes gets what the session says of what is left from then on.
    std::unique_ptr<CExclusiveLock> EraseAllPastAReader(std::vector<CEraseOutcome>& changes,
                                                        CEraseReport& report) {
        // Write-ahead logging is what makes this state possible: a writer may commit while a
        // reader keeps its older snapshot, but the log cannot be emptied while that reader still
        // needs it. With a rollback journal the reader would block the erase instead.
        MakeDb(path, std::string("PRAGMA journal_mode=WAL;") + CURRENT_SCHEMA + PlacesSql(4));
        Load(path);
        QObject::connect(&session, &CHistorySession::remainderChanged,
                         [&changes](const CEraseOutcome& outcome) { changes.push_back(outcome); });
        // BEGIN alone takes no lock; the SELECT is what fixes the snapshot, and the open
        // transaction keeps it. It has to happen after the load and before the erase, so that the
        // erase commits past a reader already in place.
        auto reader =
            std::make_unique<CExclusiveLock>(path, "BEGIN; SELECT count(*) FROM moz_places;");
        EXPECT_TRUE(session.EraseAll(false));
        report = WaitForErase();
        return reader;
    }
    CPlaceRef Place(int id) const {
        return {std::to_string(id), "https://site" + std::to_string(id) + ".example/page"};
    }

    // The order of the members counts: path is built from dir, so dir comes first. Members are
    // destroyed in reverse, so the session is gone before the directory that holds its files.
    CScratchDir dir;
    const std::string path = dir.File("places.sqlite");
    CHistorySession session;
    int begun = 0;
    int ended = 0;
    int endedBeforeFinish = -1;
    std::vector<int> batches;
    std::vector<std::string> ids;
    std::optional<CLoadReport> loaded;
    std::vector<std::pair<BusyWork, bool>> busy;
    std::string allowedWhileBusy;
    std::optional<CSiteCount> counted;
    std::optional<CEraseReport> erased;
};

using Busy = std::vector<std::pair<BusyWork, bool>>;

TEST_F(HistorySessionTest, LoadSendsTheRowsInQueryOrderInBatches) {
    MakeHistory(10000);
    // The blanks around the path are part of the test: the load starts, and ShownFile below gives
    // the path without them. The checks up to the wait run before events are processed, so they
    // show what Load settles before it returns.
    ASSERT_EQ(session.Load("  " + path + " "), LoadStart::Started);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(session.ShownFile(), path);
    EXPECT_TRUE(session.IsLoading());
    // A second "Show History" while the first runs is refused.
    EXPECT_EQ(session.Load(path), LoadStart::NotNow);
    ASSERT_TRUE(Pump([this] { return ended > 0; }));
    EXPECT_EQ(begun, 1);

    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->result, LoadResult::Done);
    EXPECT_EQ(loaded->outcome.rows, 9999);
    EXPECT_EQ(loaded->path, path);
    // The end state is shown before other commands may run.
    EXPECT_EQ(endedBeforeFinish, 0);
    // Of 10000 places the newest is bookmarked and not listed, which leaves 9999 ids counting
    // down: ids[0] is "9999" and ids[9998] is "1". The size is asserted first because the loop
    // below trusts it.
    ASSERT_EQ(ids.size(), 9999u);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(ids[i], std::to_string(9999 - i));
    // At least three batches show that the rows come in parts. The exact number is left open,
    // since only the upper limit of a batch is promised.
    EXPECT_GE(batches.size(), 3u);
    for (const int batch : batches)
        EXPECT_LE(batch, CHistorySession::BATCH_ROWS);
    EXPECT_FALSE(session.IsLoading());
    EXPECT_TRUE(session.CanRun(Command::Load));
}

TEST_F(HistorySessionTest, PathsThatStartNoLoad) {
    // A real load comes first, so that there is a shown file for the refused paths to leave alone.
    // Without it the checks of ShownFile would have nothing to protect.
    MakeHistory(3);
    Load(path);
    const struct {
        std::string text;
        LoadStart start;
    } cases[] = {
        {"", LoadStart::NoPath},
        {" \t ", LoadStart::NoPath},
        {dir.File("missing.sqlite"), LoadStart::NoFile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session.Load(c.text), c.start) << c.text;
        // The rows shown are still those of the last load, and erases act on it.
        EXPECT_EQ(session.ShownFile(), path);
    }
    // Counts the whole test: the one loadBegun is from the first load, so the refused paths did
    // not tell the window to clear its list.
    EXPECT_EQ(begun, 1);
}

TEST_F(HistorySessionTest, AFileThatIsNoHistoryFailsWithTheLoadersMessage) {
    // The file exists, so starting the load still succeeds; the helper checks that. That the bytes
    // are no database is found only while loading and arrives with the result, unlike a missing
    // file, which Load refuses at once.
    WriteBytes(path, std::string(4096, 'x'));
    const CLoadReport report = Load(path);
    EXPECT_EQ(report.result, LoadResult::Failed);
    EXPECT_NE(report.outcome.message, LOAD_MSG_NONE);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(session.IsLoading());
}

TEST_F(HistorySessionTest, ADamagedFileGivesTheRowsBeforeTheDamage) {
    std::string error;
    ASSERT_TRUE(MakeDamagedDb(path, 2000, true, error)) << error;
    const CLoadReport report = Load(path);
    EXPECT_EQ(report.result, LoadResult::Partial);
    // Where the damage cuts the rows off depends on how SQLite laid out its pages, so only bounds
    // are checked: a good part was read, but not the whole. Rows come newest first, so the first
    // id is certain.
    EXPECT_GT(ids.size(), 500u);
    EXPECT_LT(ids.size(), 2000u);
    EXPECT_EQ(ids.front(), "2000");
}

// The last rows may wait in the list for a sort: the load's end follows the sort.
TEST_F(HistorySessionTest, TheLoadsEndWaitsForASortUnderWay) {
    MakeHistory(6);
    ASSERT_EQ(session.Load(path), LoadStart::Started);
    // Set before events are processed, so the sort is surely under way when the rows and the end
    // of the load arrive. Set any later, the load might already have ended.
    session.SetSorting(true);
    ASSERT_TRUE(Pump([this] { return ids.size() == 5; }));
    // That something does not happen can only be shown by giving it time. Events are processed for
    // 300 ms after the last row, so an end that was not held back would have been delivered by
    // then.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents();
    EXPECT_FALSE(loaded.has_value());
    EXPECT_FALSE(session.CanRun(Command::Load));
    // The end that was held back is signalled from inside this call: the next line finds the
    // result although no events were processed in between.
    session.SetSorting(false);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(busy, (Busy{{BusyWork::Sorting, true}, {BusyWork::Sorting, false}}));
}

// Which command may run when: the Delete key, the menu and the buttons ask this.
TEST_F(HistorySessionTest, TheRuleOfWhatMayRunWhen) {
    // No file is loaded yet, so these two lines show only what the selection changes: Remove,
    // ForgetSite, Open and Copy need at least one selected row, the others do not.
    EXPECT_EQ(Allowed(session, 0), "Load RemoveAll Report Sort");
    EXPECT_EQ(Allowed(session, 2), "Load Remove RemoveAll ForgetSite Report Sort Open Copy");

    // During a load, nothing but its cancel; a removal asked for is refused.
    MakeHistory(20000);
    ASSERT_EQ(session.Load(path), LoadStart::Started);
    EXPECT_EQ(Allowed(session, 1), "CancelLoad");
    EXPECT_FALSE(session.RemoveRows({Place(1)}, {0}));
    EXPECT_FALSE(session.EraseAll(false));
    ASSERT_TRUE(Pump([this] { return ended > 0; }));
    // Place 1 is the one whose removal was refused, and it is still in the file. Ids are in
    // ascending order, so the first four characters are enough to tell, without spelling out 20000
    // of them.
    EXPECT_EQ(FileIds().substr(0, 4), "1 2 ");
    EXPECT_EQ(Allowed(session, 1), "Load Remove RemoveAll ForgetSite Report Sort Open Copy");

    // While the list sorts, nothing.
    session.SetSorting(true);
    EXPECT_EQ(Allowed(session, 1), "");
    session.SetSorting(false);

    // During an erase, nothing; a second erase is refused.
    ASSERT_TRUE(session.RemoveRows({Place(5)}, {3}));
    EXPECT_EQ(Allowed(session, 1), "");
    EXPECT_FALSE(session.RemoveRows({Place(6)}, {2}));
    EXPECT_EQ(WaitForErase().result, EraseResult::Done);
    // Recorded by the busyChanged handler when the erase began, so the commands were already
    // refused when the window first heard of the work.
    EXPECT_EQ(allowedWhileBusy, "");

    // While the window shows what an erase did, nothing either.
    std::shared_ptr<void> shown = session.KeepBusy(BusyWork::Removing);
    EXPECT_EQ(Allowed(session, 1), "");
    // The session stays busy as long as this handle lives. Dropping the last reference ends that,
    // so a caller cannot forget it on an early return.
    shown.reset();
    EXPECT_EQ(Allowed(session, 1), "Load Remove RemoveAll ForgetSite Report Sort Open Copy");
}

TEST_F(HistorySessionTest, RemovesRowsAndSaysWhichGoFromTheList) {
    // Place 5 is bookmarked, so rows 0 to 3 show ids 4, 3, 2, 1. Removing row 1 takes id 3, and
    // row 1 is selected again, now holding id 2. Removing rows 0 and 2 moves the selection to row
    // 0, now id 3. With every row removed it is still 0.
    const struct {
        std::vector<int> ids;
        std::vector<int> rows;
        int selectAt;
        std::string left;
    } cases[] = {
        {{3}, {1}, 1, "1 2 4 5"},
        {{4, 2}, {0, 2}, 0, "1 3 5"},
        {{4, 3, 2, 1}, {0, 1, 2, 3}, 0, "5"},
    };
    for (const auto& c : cases) {
        MakeHistory(5);
        Load(path);
        // Cleared in each pass, since the comparison at the end expects the two entries of this
        // removal alone.
        busy.clear();
        std::vector<CPlaceRef> places;
        for (const int id : c.ids)
            places.push_back(Place(id));
        ASSERT_TRUE(session.RemoveRows(places, c.rows));
        const CEraseReport report = WaitForErase();
        EXPECT_EQ(report.kind, EraseKind::Rows);
        EXPECT_EQ(report.result, EraseResult::Done) << report.outcome.error;
        EXPECT_EQ(report.outcome.places, static_cast<long long>(c.ids.size()));
        EXPECT_EQ(report.removal.by, CListRemoval::Rows::Shown);
        EXPECT_EQ(report.removal.rows, c.rows);
        EXPECT_EQ(report.removal.selectAt, c.selectAt);
        EXPECT_EQ(FileIds(), c.left);
        EXPECT_EQ(busy, (Busy{{BusyWork::Removing, true}, {BusyWork::Removing, false}}));
    }
}

// A row whose address no longer matches the file's is not erased under another's id.
TEST_F(HistorySessionTest, ARowTheFileNoLongerHoldsErasesNothing) {
    MakeHistory(3);
    Load(path);
    // Id 2 exists but its address in the file is another one. That counts as an erase that
    // succeeded and found nothing, not as a failure, so the result is Done with 0 places.
    ASSERT_TRUE(session.RemoveRows({{"2", "https://other.example/"}}, {0}));
    const CEraseReport report = WaitForErase();
    EXPECT_EQ(report.result, EraseResult::Done);
    EXPECT_EQ(report.outcome.places, 0);
    EXPECT_EQ(FileIds(), "1 2 3");
}

TEST_F(HistorySessionTest, ForgetsASiteAfterCountingItsPlaces) {
    MakeSites();
    Load(path);
    EXPECT_EQ(Joined(ids), "5 4 3 2 1");

    // Counting is a step of its own, so the user can be asked before anything goes. It makes the
    // session busy and changes nothing in the file; the count is then handed to ForgetSite, which
    // acts on it.
    ASSERT_TRUE(session.CountSite("a.example"));
    EXPECT_EQ(Allowed(session, 1), "");
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    EXPECT_TRUE(counted->counted);
    EXPECT_EQ(counted->host, "a.example");
    EXPECT_EQ(counted->domain, "a.example");
    EXPECT_EQ(counted->places, 3); // the bookmarked page stays
    EXPECT_EQ(counted->urls.size(), 3u);
    EXPECT_EQ(FileIds(), "1 2 3 4 5 6");

    // The list's rows of the site, whatever scheme, letter case or port.
    const std::vector<std::string> urls = {"https://b.example/5",    "https://A.example:443/4",
                                           "https://b.example/3",    "http://a.example/2",
                                           "https://a.example.net/", "https://a.example/1"};
    // Static and fed by a callback, so it needs no session or window. The callback returns a view
    // into urls, which therefore must outlive the call. Rows 1, 3 and 5 match; row 4,
    // a.example.net, only begins like the site and is left out.
    const std::vector<int> rows =
        CHistorySession::RowsOfSite("a.example", static_cast<int>(urls.size()),
                                    [&](int row) -> std::string_view { return urls[row]; });
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 5}));

    ASSERT_TRUE(session.ForgetSite(*counted, rows, 1));
    const CEraseReport report = WaitForErase();
    EXPECT_EQ(report.kind, EraseKind::Site);
    EXPECT_EQ(report.result, EraseResult::Done);
    EXPECT_EQ(report.outcome.places, 3);
    EXPECT_EQ(report.removal.by, CListRemoval::Rows::Stored);
    EXPECT_EQ(report.removal.rows, rows);
    EXPECT_EQ(report.removal.selectAt, 1);
    // Places 1, 2 and 4 are gone. Place 6 belongs to the same site but is bookmarked, so it stays,
    // as the count of 3 had said.
    EXPECT_EQ(FileIds(), "3 5 6");
    EXPECT_EQ(busy, (Busy{{BusyWork::CountingSite, true},
                          {BusyWork::CountingSite, false},
                          {BusyWork::Removing, true},
                          {BusyWork::Removing, false}}));
}

// Sites under one public suffix are neighbours, not one site: forgetting one
// leaves the others. A suffix itself, or a part of an address, is no site.
TEST_F(HistorySessionTest, ForgettingASiteLeavesItsNeighbours) {
    MakeDb(path, std::string(CURRENT_SCHEMA) +
                     "INSERT INTO moz_places (id, url, rev_host, last_visit_date) VALUES"
                     " (1, 'https://shop.example.co.uk/1', 'ku.oc.elpmaxe.pohs.', 1),"
                     " (2, 'https://example.co.uk/2', 'ku.oc.elpmaxe.', 2),"
                     " (3, 'https://other.co.uk/3', 'ku.oc.rehto.', 3),"
                     " (4, 'https://alice.github.io/4', 'oi.buhtig.ecila.', 4),"
                     " (5, 'https://bob.github.io/5', 'oi.buhtig.bob.', 5),"
                     " (6, 'http://127.0.0.1:8080/6', '1.0.0.721.', 6),"
                     " (7, 'http://10.0.0.1/7', '1.0.0.01.', 7),"
                     " (8, 'https://github.io/8', 'oi.buhtig.', 8),"
                     " (9, 'https://xn--bcher-kva.example/9', 'elpmaxe.avk-rehcb--nx.', 9);");
    Load(path);
    // Clears the record first, because the wait would otherwise end at once with the count of the
    // host before. Returns a copy, so the caller keeps its count when the next one is made.
    const auto count = [this](const std::string& host) {
        counted.reset();
        EXPECT_TRUE(session.CountSite(host));
        EXPECT_TRUE(Pump([this] { return counted.has_value(); }));
        return counted.value_or(CSiteCount());
    };

    // The cases build on one another: each erases from the file that the one before left, so their
    // order matters. The host shop.example.co.uk stands for example.co.uk and takes places 1 and
    // 2, yet 3 under the same suffix stays. The last host is given in Unicode and found by its
    // ASCII form.
    const struct {
        const char* host; // of the row selected
        const char* domain;
        long long places;
        const char* left;
    } sites[] = {
        {"shop.example.co.uk", "example.co.uk", 2, "3 4 5 6 7 8 9"},
        {"alice.github.io", "alice.github.io", 1, "3 5 6 7 8 9"},
        {"127.0.0.1", "127.0.0.1", 1, "3 5 7 8 9"},
        {"b\u00fccher.example", "xn--bcher-kva.example", 1, "3 5 7 8"},
    };
    for (const auto& c : sites) {
        SCOPED_TRACE(c.host);
        const CSiteCount site = count(c.host);
        EXPECT_TRUE(site.counted) << site.error;
        EXPECT_EQ(site.domain, c.domain);
        EXPECT_EQ(site.places, c.places);
        ASSERT_TRUE(session.ForgetSite(site, {}, -1));
        EXPECT_EQ(WaitForErase().result, EraseResult::Done);
        EXPECT_EQ(FileIds(), c.left);
    }

    const struct {
        const char* host;
        const char* error;
    } notSites[] = {
        {"github.io", "'github.io' is a public suffix that many sites share, not a site"},
        {"co.uk", "'co.uk' is a public suffix that many sites share, not a site"},
        {"0.0.1", "'0.0.1' is not a whole IP address"},
    };
    for (const auto& c : notSites) {
        SCOPED_TRACE(c.host);
        const CSiteCount site = count(c.host);
        EXPECT_FALSE(site.counted);
        EXPECT_EQ(site.domain, "");
        EXPECT_EQ(site.places, 0);
        EXPECT_EQ(site.error, c.error);
        // A failed count has no domain, and ForgetSite refuses it outright instead of starting an
        // erase that might match too much. No report follows, so none is waited for.
        EXPECT_FALSE(session.ForgetSite(site, {}, -1));
    }
    EXPECT_EQ(FileIds(), "3 5 7 8");
}

// A time range counted, then erased: the places it leaves with no visit go
// from the file and, by their addresses, from the session files.
TEST_F(HistorySessionTest, ErasesATimeRangeAfterCountingIt) {
    std::optional<CRangeCount> rangeCount;
    QObject::connect(&session, &CHistorySession::rangeCounted,
                     [&rangeCount](const CRangeCount& count) { rangeCount = count; });
    // Place 2 is the one that matters: of its visits at 20 and 30 the range up to 20 takes only
    // the first, so the place must stay. Place 1 has its only visit in the range, place 3 lies
    // outside it.
    MakeDb(path, std::string(FIREFOX_PLACES_SCHEMA) +
                     "INSERT INTO moz_places (id, url, rev_host, visit_count, last_visit_date, "
                     "guid) VALUES (1, 'https://a.example/old', 'elpmaxe.a.', 1, 10, 'g1'),"
                     " (2, 'https://a.example/both', 'elpmaxe.a.', 2, 30, 'g2'),"
                     " (3, 'https://b.example/new', 'elpmaxe.b.', 1, 40, 'g3');"
                     "INSERT INTO moz_historyvisits (id, place_id, visit_date, visit_type) VALUES"
                     " (1, 1, 10, 1), (2, 2, 20, 1), (3, 2, 30, 1), (4, 3, 40, 1);");
    Load(path);
    // Both ends belong to the range, so the visit at exactly 20 counts. The count gives the places
    // touched, 1 and 2, while the erase below reports only the one place removed, because place 2
    // keeps a visit.
    ASSERT_TRUE(session.CountRange({0, 20}));
    ASSERT_TRUE(Pump([&rangeCount] { return rangeCount.has_value(); }));
    EXPECT_TRUE(rangeCount->counted);
    EXPECT_EQ(rangeCount->visits, 2);
    EXPECT_EQ(rangeCount->places, 2);
    EXPECT_EQ(FileIds(), "1 2 3");

    ASSERT_TRUE(session.EraseRange({0, 20}, false));
    const CEraseReport report = WaitForErase();
    EXPECT_EQ(report.kind, EraseKind::Range);
    EXPECT_EQ(report.result, EraseResult::Done);
    EXPECT_EQ(report.outcome.places, 1);
    EXPECT_EQ(report.outcome.visits, 2);
    EXPECT_EQ(FileIds(), "2 3");
    // Place 2 must no longer show its old total: with the visit at 20 gone it has one visit, the
    // one at 30. Place 3 is as it was.
    EXPECT_EQ(QueryColumn(path, "SELECT visit_count || '@' || last_visit_date FROM moz_places "
                                "ORDER BY id"),
              "1@30 1@40");
}

TEST_F(HistorySessionTest, RemoveAllKeepsOnlyBookmarkedPlaces) {
    MakeHistory(9);
    Load(path);
    EXPECT_FALSE(session.NeedsBrowserClosed());
    ASSERT_TRUE(session.EraseAll(false));
    const CEraseReport report = WaitForErase();
    EXPECT_EQ(report.kind, EraseKind::All);
    EXPECT_EQ(report.result, EraseResult::Done);
    EXPECT_EQ(report.outcome.places, 8);
    EXPECT_EQ(report.removal.by, CListRemoval::Rows::All);
    EXPECT_EQ(FileIds(), "9");
}

// An erase tells its steps as they begin, in order and each once, from
// finding what goes to the profile's other files, and ends after the last.
TEST_F(HistorySessionTest, AnEraseTellsItsStepsInOrderThenEnds) {
    MakeDb(path, std::string(FIREFOX_PLACES_SCHEMA) +
                     "INSERT INTO moz_places (id, url, rev_host, visit_count, last_visit_date, "
                     "guid) VALUES (1, 'https://a.example/', 'elpmaxe.a.', 1, 10, 'g1'),"
                     " (2, 'https://b.example/', 'elpmaxe.b.', 2, 30, 'g2');"
                     "INSERT INTO moz_historyvisits (id, place_id, visit_date, visit_type) VALUES"
                     " (1, 1, 10, 1), (2, 2, 20, 1), (3, 2, 30, 1);");
    Load(path);
    std::vector<EraseStep> steps;
    bool endedBeforeAStep = false;
    QObject::connect(&session, &CHistorySession::eraseProgress, [&](EraseStep step) {
        // Once true it stays true, so a single step told after the end of the erase is enough to
        // fail the check below.
        endedBeforeAStep = endedBeforeAStep || erased.has_value();
        steps.push_back(step);
    });
    ASSERT_TRUE(session.EraseAll(false));
    EXPECT_EQ(WaitForErase().result, EraseResult::Done);
    EXPECT_FALSE(endedBeforeAStep);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps.front(), EraseStep::Counting);
    EXPECT_EQ(steps.back(), EraseStep::OtherStores);
    // Strictly rising values prove both that the order is right and that no step is told twice.
    // This relies on EraseStep declaring its steps in the order in which they run, which a new
    // step has to respect.
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(static_cast<int>(steps[i - 1]), static_cast<int>(steps[i])) << i;
    // Steps in between may differ from erase to erase, so only the two that this history must
    // cause are looked for by name.
    for (const EraseStep step : {EraseStep::Visits, EraseStep::Places})
        EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end())
            << static_cast<int>(step);

    // An erase that fails tells no step past the file's.
    steps.clear();
    MakeHistory(9);
    Load(path);
    // Taken after the load, since the load has to read the file first. It is held to the end of
    // the test, so the erase cannot get the file while it runs.
    const CExclusiveLock lock(path);
    ASSERT_TRUE(session.EraseAll(false));
    EXPECT_EQ(WaitForErase().result, EraseResult::Failed);
    EXPECT_EQ(std::find(steps.begin(), steps.end(), EraseStep::OtherStores), steps.end());
}

// Another connection holds the file: every erase fails and leaves it as it
// was, and the list is told to keep its rows.
TEST_F(HistorySessionTest, ALockedFileIsLeftAsItWas) {
    MakeSites();
    Load(path);
    const CExclusiveLock lock(path);
    // Each way to erase is wrapped as a function, so that all three go through the same checks.
    // Each returns true, because the erase does start; the lock is met only later and comes back
    // in the report.
    const std::function<bool()> starts[] = {
        [&] {
            return session.RemoveRows({{"1", "https://a.example/1"}}, {4});
        },
        [&] {
            // Filled in by hand, because counting the site would itself fail on the locked file.
            // The domain is what lets ForgetSite accept it.
            CSiteCount site;
            site.domain = "a.example";
            return session.ForgetSite(site, {0, 1, 3}, 0);
        },
        [&] { return session.EraseAll(false); },
    };
    for (const auto& start : starts) {
        ASSERT_TRUE(start());
        const CEraseReport report = WaitForErase();
        EXPECT_EQ(report.result, EraseResult::Failed);
        EXPECT_FALSE(report.outcome.error.empty());
        // The rows given at the start must not come back in a failed report, or the list would
        // drop rows whose places are still in the file. A selectAt of -1 leaves the selection
        // alone.
        EXPECT_TRUE(report.removal.rows.empty());
        EXPECT_EQ(report.removal.selectAt, -1);
    }
    ASSERT_TRUE(session.CountSite("a.example"));
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    EXPECT_FALSE(counted->counted);
    EXPECT_FALSE(counted->error.empty());
}

TEST_F(HistorySessionTest, ErasesActOnlyOnTheFileShown) {
    MakeHistory(3);
    Load(" " + path + "  ");
    const struct {
        std::string text;
        bool shown;
    } cases[] = {
        {path, true},
        {"\t" + path + " ", true},
        {dir.File("other.sqlite"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(session.IsShownFile(c.text), c.shown) << c.text;
}

// A reader keeps the erased pages in the file's log: the session says so, tries
// again while it waits, and says when they are gone.
TEST_F(HistorySessionTest, WhatAReaderHoldsBackIsFinishedOnceItLetsGo) {
    std::vector<CEraseOutcome> changes;
    CEraseReport report;
    auto reader = EraseAllPastAReader(changes, report);
    ASSERT_EQ(report.result, EraseResult::Done);
    EXPECT_TRUE(report.outcome.left.historyLog);
    EXPECT_EQ(report.outcome.left.why, EraseFailure::FileInUse);
    EXPECT_TRUE(session.HasRemainder());
    // Tried again while the reader stays: nothing new to say.
    const auto until = std::chrono::steady_clock::now() + 3 * CHistorySession::RETRY_INTERVAL;
    Pump([&] { return std::chrono::steady_clock::now() >= until; });
    EXPECT_TRUE(changes.empty());
    // Commands run meanwhile.
    EXPECT_TRUE(session.CanRun(Command::Load));

    reader.reset();
    ASSERT_TRUE(Pump([&] { return !changes.empty(); }));
    EXPECT_FALSE(changes.back().left.Any());
    // The message repeats the number of places from the erase itself, so the window can say what
    // was removed without having kept the first report.
    EXPECT_EQ(changes.back().places, report.outcome.places);
    EXPECT_TRUE(Pump([&] { return !session.HasRemainder(); }));
    // Searches the raw bytes and not the tables: a deleted row is gone from queries at once, but
    // its text can stay in the file's pages until it is overwritten.
    EXPECT_EQ(ReadBytes(path).find("site1.example"), std::string::npos);
}

// Erases act on the file that was shown, not on what its path names later.
TEST_F(HistorySessionTest, AFileReplacedAfterTheLoadIsNotErased) {
    MakeHistory(4);
    Load(path);
    const std::string other = dir.File("other.sqlite");
    MakeDb(other, std::string(CURRENT_SCHEMA) + PlacesSql(6));
    // Renaming over the path puts another file behind the same name, so comparing names would
    // notice nothing. All six of its places must survive, including those whose ids were shown
    // from the first file.
    std::filesystem::rename(other, path);
    ASSERT_TRUE(session.EraseAll(false));
    const CEraseReport report = WaitForErase();
    EXPECT_EQ(report.result, EraseResult::Failed);
    EXPECT_EQ(report.outcome.failure, EraseFailure::FileChanged);
    EXPECT_EQ(FileIds(), "1 2 3 4 5 6");
}

// A stand-in of the test's own holds the profile, as Firefox's lock names it.
TEST_F(HistorySessionTest, RemoveAllClosesTheBrowserOnlyWhenAllowed) {
    MakeHistory(4);
    Load(path);
    CStandIn firefox(dir.Path(), FIREFOX_STAND_IN);
    const CListedProcesses listed({firefox.Pid()});
    MakeProfileLock(dir.Path(), firefox.Pid());
    EXPECT_TRUE(session.NeedsBrowserClosed());

    // The user would not let it close: nothing is erased and it runs on.
    session.DeclineErase(EraseKind::All);
    ASSERT_TRUE(erased.has_value());
    EXPECT_EQ(erased->result, EraseResult::Declined);
    erased.reset();
    EXPECT_TRUE(firefox.Running());
    EXPECT_EQ(FileIds(), "1 2 3 4");

    ASSERT_TRUE(session.EraseAll(true));
    const CEraseReport report = WaitForErase();
    EXPECT_EQ(report.result, EraseResult::Done);
    EXPECT_EQ(firefox.HowItEnded(), CStandIn::CLOSED);
    EXPECT_EQ(FileIds(), "4");
    // Closing the browser and removing are told as two pieces of work, one ending before the other
    // begins. The declined erase before them left no entry, because no work was started.
    EXPECT_EQ(busy, (Busy{{BusyWork::ClosingBrowser, true},
                          {BusyWork::ClosingBrowser, false},
                          {BusyWork::Removing, true},
                          {BusyWork::Removing, false}}));
}

#ifndef _WIN32
// Whether this process holds a write lock on all of file, as the system's
// lock table shows it to every other process.
bool LockedByUs(const std::string& file) {
    // The file is only looked up, not opened: closing any descriptor of a file drops the POSIX
    // locks that the process holds on it, so opening it here would destroy what is measured.
    // Asking fcntl would not help either, as it does not report the caller's own locks.
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return false;
    char id[64];
    // Written as the lock table writes it: the device's major and minor number in hexadecimal with
    // at least two digits, then the inode in decimal. Device 8:1 with inode 1234 becomes
    // "08:01:1234".
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ifstream table("/proc/locks");
    std::string number, kind, mode, access, device, line;
    long holder = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        // A held lock reads like "1: POSIX ADVISORY WRITE 4242 08:01:1234 0 EOF". A lock that is
        // only waited for has "->" as its second field, so it does not match.
        if (fields >> number >> kind >> mode >> access >> holder >> device && kind == "POSIX" &&
            access == "WRITE" && holder == getpid() && device == id)
            return true;
    }
    return false;
}

// Whether a process has ended: gone, or a zombie its parent has not reaped.
bool HasEnded(int pid) {
    // A signal sent to test the pid would still succeed for a zombie, so the state is read from
    // the process table. If the entry is missing, the stream does not open, getline fails and the
    // process counts as ended.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // The name in parentheses may itself hold spaces or parentheses, so the last one closes it. In
    // "42 (a) b) Z 1" the state is found two characters after the second ")". A line too short to
    // have a state counts as ended.
    const size_t paren = line.rfind(')');
    return paren == std::string::npos || paren + 2 >= line.size() || line[paren + 2] == 'Z';
}

// From the first count to the last store no other process can take the
// profile: no Firefox starts between what the user was shown and the erase.
TEST_F(HistorySessionTest, TheProfileStaysHeldFromTheCountToTheLastStore) {
    MakeSites();
    Load(path);
    const std::string lockFile = dir.File(".parentlock");
    EXPECT_FALSE(LockedByUs(lockFile));

    ASSERT_TRUE(session.CountSite("a.example"));
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    ASSERT_TRUE(counted->counted);
    EXPECT_TRUE(session.HoldsProfile());
    EXPECT_TRUE(LockedByUs(lockFile));

    // Never let go while the erase runs, up to its last store; it ends once
    // the session is no longer busy with it.
    std::atomic<bool> watching{true};
    std::atomic<int> freeSeen{0};
    QObject::connect(&session, &CHistorySession::busyChanged, [&](BusyWork work, bool on) {
        if (work == BusyWork::Removing && !on)
            watching = false;
    });
    std::thread watcher([&] {
        while (watching)
            if (!LockedByUs(lockFile) && watching)
                ++freeSeen;
    });
    ASSERT_TRUE(session.ForgetSite(*counted, {}, -1));
    const CEraseReport report = WaitForErase();
    // If the wait gave up before the session told the end of its work, the watcher would go on for
    // ever; this lets join return in that case too.
    watching = false;
    watcher.join();
    EXPECT_EQ(report.result, EraseResult::Done);
    EXPECT_EQ(freeSeen, 0);
    EXPECT_FALSE(session.HoldsProfile());
    EXPECT_FALSE(LockedByUs(lockFile));

    // A user who goes no further after the count lets the profile go.
    counted.reset();
    ASSERT_TRUE(session.CountSite("b.example"));
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    EXPECT_TRUE(LockedByUs(lockFile));
    // The lock outlives the count so that the question to the user is covered, and so somebody has
    // to end it: either ForgetSite, at its end, or this call when the user says no.
    session.ReleaseProfile();
    EXPECT_FALSE(LockedByUs(lockFile));
}

// Firefox holds its history file locked while it runs: the site is counted
// only once it has closed. Here a child of the test holds the file as
// Firefox would, until the stand-in Firefox that the lock names has ended.
TEST_F(HistorySessionTest, ASiteIsCountedOnlyOnceFirefoxHasClosed) {
    MakeSites();
    Load(path);
    CStandIn firefox(dir.Path(), FIREFOX_STAND_IN);
    const int firefoxPid = firefox.Pid();
    const CListedProcesses listed({firefoxPid});
    MakeProfileLock(dir.Path(), firefoxPid);
    sqlite3* held = nullptr;
    const CChild fileHolder(
        [&] {
            sqlite3_open(path.c_str(), &held);
            sqlite3_exec(held, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr);
        },
        [&] {
            while (!HasEnded(firefoxPid))
                usleep(1000);
            sqlite3_close(held);
        });
    ASSERT_TRUE(session.NeedsBrowserClosed());

    // The second argument allows the browser to be closed first. The wait must cover both the
    // closing and the release of the file, since a count tried before that would meet the lock.
    ASSERT_TRUE(session.CountSite("a.example", true));
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    EXPECT_EQ(firefox.HowItEnded(), CStandIn::CLOSED);
    ASSERT_TRUE(counted->counted) << counted->error;
    EXPECT_EQ(counted->places, 3);
    ASSERT_TRUE(session.ForgetSite(*counted, {}, -1));
    EXPECT_EQ(WaitForErase().result, EraseResult::Done);
    EXPECT_EQ(FileIds(), "3 5 6");
}

// The holder of the profile's lock is another erase when it runs this very
// program (here a copy of this test): never taken for Firefox, never closed.
TEST_F(HistorySessionTest, AnotherEraseOfTheProfileIsWaitedForAndNeverClosed) {
    MakeHistory(4);
    Load(path);
    CChild otherErase([&] { LockWholeFile(dir.File(".parentlock")); });
    EXPECT_FALSE(session.NeedsBrowserClosed());

    // Tried both ways, because leave to close the browser must not turn into leave to end another
    // erase. The check further down that the child still runs covers both passes.
    for (const bool closeFirst : {false, true}) {
        ASSERT_TRUE(session.EraseAll(closeFirst));
        const CEraseReport report = WaitForErase();
        EXPECT_EQ(report.result, EraseResult::Failed) << closeFirst;
        EXPECT_EQ(report.outcome.failure, EraseFailure::AnotherErase) << closeFirst;
        EXPECT_NE(EraseFailureText(report.kind, report.result, report.outcome)
                      .find("Another erase of this profile is under way"),
                  std::string::npos);
    }
    counted.reset();
    ASSERT_TRUE(session.CountSite("site1.example"));
    ASSERT_TRUE(Pump([this] { return counted.has_value(); }));
    EXPECT_FALSE(counted->counted);
    EXPECT_EQ(counted->failure, EraseFailure::AnotherErase);
    EXPECT_TRUE(otherErase.Running());
    EXPECT_EQ(FileIds(), "1 2 3 4");

    // Once it is over, the erase goes through.
    otherErase.Kill();
    ASSERT_TRUE(session.EraseAll(false));
    EXPECT_EQ(WaitForErase().result, EraseResult::Done);
    EXPECT_EQ(FileIds(), "4");
}

// What an erase left is finished only under the profile's lock: while another
// erase holds the profile, it stays left, and is finished once that one ends.
TEST_F(HistorySessionTest, WhatIsLeftIsFinishedOnlyUnderTheProfilesLock) {
    std::vector<CEraseOutcome> changes;
    CEraseReport report;
    auto reader = EraseAllPastAReader(changes, report);
    ASSERT_TRUE(report.outcome.left.historyLog);

    // Taken before the reader goes. In this order the log becomes free while the profile is not,
    // so only the profile's lock can be what holds the clearing back.
    auto otherErase = std::make_unique<CChild>([&] { LockWholeFile(dir.File(".parentlock")); });
    reader.reset();
    const auto until = std::chrono::steady_clock::now() + 4 * CHistorySession::RETRY_INTERVAL;
    Pump([&] { return std::chrono::steady_clock::now() >= until; });
    EXPECT_TRUE(session.HasRemainder());
    // The reader's end alone finishes nothing, but the reason changes from FileInUse to
    // AnotherErase, and a changed reason is signalled. The assertion also guards the calls to
    // back() here and below.
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.back().left.historyLog);
    EXPECT_EQ(changes.back().left.why, EraseFailure::AnotherErase);

    otherErase.reset();
    ASSERT_TRUE(Pump([&] { return !changes.back().left.Any(); }));
    EXPECT_TRUE(Pump([&] { return !session.HasRemainder(); }));
    EXPECT_EQ(ReadBytes(path).find("site1.example"), std::string::npos);
}
#endif

TEST_F(HistorySessionTest, WritesAReportOffTheThreadWhileBusy) {
    std::optional<std::pair<bool, std::string>> done;
    std::thread::id writer;
    // The first function does the writing on a worker thread, the second gets its result and its
    // error text. The thread's id is read only after the result has come, so the two threads do
    // not touch it at once.
    ASSERT_TRUE(session.WriteReport(
        [&](std::string& error) {
            writer = std::this_thread::get_id();
            error = "disk full";
            return false;
        },
        [&](bool written, const std::string& error) { done = std::make_pair(written, error); }));
    EXPECT_FALSE(session.CanRun(Command::Report));
    ASSERT_TRUE(Pump([&] { return done.has_value(); }));
    EXPECT_EQ(*done, (std::pair<bool, std::string>{false, "disk full"}));
    EXPECT_NE(writer, std::this_thread::get_id());
    EXPECT_TRUE(session.CanRun(Command::Report));
}

// A session that goes during a load stops the load and waits for its worker.
TEST_F(HistorySessionTest, GoingAwayDuringALoadStopsIt) {
    MakeHistory(20000);
    // A session of its own, because the fixture's lives until the test is over. It is destroyed
    // before any event is processed, while the load it started is still its business.
    auto early = std::make_unique<CHistorySession>();
    ASSERT_EQ(early->Load(path), LoadStart::Started);
    early.reset();
    // Gives events that the worker may have queued for the session a chance to be delivered, so
    // that a handler reaching into the destroyed object would show here.
    QCoreApplication::processEvents();
}

// Each cause in plain words with SQLite's text; Firefox named only when it is
// the cause.
TEST(EraseTextsTest, AFailureNamesItsCause) {
    const struct {
        EraseFailure failure;
        const char* words;
    } cases[] = {
        {EraseFailure::DiskFull, "The disk that holds the file is full."},
        {EraseFailure::NotWritable, "The file or its folder cannot be written"},
        {EraseFailure::FileInUse, "Another program is using the file."},
        {EraseFailure::FileChanged, "The file has changed since its history was shown"},
        {EraseFailure::NotDatabase, "The file is not a Firefox history file"},
        {EraseFailure::Other, "The file could not be changed."},
    };
    for (const auto& c : cases) {
        CEraseOutcome outcome;
        outcome.failure = c.failure;
        outcome.error = "sqlite's reason";
        const std::string text = EraseFailureText(EraseKind::Site, EraseResult::Failed, outcome);
        // With a start position of 0, rfind can only match at the very beginning, so this checks
        // how the text starts without searching the rest.
        EXPECT_EQ(text.rfind("Failed to remove the site from the Firefox history file. \n\n", 0),
                  0u)
            << text;
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        EXPECT_NE(text.find("\n\nDetails: sqlite's reason."), std::string::npos) << text;
        EXPECT_EQ(text.find("Firefox is not running"), std::string::npos) << text;
    }
    // When Firefox is the cause, the whole text is a fixed message. The last two calls pass an
    // empty outcome: for Declined and BrowserStillRunning the result alone decides, and no failure
    // has to be set.
    CEraseOutcome firefox;
    firefox.failure = EraseFailure::BrowserRunning;
    EXPECT_EQ(EraseFailureText(EraseKind::Rows, EraseResult::Failed, firefox), MSG_REMOVE_FAILED);
    EXPECT_EQ(EraseFailureText(EraseKind::All, EraseResult::Declined, {}), MSG_REMOVE_ALL_FAILED);
    EXPECT_EQ(EraseFailureText(EraseKind::All, EraseResult::BrowserStillRunning, {}),
              MSG_REMOVE_ALL_FAILED);
}

TEST(EraseTextsTest, TheSummarySaysWhatIsLeftAndUntilWhen) {
    const std::string removed = "Removed 19 addresses and 1 visit";
    // The numbers 19 and 1 check plural and singular in one sentence. In the fifth case both the
    // icon file and its log are left, yet only the file is named. FileChanged gives no "until",
    // because clearing has stopped and waiting would not help.
    const struct {
        bool historyLog, icons, iconLog;
        EraseFailure why;
        std::string text;
    } cases[] = {
        {false, false, false, EraseFailure::None, removed + " from the history file."},
        {true, false, false, EraseFailure::FileInUse,
         removed + ". Their old text stays in the history file's log until another program that "
                   "is using it lets go."},
        {false, true, false, EraseFailure::FileInUse,
         removed + ". Their old text stays in the icon file until another program that is using "
                   "it lets go."},
        {true, false, true, EraseFailure::DiskFull,
         removed + ". Their old text stays in the history file's log and the icon file's log "
                   "until the disk has room."},
        {true, true, true, EraseFailure::BrowserRunning,
         removed + ". Their old text stays in the history file's log and the icon file until "
                   "Firefox is closed."},
        {true, false, false, EraseFailure::FileChanged,
         removed + ". Their old text stays in the history file's log: the history file has "
                   "changed since it was shown, so Veltrane has stopped clearing it."},
    };
    for (const auto& c : cases) {
        CEraseOutcome outcome;
        outcome.places = 19;
        outcome.visits = 1;
        outcome.left.historyLog = c.historyLog;
        outcome.left.icons = c.icons;
        outcome.left.iconLog = c.iconLog;
        outcome.left.why = c.why;
        EXPECT_EQ(EraseSummaryText(outcome), c.text);
    }
    CEraseOutcome done;
    done.places = 1;
    EXPECT_EQ(EraseSummaryText(done, true),
              "Removed 1 address and 0 visits from the history file. What was left of them is "
              "gone now too.");
}

} // namespace

namespace {

// Thirteen session files left, for two reasons.
CStoreOutcome ManyLeft() {
    CStoreOutcome outcome(ProfileStore::SessionFiles);
    // The names are padded to two digits, from previous01 to previous13. Numbers divisible by
    // three, so 03, 06, 09 and 12, get the second reason and the other nine the first, which mixes
    // the reasons in the order of arrival.
    for (int i = 1; i <= 13; ++i)
        outcome.Leave("/home/u/profile/sessionstore-backups/previous" +
                          std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jsonlz4",
                      i % 3 ? "not a mozLz4 file" : "not a session: no object");
    return outcome;
}

// A cache whose damaged entries may still name what was erased.
CStoreOutcome DamagedCache(long long unread) {
    CStoreOutcome outcome(ProfileStore::Cache);
    outcome.Removed(9);
    // Such entries are only counted, as there is no file name or reason to give for them; the
    // texts show them as a number.
    for (long long i = 0; i < unread; ++i)
        outcome.LeaveUnread();
    return outcome;
}

} // namespace

TEST(EraseTextsTest, TheProfilesOtherStoresSayWhatWentAndWhatStayed) {
    const auto store = [](ProfileStore of, long long removed, const char* leftFile = nullptr) {
        CStoreOutcome outcome(of);
        // Removed is called even with 0, so the table can tell that a store with nothing removed
        // and nothing left is not mentioned. Without a leftFile nothing stays behind.
        outcome.Removed(removed);
        if (leftFile)
            outcome.Leave(std::string("/home/u/profile/") + leftFile, "database is locked");
        return outcome;
    };
    // A store can appear in both sentences, as the session files do in the fifth case. Files with
    // the same reason are grouped before it, and they are named in full number, even thirteen of
    // them. Stores keep the order in which they were given.
    const struct {
        std::vector<CStoreOutcome> stores;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{CStoreOutcome(ProfileStore::Cache), store(ProfileStore::SessionFiles, 0)}, ""},
        {{store(ProfileStore::SessionFiles, 4), store(ProfileStore::Cache, 11),
          store(ProfileStore::Cookies, 1)},
         "Also removed from the profile: the session files (4), the cache (11), cookies (1)."},
        {{store(ProfileStore::Cookies, 0, "cookies.sqlite"), store(ProfileStore::SiteStorage, 2)},
         "Also removed from the profile: site data (2). Left as they were: cookies "
         "(cookies.sqlite: database is locked)."},
        {{store(ProfileStore::SessionFiles, 3, "recovery.baklz4")},
         "Also removed from the profile: the session files (3). Left as they were: the session "
         "files (recovery.baklz4: database is locked)."},
        {{ManyLeft(), store(ProfileStore::Cookies, 0, "cookies.sqlite"), DamagedCache(337)},
         "Also removed from the profile: the cache (9). Left as they were: the session files "
         "(previous01.jsonlz4, previous02.jsonlz4, previous04.jsonlz4, previous05.jsonlz4, "
         "previous07.jsonlz4, previous08.jsonlz4, previous10.jsonlz4, previous11.jsonlz4, "
         "previous13.jsonlz4: not a mozLz4 file; previous03.jsonlz4, previous06.jsonlz4, "
         "previous09.jsonlz4, previous12.jsonlz4: not a session: no object); cookies "
         "(cookies.sqlite: database is locked); the cache (337 entries could not be read)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoresSummaryText(c.stores), c.text);
}

// The command line names each file by its whole path.
TEST(EraseTextsTest, WhatAStoreLeftNamesEachFile) {
    CStoreOutcome cache = DamagedCache(1);
    cache.Leave("/home/u/.cache/p/cache2/entries/0A1B", "cannot be read: permission denied");
    cache.Leave("/home/u/.cache/p/cache2/doomed/77", "cannot be deleted: permission denied");
    // The flag chooses between whole paths and bare file names. Here each file has its own reason,
    // so nothing is grouped, and the number of unreadable entries comes last, in the singular for
    // one.
    EXPECT_EQ(LeftInStoreText(cache, true),
              "/home/u/.cache/p/cache2/entries/0A1B: cannot be read: permission denied; "
              "/home/u/.cache/p/cache2/doomed/77: cannot be deleted: permission denied; 1 entry "
              "could not be read");
    EXPECT_EQ(LeftInStoreText(cache, false),
              "0A1B: cannot be read: permission denied; 77: cannot be deleted: permission denied; "
              "1 entry could not be read");
    EXPECT_EQ(LeftInStoreText(CStoreOutcome(ProfileStore::Cache), true), "");
}

TEST(EraseTextsTest, TheSiteQuestionNamesWhatGoes) {
    // Addresses are named in each case, while cookies and site data appear only when there are
    // some: 0 cookies are left out instead of being written as a zero.
    const struct {
        long long places, cookies;
        bool siteData;
        const char* text;
    } cases[] = {
        {127, 14, true, "127 addresses, 14 cookies, site data"},
        {1, 1, false, "1 address, 1 cookie"},
        {2, 0, true, "2 addresses, site data"},
        {3, 0, false, "3 addresses"},
    };
    for (const auto& c : cases) {
        CSiteCount site;
        site.places = c.places;
        site.cookies = c.cookies;
        site.siteData = c.siteData;
        EXPECT_EQ(SiteContentsText(site), c.text);
    }
}

TEST(TimeRangesTest, EachChoiceCoversItsTime) {
    // Fixes the zone, so that "today" does not depend on the machine. In December this zone is one
    // hour ahead of UTC, so local midnight is 23:00 UTC of the day before, and code that took UTC
    // midnight would fail.
    SetTimeZone("CET-1CEST");
    // 2026-12-16 15:30 in Central Europe (14:30 UTC), in microseconds.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1797431400000LL);
    const long long nowUs = 1797431400000000LL;
    const long long hour = 3600LL * 1000 * 1000;
    const long long day = 24 * hour;
    const long long midnight = nowUs - 15 * hour - 30 * 60 * 1000000LL; // local
    // Both ends belong to a range, so OlderThanDate must stop one microsecond before the chosen
    // day begins: for 14 December that is midnight of the 16th, minus two days, minus 1. A year is
    // counted as 365 days, whatever the calendar says.
    const struct {
        RangeChoice choice;
        long long from, to;
    } cases[] = {
        {RangeChoice::OlderThan30Days, 0, nowUs - 30 * day},
        {RangeChoice::OlderThan90Days, 0, nowUs - 90 * day},
        {RangeChoice::OlderThanAYear, 0, nowUs - 365 * day},
        {RangeChoice::OlderThanDate, 0, midnight - 2 * day - 1},
        {RangeChoice::LastHour, nowUs - hour, nowUs},
        {RangeChoice::LastTwoHours, nowUs - 2 * hour, nowUs},
        {RangeChoice::LastFourHours, nowUs - 4 * hour, nowUs},
        {RangeChoice::Today, midnight, nowUs},
    };
    for (const auto& c : cases) {
        const CVisitRange range = RangeOf(c.choice, now, QDate(2026, 12, 14));
        EXPECT_EQ(range.from, c.from) << static_cast<int>(c.choice);
        EXPECT_EQ(range.to, c.to) << static_cast<int>(c.choice);
    }
    // The chosen day is today, so this has to give the same range as the Today choice: from local
    // midnight up to now.
    const CVisitRange since = SinceDate(QDate(2026, 12, 16), now);
    EXPECT_EQ(since.from, midnight);
    EXPECT_EQ(since.to, nowUs);
    EXPECT_EQ(OlderThanDays(90, now).to, nowUs - 90 * day);
    // The zone holds for the whole process, so it is set back for tests that run later. The checks
    // above do not abort on failure, so this line is reached even then.
    SetTimeZone("UTC");
}
