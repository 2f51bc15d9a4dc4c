// Faults met by an erase on real files: another program reading or writing
// them, the file changed after it was shown, the profile's lock, a full disk
// and read-only media. Each time the file is either erased with no byte of
// what went left, or unchanged, and the outcome says which.
#include "ChildProcess.h"
#include "TestDb.h"
#include "history/HistoryEraser.h"

#include "history/Sqlite.h"
#include "platform/FileIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Every erased address holds this text, and nothing kept does.
constexpr char ERASED_TEXT[] = "erased-secret.example/";

// Places 1 and 2 may be erased, 3 is bookmarked; pages 1 and 3 have icons.
const char PLACES_SQL[] =
    "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES"
    " (1, 'https://', 'erased-secret.example', 1), (2, 'https://', 'kept.example', 1);"
    "INSERT INTO moz_places (id, url, title, rev_host, origin_id, foreign_count, guid) VALUES"
    " (1, 'https://erased-secret.example/one', 'One', 'elpmaxe.terces-desare.', 1, 0, 'g1'),"
    " (2, 'https://erased-secret.example/two', 'Two', 'elpmaxe.terces-desare.', 1, 0, 'g2'),"
    " (3, 'https://kept.example/', 'Kept', 'elpmaxe.tpek.', 2, 1, 'g3');"
    "INSERT INTO moz_historyvisits (id, place_id, visit_date) VALUES (1, 1, 1), (2, 2, 2),"
    " (3, 3, 3);"
    "INSERT INTO moz_bookmarks (id, type, fk, parent) VALUES (1, 2, NULL, 0), (2, 1, 3, 1);";
const char ICONS_SQL[] =
    "INSERT INTO moz_pages_w_icons (id, page_url, page_url_hash) VALUES"
    " (1, 'https://erased-secret.example/one', 1), (3, 'https://kept.example/', 3);"
    "INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash, root) VALUES"
    " (1, 'https://erased-secret.example/one.png', 1, 0), (3, 'https://kept.example/k.png', 3, 0);"
    "INSERT INTO moz_icons_to_pages (page_id, icon_id) VALUES (1, 1), (3, 3);";

bool HoldsErasedText(const std::string& path) {
    return ReadBytes(path).find(ERASED_TEXT) != std::string::npos;
}

platform::CFileIdentity IdentityOf(const std::string& path) {
    platform::CFileIdentity identity;
    EXPECT_TRUE(platform::ReadFileIdentity(path, identity)) << path;
    return identity;
}

// A Firefox profile's history and icon files in a folder.
struct CProfile {
    explicit CProfile(std::string folder) : folder(std::move(folder)) {}
    std::string Places() const { return folder + SEPARATOR + "places.sqlite"; }
    std::string Icons() const { return folder + SEPARATOR + "favicons.sqlite"; }
    void Make(const std::string& morePlaces = "") const {
        fs::create_directories(U8(folder));
        MakeDb(Places(), std::string("PRAGMA journal_mode=WAL;") + FIREFOX_PLACES_SCHEMA +
                             PLACES_SQL + morePlaces);
        MakeDb(Icons(), std::string("PRAGMA journal_mode=WAL;") + FIREFOX_ICONS_SCHEMA + ICONS_SQL);
    }
    // No byte of an erased address in any file of the profile.
    bool Clean() const {
        for (const std::string& file : {Places(), Places() + "-wal", Icons(), Icons() + "-wal"})
            if (HoldsErasedText(file))
                return false;
        return true;
    }
    std::string Count(const char* table) const {
        return QueryColumn(table == std::string("moz_pages_w_icons") ? Icons() : Places(),
                           std::string("SELECT count(*) FROM ") + table);
    }
    std::string folder;
};

class EraseFaultsTest : public ::testing::Test {
protected:
    CScratchDir dir;
    CProfile profile{dir.File("profile")};
};

// A connection that keeps a read transaction open on a file.
class CReader {
public:
    explicit CReader(const std::string& path) {
        m_db.Open(path, SQLITE_OPEN_READWRITE);
        m_db.Exec("BEGIN; SELECT count(*) FROM moz_places;");
    }
    void LetGo() { m_db.Exec("COMMIT;"); }

private:
    CSqliteDb m_db;
};

