/*
 * Runs CTempCopy on real files: a SQLite database is built in a scratch folder, CopyFrom is given
 * a CCopyFailure to fill in, and the outcome is read back from disk. The success case expects 1,
 * and the two refusals expect 0 with the kind and details of the failure. Cleanup is tied to
 * scope, so the copy object has to be destroyed before the folder is checked for being empty.
 */
#include "history/TempCopy.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
unsigned Mode(const std::string& path) {
    // If stat fails, the zeroed struct gives mode 0, which cannot pass a comparison with 0600.
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}
#endif

TEST(TempCopyTest, CopiesTheLogTooForTheOwnerOnly) {
    const CScratchDir dir;
    MakeDbWithRowsInWal(dir.File("places.sqlite"), CURRENT_SCHEMA,
                        "INSERT INTO moz_places (id, url) VALUES (1, 'https://wal.example/');");
    fs::create_directory(dir.File("tmp"));
    const std::string copyPath = dir.File("tmp") + SEPARATOR + "copy";
    // SQLite looks for a rollback journal under this name, so a stale one must not stay beside the
    // new copy.
    WriteBytes(copyPath + "-journal", "stale");
    {
        CTempCopy copy(copyPath);
        CCopyFailure failure;
        ASSERT_EQ(copy.CopyFrom(dir.File("places.sqlite"), &failure), 1);
        EXPECT_EQ(ReadBytes(copyPath), ReadBytes(dir.File("places.sqlite")));
        EXPECT_EQ(ReadBytes(copyPath + "-wal"), ReadBytes(dir.File("places.sqlite-wal")));
#ifndef _WIN32
        EXPECT_EQ(Mode(copyPath), 0600u);
        EXPECT_EQ(Mode(copyPath + "-wal"), 0600u);
#endif
        EXPECT_FALSE(fs::exists(copyPath + "-journal"));
    }
    EXPECT_TRUE(fs::is_empty(dir.File("tmp")));
}

TEST(TempCopyTest, SaysWhichFileCannotBeRead) {
    const CScratchDir dir;
    MakeDb(dir.File("places.sqlite"), CURRENT_SCHEMA);
#ifdef _WIN32
    fs::create_directory(dir.File("places.sqlite-wal"));
    const char* reason = "places.sqlite-wal: it is a folder";
#else
    // Opening a FIFO for reading normally blocks until a writer comes, so it has to be refused by
    // its type.
    mkfifo(dir.File("places.sqlite-wal").c_str(), 0600);
    const char* reason = "places.sqlite-wal: it is not a regular file";
#endif
    CTempCopy copy(dir.File("copy"));
    CCopyFailure failure;
    EXPECT_EQ(copy.CopyFrom(dir.File("places.sqlite"), &failure), 0);
    EXPECT_EQ(failure.kind, CCopyFailure::UNREADABLE);
    EXPECT_EQ(failure.reason, reason);
    EXPECT_FALSE(fs::exists(dir.File("copy")));
}

#ifndef _WIN32
TEST(TempCopyTest, RefusesWhatTheFolderCannotHold) {
    const CScratchDir dir;
    MakeDb(dir.File("places.sqlite"), CURRENT_SCHEMA);
    // /proc reports no free space at all, so nothing may be written there.
    CTempCopy copy("/proc/veltrane-copy");
    CCopyFailure failure;
    EXPECT_EQ(copy.CopyFrom(dir.File("places.sqlite"), &failure), 0);
    EXPECT_EQ(failure.kind, CCopyFailure::NO_SPACE);
    EXPECT_EQ(failure.needed, SpaceNeededFor(fs::file_size(dir.File("places.sqlite"))));
    EXPECT_EQ(failure.available, 0u);
}
#endif

TEST(TempCopyTest, SpaceNeededKeepsAMargin) {
    // Expected is the size, a tenth of it and 64 MiB: 1000 bytes need 1000 + 100 + 67108864 =
    // 67108964.
    const struct {
        uint64_t data;
        uint64_t needed;
    } cases[] = {
        {0, 64 << 20},
        {1000, 1000 + 100 + (64 << 20)},
        {uint64_t(3) << 30, (uint64_t(3) << 30) + (uint64_t(3) << 30) / 10 + (64 << 20)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpaceNeededFor(c.data), c.needed) << c.data;
}

} // namespace
