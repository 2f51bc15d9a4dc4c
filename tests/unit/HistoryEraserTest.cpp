#include "history/HistoryEraser.h"
#include "TestDb.h"
#include "history/BrowserControl.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char SIX_PLACES[] =
    "INSERT INTO moz_places (id, url, title) VALUES (1, 'https://one.example/', 'One'),"
    " (2, 'https://two.example/', 'Two'), (3, 'https://three.example/', 'Three');";
const char WAL_PLACES[] =
    "INSERT INTO moz_places (id, url, title) VALUES (4, 'https://four.example/', 'Four'),"
    " (5, 'https://five.example/', 'Five'), (6, 'https://six.example/', 'Six');";

// Ids left in the file, and whether SQLite finds it sound.
std::string Ids(const std::string& path) {
    sqlite3* db = nullptr;
    std::string ids;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT id FROM moz_places ORDER BY id",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0]) + " ";
                return 0;
            },
            &ids, nullptr);
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                if (std::string(values[0]) != "ok")
                    *static_cast<std::string*>(out) += "corrupt";
                return 0;
            },
            &ids, nullptr);
    }
    sqlite3_close(db);
    return ids;
}

std::string PrivateFolder() {
    std::string folder;
    platform::GetPrivateTempFolder(folder);
    return folder;
}

// A child process that holds the database as Firefox does: WAL, exclusive locking.
class CLockHolder {
public:
    explicit CLockHolder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db,
                         "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                         "INSERT INTO moz_bookmarks (id, fk) VALUES (99, NULL);",
                         nullptr, nullptr, nullptr);
            char byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(m_release[0], &byte, 1);
            _exit(0);
        }
        char byte = 0;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~CLockHolder() {
        if (m_pid <= 0)
            return;
        char byte = 1;
        (void)!write(m_release[1], &byte, 1);
        waitpid(m_pid, nullptr, 0);
        close(m_release[0]);
        close(m_release[1]);
    }

private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
};

class HistoryEraserTest : public ::testing::Test {
protected:
    // A history file whose last rows are still only in its log.
    std::string MakeHistory() {
        const std::string path = dir.File("places.sqlite");
        MakeDbWithRowsInWal(path, std::string(CURRENT_SCHEMA) + SIX_PLACES, WAL_PLACES);
        return path;
    }
    CScratchDir dir;
};

TEST_F(HistoryEraserTest, RemovesExactlyTheShownRow) {
    const std::string path = MakeHistory();
    const struct {
        const char* id;
        const char* url;
        const char* left;
    } cases[] = {
        {"5", "https://five.example/", "1 2 3 4 6 "}, // a row still only in the log
        {"2", "https://two.example/", "1 3 4 6 "},
        {"3", "https://elsewhere.example/", "1 3 4 6 "}, // same id, another file's row
        {"42", "https://none.example/", "1 3 4 6 "},     // matches nothing: still success
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RemoveHistoryRow(path, c.id, c.url), 1);
        EXPECT_EQ(Ids(path), c.left);
        EXPECT_EQ(ListFolder(PrivateFolder()), "");
    }
}

TEST_F(HistoryEraserTest, RemovesARowWhoseAddressTheListCut) {
    std::string url = "https://long.example";
    while (url.size() < 12000)
        url += "\xC3\xA9";
    const std::string path = dir.File("long.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + SIX_PLACES +
                     "INSERT INTO moz_places (id, url) VALUES (7, '" + url + "');");
    EXPECT_EQ(RemoveHistoryRow(path, "7", url.substr(0, 9998)), 1);
    EXPECT_EQ(Ids(path), "1 2 3 ");
    // A shorter address is no cut one: it must match whole.
    EXPECT_EQ(RemoveHistoryRow(path, "1", "https://one"), 1);
    EXPECT_EQ(Ids(path), "1 2 3 ");
}

TEST_F(HistoryEraserTest, OverwritesALeftOverCopy) {
    const std::string path = MakeHistory();
    const std::string leftOver = PrivateFolder() + TEMP_COPY_NAME;
    WriteBytes(leftOver, "stale");
    WriteBytes(leftOver + "-wal", std::string(4096, 'w'));
    EXPECT_EQ(RemoveHistoryRow(path, "1", "https://one.example/"), 1);
    EXPECT_EQ(Ids(path), "2 3 4 5 6 ");
    EXPECT_EQ(ListFolder(PrivateFolder()), "");
}

TEST_F(HistoryEraserTest, LockedFileIsLeftAsItWas) {
    const std::string path = MakeHistory();
    const CLockHolder firefox(path);
    const std::string mainBytes = ReadBytes(path);
    const std::string walBytes = ReadBytes(path + "-wal");
    EXPECT_EQ(RemoveHistoryRow(path, "1", "https://one.example/"), 0);
    EXPECT_EQ(DeleteUnbookmarkedHistoryIn(path), 0);
    EXPECT_EQ(ReadBytes(path), mainBytes);
    EXPECT_EQ(ReadBytes(path + "-wal"), walBytes);
    EXPECT_EQ(ListFolder(PrivateFolder()), "");
}

TEST_F(HistoryEraserTest, FailsOnWhatIsNoHistoryFile) {
    const std::string notDb = dir.File("notes.txt");
    WriteBytes(notDb, std::string(5000, 'x'));
    for (const std::string& path : {dir.File("missing.sqlite"), notDb}) {
        EXPECT_EQ(RemoveHistoryRow(path, "1", "https://one.example/"), 0) << path;
        EXPECT_EQ(DeleteUnbookmarkedHistoryIn(path), 0) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.sqlite")));
    EXPECT_EQ(ListFolder(PrivateFolder()), "");
}

TEST_F(HistoryEraserTest, RemoveAllKeepsBookmarkedPlaces) {
    const std::string path = dir.File("places.sqlite");
    MakeDb(path, std::string(CURRENT_SCHEMA) + SIX_PLACES +
                     "INSERT INTO moz_bookmarks (id, type, fk) VALUES (1, 1, 2), (2, 1, 0),"
                     " (3, 2, NULL);");
    EXPECT_EQ(DeleteUnbookmarkedHistoryIn(path), 1);
    EXPECT_EQ(Ids(path), "2 ");
}

// A copy of sleep named like Debian's Firefox stands in for the browser.
TEST(BrowserControlTest, FindsAndEndsFirefox) {
    EXPECT_EQ(IsBrowserRunning(), 0);
    CScratchDir dir;
    const std::string standIn = dir.File("firefox-esr");
    std::filesystem::copy_file("/bin/sleep", standIn);
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
    const pid_t child = fork();
    if (child == 0) {
        execl(standIn.c_str(), "firefox-esr", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    usleep(100000);
    EXPECT_EQ(IsBrowserRunning(), 1);
    EXPECT_EQ(TerminateBrowser(), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(IsBrowserRunning(), 0);
}

} // namespace