TEST_F(EraseFaultsTest, AReaderKeepsTheOldBytesOnlyUntilItLetsGo) {
    profile.Make();
    CReader reader(profile.Places());
    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(profile.Places(), outcome), 1) << outcome.error;
    EXPECT_EQ(outcome.places, 2);
    // Erased, but the reader's view of the file keeps the old pages.
    EXPECT_TRUE(outcome.left.historyLog);
    EXPECT_EQ(outcome.left.why, EraseFailure::FileInUse);
    EXPECT_TRUE(HoldsErasedText(profile.Places()));
    const platform::CFileIdentity shown = IdentityOf(profile.Places());
    FinishErase(shown, outcome.left);
    EXPECT_TRUE(outcome.left.historyLog);

    reader.LetGo();
    FinishErase(shown, outcome.left);
    EXPECT_FALSE(outcome.left.Any());
    EXPECT_EQ(outcome.left.why, EraseFailure::None);
    EXPECT_TRUE(profile.Clean());
    EXPECT_EQ(profile.Count("moz_places"), "1");
    EXPECT_EQ(QueryColumn(profile.Places(), "PRAGMA integrity_check"), "ok");
}

TEST_F(EraseFaultsTest, AWriterOnTheIconFileKeepsTheIconsOnlyUntilItLetsGo) {
    profile.Make();
    auto writer = std::make_unique<CSqliteDb>();
    writer->Open(profile.Icons(), SQLITE_OPEN_READWRITE);
    writer->Exec("BEGIN IMMEDIATE; DELETE FROM moz_icons WHERE id = 3;");
    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(profile.Places(), outcome), 1) << outcome.error;
    EXPECT_EQ(outcome.iconPages, -1);
    EXPECT_FALSE(outcome.left.historyLog);
    EXPECT_TRUE(outcome.left.icons);
    EXPECT_EQ(outcome.left.why, EraseFailure::FileInUse);
    EXPECT_EQ(profile.Count("moz_pages_w_icons"), "2");

    const platform::CFileIdentity shown = IdentityOf(profile.Places());
    FinishErase(shown, outcome.left);
    EXPECT_TRUE(outcome.left.icons);
    writer.reset(); // rolled back
    FinishErase(shown, outcome.left);
    EXPECT_FALSE(outcome.left.Any());
    EXPECT_EQ(QueryColumn(profile.Icons(), "SELECT id FROM moz_pages_w_icons"), "3");
    EXPECT_EQ(QueryColumn(profile.Icons(), "SELECT id FROM moz_icons"), "3");
    EXPECT_TRUE(profile.Clean());
}

// The history shown, then its file changed; nothing is erased anywhere.
TEST_F(EraseFaultsTest, AFileChangedAfterItWasShownIsNotErased) {
    const CProfile other(dir.File("other"));
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"replaced",
         [&] {
             fs::copy_file(U8(other.Places()), U8(dir.File("copy.sqlite")));
             fs::rename(U8(dir.File("copy.sqlite")), U8(profile.Places()));
         }},
        {"deleted", [&] { fs::remove(U8(profile.Places())); }},
#ifndef _WIN32
        {"linked",
         [&] {
             fs::rename(U8(profile.Places()), U8(dir.File("moved.sqlite")));
             fs::create_symlink(U8(other.Places()), U8(profile.Places()));
         }},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(U8(profile.folder));
        fs::remove_all(U8(other.folder));
        fs::remove(U8(dir.File("moved.sqlite")));
        profile.Make();
        other.Make();
        const platform::CFileIdentity shown = IdentityOf(profile.Places());
        c.change();
        const std::string otherBytes = ReadBytes(other.Places());
        const std::string iconBytes = ReadBytes(profile.Icons());
        for (const auto& erase : std::vector<std::function<int(CEraseOutcome&)>>{
                 [&](CEraseOutcome& o) { return DeleteUnbookmarkedHistoryIn(shown, o); },
                 [&](CEraseOutcome& o) {
                     return ForgetSiteHistory(shown, "erased-secret.example", o);
                 },
                 [&](CEraseOutcome& o) {
                     return RemoveHistoryRows(shown, {{"1", "https://erased-secret.example/one"}},
                                              o);
                 }}) {
            CEraseOutcome outcome;
            EXPECT_EQ(erase(outcome), 0);
            EXPECT_EQ(outcome.failure, EraseFailure::FileChanged);
        }
        EXPECT_EQ(ReadBytes(other.Places()), otherBytes);
        EXPECT_EQ(ReadBytes(profile.Icons()), iconBytes);
        EXPECT_EQ(other.Count("moz_places"), "3");
    }
}

