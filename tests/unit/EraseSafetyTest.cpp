// Erasing leaves no trace of what went, and never loses what others write.
#include "TestDb.h"
#include "history/HistoryEraser.h"

#include "history/Sqlite.h"
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int PLACES = 3000;
constexpr int BOOKMARKED_EVERY = 30; // every 30th place is kept

std::string UrlOf(int id) {
    return "https://site" + std::to_string(id % 700) + ".example/page/" + std::to_string(id) + "/" +
           std::string(40 + id % 200, static_cast<char>('a' + id % 26));
}

// Titles repeat, so that some erased titles live on in kept rows.
std::string TitleOf(int id) {
    return "Title of page " + std::to_string(id % 1500) + " " + std::string(id % 90, 'T') + ".";
}

bool Kept(int id) {
    return id % BOOKMARKED_EVERY == 0;
}

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

// A history file and its icons, with their newest pages still in the log.
// Firefox writes them overwriting what it deletes, as this does.
void MakeProfile(const std::string& places, const std::string& icons) {
    std::string sql = "PRAGMA page_size=4096; PRAGMA secure_delete=ON; PRAGMA journal_mode=WAL;";
    sql += FIREFOX_PLACES_SCHEMA;
    MakeDb(places, sql);
    std::string rows = "PRAGMA secure_delete=ON; BEGIN;";
    for (int id = 1; id <= PLACES; ++id) {
        const std::string n = std::to_string(id);
        rows += "INSERT INTO moz_places (id, url, title, guid, foreign_count) VALUES (" + n + ", " +
                Quote(UrlOf(id)) + ", " + Quote(TitleOf(id)) + ", 'g" + n + "', " +
                (Kept(id) ? "1" : "0") + ");";
        rows += "INSERT INTO moz_historyvisits (place_id, visit_date) VALUES (" + n + ", " + n +
                "), (" + n + ", " + n + "1);";
        if (Kept(id))
            rows += "INSERT INTO moz_bookmarks (fk, type, title) VALUES (" + n + ", 1, " +
                    Quote(TitleOf(id)) + ");";
    }
    rows += "COMMIT;";
    MakeDbWithRowsInWal(places, "", rows);

    std::string iconRows = "PRAGMA page_size=4096; PRAGMA secure_delete=ON; "
                           "PRAGMA journal_mode=WAL;" +
                           std::string(FIREFOX_ICONS_SCHEMA) + "BEGIN;";
    for (int id = 1; id <= PLACES; id += 3) {
        const std::string n = std::to_string(id);
        iconRows += "INSERT INTO moz_pages_w_icons (id, page_url, page_url_hash) VALUES (" + n +
                    ", " + Quote(UrlOf(id)) + ", " + n +
                    ");"
                    "INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash) VALUES (" +
                    n + ", 'https://icons.example/" + n + ".png', " + n +
                    ");"
                    "INSERT INTO moz_icons_to_pages (page_id, icon_id) VALUES (" +
                    n + ", " + n + ");";
    }
    MakeDb(icons, iconRows + "COMMIT;");
}

// Every file the profile's history lives in, as bytes.
std::string AllBytes(const std::string& places, const std::string& icons) {
    return ReadBytes(places) + ReadBytes(places + "-wal") + ReadBytes(icons) +
           ReadBytes(icons + "-wal");
}

// Texts of erased places found anywhere in the files; empty when none is.
std::string Traces(const std::string& bytes, const std::set<int>& erased) {
    std::set<std::string> keptTitles;
    for (int id = 1; id <= PLACES; ++id)
        if (!erased.count(id))
            keptTitles.insert(TitleOf(id));
    std::string found;
    for (const int id : erased) {
        if (bytes.find(UrlOf(id)) != std::string::npos)
            found += UrlOf(id) + "\n";
        if (!keptTitles.count(TitleOf(id)) && bytes.find(TitleOf(id)) != std::string::npos)
            found += TitleOf(id) + "\n";
    }
    return found;
}

TEST(EraseTracesTest, NoByteOfAnErasedPlaceIsLeft) {
    CScratchDir dir;
    const std::string places = dir.File("places.sqlite");
    const std::string icons = dir.File("favicons.sqlite");
    MakeProfile(places, icons);
    ASSERT_NE(AllBytes(places, icons).find(UrlOf(1)), std::string::npos);

    // Single rows, some of several at once, then everything left.
    std::set<int> erased;
    for (int id = 1; id < 120; id += 7) {
        CEraseOutcome outcome;
        ASSERT_EQ(RemoveHistoryRow(places, std::to_string(id), UrlOf(id), outcome), 1);
        erased.insert(id);
    }
    std::vector<CPlaceRef> rows;
    for (int id = 500; id < 900; ++id)
        if (!Kept(id)) {
            rows.push_back({std::to_string(id), UrlOf(id)});
            erased.insert(id);
        }
    CEraseOutcome outcome;
    ASSERT_EQ(RemoveHistoryRows(places, rows, outcome), 1);
    EXPECT_EQ(outcome.places, static_cast<long long>(rows.size()));
    EXPECT_EQ(Traces(AllBytes(places, icons), erased), "");

    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(places, outcome), 1) << outcome.error;
    for (int id = 1; id <= PLACES; ++id)
        if (!Kept(id))
            erased.insert(id);
    EXPECT_EQ(Traces(AllBytes(places, icons), erased), "");
    // The kept rows are all there.
    EXPECT_EQ(QueryColumn(places, "SELECT count(*) FROM moz_places"),
              std::to_string(PLACES / BOOKMARKED_EVERY));
}