#ifndef _WIN32
// Shown through a link, the history is erased in the real file, and the icons
// in the icon file beside it, not in one beside the link.
TEST_F(EraseFaultsTest, AFileShownThroughALinkIsErasedWithTheIconsBesideIt) {
    profile.Make();
    const CProfile decoy(dir.File("links"));
    decoy.Make();
    fs::remove(U8(decoy.Places()));
    fs::create_symlink(U8(profile.Places()), U8(decoy.Places()));
    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(decoy.Places(), outcome), 1) << outcome.error;
    EXPECT_EQ(outcome.iconPages, 1);
    EXPECT_TRUE(profile.Clean());
    EXPECT_EQ(decoy.Count("moz_pages_w_icons"), "2");
}

TEST_F(EraseFaultsTest, AKilledReaderLetsTheOldBytesGo) {
    profile.Make();
    const std::string places = profile.Places();
    CChild reader([&] {
        static CSqliteDb db;
        db.Open(places, SQLITE_OPEN_READWRITE);
        db.Exec("BEGIN; SELECT count(*) FROM moz_places;");
    });
    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(places, outcome), 1) << outcome.error;
    EXPECT_TRUE(outcome.left.historyLog);
    EXPECT_TRUE(HoldsErasedText(places));
    reader.Kill();
    FinishErase(IdentityOf(places), outcome.left);
    EXPECT_FALSE(outcome.left.Any());
    EXPECT_TRUE(profile.Clean());
}

std::string LinkTarget(const std::string& link) {
    std::error_code ec;
    return fs::read_symlink(U8(link), ec).string();
}