// A connection of its own, on a thread of its own, that commits a row every
// 2 ms into a table the erase leaves alone, until told to stop; it then
// reports how many rows it committed. SQLite's locks keep connections apart
// within a process as between processes.
class CBusyWriter {
public:
    CBusyWriter(const std::string& path, const char* journalMode) {
        std::future<void> writing = m_firstCommit.get_future();
        m_thread = std::thread([this, path, journalMode] { Run(path, journalMode); });
        // Writing before the test goes on.
        writing.wait();
    }
    ~CBusyWriter() { Stop(); }
    CBusyWriter(const CBusyWriter&) = delete;
    CBusyWriter& operator=(const CBusyWriter&) = delete;
    // The rows committed, once it has stopped.
    int Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_committed;
    }

private:
    void Run(const std::string& path, const char* journalMode) {
        CSqliteDb db;
        db.Open(path, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(db.get(), 5000);
        db.Exec((std::string("PRAGMA journal_mode=") + journalMode).c_str());
        bool reported = false;
        while (!m_stop) {
            const std::string sql = "INSERT INTO moz_anno_attributes (name) VALUES ('writer " +
                                    std::to_string(m_committed) + "');";
            if (db.Exec(sql.c_str()) == SQLITE_OK && ++m_committed == 1) {
                m_firstCommit.set_value();
                reported = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!reported)
            m_firstCommit.set_value();
    }
    std::promise<void> m_firstCommit;
    std::atomic<bool> m_stop{false};
    int m_committed = 0; // read only after the thread has ended
    std::thread m_thread;
};

TEST(EraseConcurrencyTest, AWriterMeanwhileKeepsEveryRowItCommitted) {
    for (const char* journalMode : {"WAL", "DELETE"}) {
        for (int run = 0; run < 8; ++run) {
            SCOPED_TRACE(std::string(journalMode) + " run " + std::to_string(run));
            CScratchDir dir;
            const std::string path = dir.File("places.sqlite");
            MakeDb(path, std::string("PRAGMA journal_mode=") + journalMode + ";" +
                             FIREFOX_PLACES_SCHEMA + PlacesSql(400) +
                             "INSERT INTO moz_bookmarks (fk, type) VALUES (400, 1);");
            CBusyWriter writer(path, journalMode);
            // What a removal says is what happened: gone on success, kept on failure.
            std::string expected;
            int removed = 0;
            for (int id = 1; id <= 40; ++id) {
                CEraseOutcome outcome;
                const int done = RemoveHistoryRow(
                    path, std::to_string(id), "https://site" + std::to_string(id) + ".example/page",
                    outcome);
                removed += done;
                if (!done)
                    expected += std::to_string(id) + ",";
            }
            CEraseOutcome outcome;
            const int all = DeleteUnbookmarkedHistoryIn(path, outcome);
            const int committed = writer.Stop();
            ASSERT_GT(committed, 0);
            EXPECT_EQ(QueryColumn(path, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM moz_anno_attributes"),
                      std::to_string(committed));
            if (all)
                expected.clear();
            else
                for (int id = 41; id < 400; ++id)
                    expected += std::to_string(id) + ",";
            EXPECT_EQ(QueryColumn(path, "SELECT group_concat(id) FROM moz_places"),
                      expected + "400");
            // Steady writes leave room for the erases.
            EXPECT_GT(removed, 30);
        }
    }
}

TEST(EraseConcurrencyTest, TwoRemovalsAtOnceBothTakeEffect) {
    CScratchDir dir;
    const std::string path = dir.File("places.sqlite");
    MakeDb(path, std::string("PRAGMA journal_mode=WAL;") + FIREFOX_PLACES_SCHEMA + PlacesSql(40));
    for (int pair = 0; pair < 10; ++pair) {
        const int first = 1 + 2 * pair;
        int results[2] = {0, 0};
        std::thread threads[2];
        for (int i = 0; i < 2; ++i)
            threads[i] = std::thread([&, i] {
                const int id = first + i;
                CEraseOutcome outcome;
                results[i] = RemoveHistoryRow(path, std::to_string(id),
                                              "https://site" + std::to_string(id) + ".example/page",
                                              outcome);
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(results[0] + results[1], 2);
    }
    EXPECT_EQ(QueryColumn(path, "SELECT count(*) FROM moz_places"), "20");
    EXPECT_EQ(QueryColumn(path, "SELECT min(id) FROM moz_places"), "21");
}

} // namespace