// Whether another process finds the profile's lock file locked.
bool LockedForOthers(const std::string& lockFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(lockFile.c_str(), O_WRONLY);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        _exit(fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// While it writes, the erase holds the profile as Firefox does; afterwards the
// profile's folder is as it was.
TEST_F(EraseFaultsTest, TheEraseHoldsTheProfileLockWhileItWrites) {
    profile.Make();
    const std::string before = ListFolder(profile.folder);
    const std::string link = profile.folder + "/lock";
    const std::string lockFile = profile.folder + "/.parentlock";
    std::string heldBy;
    bool locked = false;
    SetEraseTracer([&](const std::string& sql) {
        if (sql.rfind("DELETE FROM moz_places", 0) != 0 || !heldBy.empty())
            return;
        heldBy = LinkTarget(link);
        locked = LockedForOthers(lockFile);
    });
    CEraseOutcome outcome;
    const int erased = DeleteUnbookmarkedHistoryIn(profile.Places(), outcome);
    SetEraseTracer({});
    ASSERT_EQ(erased, 1) << outcome.error;
    EXPECT_EQ(heldBy, "127.0.0.1:+" + std::to_string(getpid()));
    EXPECT_TRUE(locked);
    EXPECT_EQ(ListFolder(profile.folder), before);
}

// A lock of a running program stops the erase: the program holding the
// profile's lock is its browser, whatever it is called. One left by a dead
// process does not.
TEST_F(EraseFaultsTest, ALiveLockStopsTheEraseAndAStaleOneDoesNot) {
    profile.Make();
    const std::string link = profile.folder + "/lock";
    const std::string lockFile = profile.folder + "/.parentlock";
    {
        CChild holder([&] { LockWholeFile(lockFile); });
        fs::create_symlink("127.0.0.1:+" + std::to_string(holder.Pid()), U8(link));
        const std::string bytes = ReadBytes(profile.Places());
        CEraseOutcome outcome;
        EXPECT_EQ(DeleteUnbookmarkedHistoryIn(profile.Places(), outcome), 0);
        // A copy of this program holds it: another erase, waited for, then named.
        EXPECT_EQ(outcome.failure, EraseFailure::AnotherErase);
        EXPECT_EQ(ReadBytes(profile.Places()), bytes);
        EXPECT_FALSE(fs::exists(U8(profile.Places() + "-wal")));
    }
    // The holder is gone: its link and lock file stay behind, as after a crash.
    ASSERT_TRUE(fs::is_symlink(U8(link)));
    CEraseOutcome outcome;
    ASSERT_EQ(DeleteUnbookmarkedHistoryIn(profile.Places(), outcome), 1) << outcome.error;
    EXPECT_EQ(outcome.places, 2);
    EXPECT_FALSE(fs::is_symlink(U8(link)));
    EXPECT_TRUE(fs::exists(U8(lockFile)));
}

// A small disk of the test's own, mounted while it lives; tests that need one
// are skipped where the system does not let the test mount it.
class CSmallDisk {
public:
    CSmallDisk(const std::string& folder, size_t kib) : m_folder(folder) {
        fs::create_directories(U8(folder));
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
        m_mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~CSmallDisk() {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    bool MakeReadOnly() {
        return mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Places that take many pages, for a file that outgrows a small disk.
std::string ManyPlacesSql(int count) {
    std::string sql = "INSERT INTO moz_places (url, rev_host, origin_id, foreign_count, guid) "
                      "VALUES ";
    for (int i = 0; i < count; ++i)
        sql += std::string(i ? "," : "") + "('https://erased-secret.example/" +
               std::string(200, 'p') + std::to_string(i) + "', 'elpmaxe.terces-desare.', 1, 0, 'm" +
               std::to_string(i) + "')";
    return sql + ";";
}

// Writes to path until the disk is full.
void FillDisk(const std::string& path) {
    std::ofstream out(U8(path), std::ios::binary);
    const std::string chunk(4096, 'f');
    while (out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())))
        out.flush();
}

TEST_F(EraseFaultsTest, ReadOnlyMediaLeaveTheFileAndSaySo) {
    CSmallDisk disk(profile.folder, 4096);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a file system needs root";
    profile.Make();
    ASSERT_TRUE(disk.MakeReadOnly());
    const std::string bytes = ReadBytes(profile.Places());
    CEraseOutcome outcome;
    EXPECT_EQ(DeleteUnbookmarkedHistoryIn(profile.Places(), outcome), 0);
    EXPECT_EQ(outcome.failure, EraseFailure::NotWritable);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(ReadBytes(profile.Places()), bytes);
}

// A full disk, with several amounts of room left: the file is erased with no
// byte left, or erased with what is left said and finished once there is room,
// or left as it was with the disk named as the cause.
TEST_F(EraseFaultsTest, AFullDiskNeverLeavesAFalseSummary) {
    for (const size_t freeKib : {0, 8, 64, 256, 512, 640, 680, 700, 768, 1024}) {
        SCOPED_TRACE(std::to_string(freeKib) + " KiB free");
        CSmallDisk disk(profile.folder, 4096);
        if (!disk.Mounted())
            GTEST_SKIP() << "mounting a file system needs root";
        profile.Make(ManyPlacesSql(1500));
        // Fill the disk, then free the room asked for.
        const std::string filler = profile.folder + "/filler";
        FillDisk(filler);
        fs::resize_file(U8(filler), fs::file_size(U8(filler)) - freeKib * 1024);
        const std::string bytes = ReadBytes(profile.Places());
        CEraseOutcome outcome;
        const int erased = DeleteUnbookmarkedHistoryIn(profile.Places(), outcome);
        if (!erased) {
            EXPECT_EQ(outcome.failure, EraseFailure::DiskFull) << outcome.error;
            EXPECT_EQ(ReadBytes(profile.Places()), bytes);
        } else if (!outcome.left.Any()) {
            EXPECT_TRUE(profile.Clean());
        } else {
            EXPECT_EQ(outcome.left.why, EraseFailure::DiskFull) << outcome.left.error;
            fs::remove(U8(filler));
            FinishErase(IdentityOf(profile.Places()), outcome.left);
            EXPECT_FALSE(outcome.left.Any()) << outcome.left.error;
            EXPECT_TRUE(profile.Clean());
        }
        fs::remove(U8(filler));
        EXPECT_EQ(QueryColumn(profile.Places(), "PRAGMA integrity_check"), "ok");
    }
}
#else
// While it writes, the erase holds parent.lock as Firefox does; afterwards the
// profile's folder is as it was.
TEST_F(EraseFaultsTest, TheEraseHoldsTheProfileLockWhileItWrites) {
    profile.Make();
    const std::string before = ListFolder(profile.folder);
    const std::wstring lockFile = U8(profile.folder + "\\parent.lock").wstring();
    DWORD openError = 0;
    bool looked = false;
    SetEraseTracer([&](const std::string& sql) {
        if (sql.rfind("DELETE FROM moz_places", 0) != 0 || looked)
            return;
        looked = true;
        const HANDLE file = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        openError = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    });
    CEraseOutcome outcome;
    const int erased = DeleteUnbookmarkedHistoryIn(profile.Places(), outcome);
    SetEraseTracer({});
    ASSERT_EQ(erased, 1) << outcome.error;
    EXPECT_EQ(openError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(ListFolder(profile.folder), before);
}
#endif

} // namespace
