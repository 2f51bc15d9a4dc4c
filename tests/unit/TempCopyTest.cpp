#include "history/TempCopy.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

unsigned Mode(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(TempCopyTest, CopiesTheLogTooForTheOwnerOnly) {
    const CScratchDir dir;
    MakeDbWithRowsInWal(dir.File("places.sqlite"), CURRENT_SCHEMA,
                        "INSERT INTO moz_places (id, url) VALUES (1, 'https://wal.example/');");
    fs::create_directory(dir.File("tmp"));
    const std::string copyPath = dir.File("tmp/copy");
    WriteBytes(copyPath + "-journal", "stale");
    {
        CTempCopy copy(copyPath);
        CCopyFailure failure;
        ASSERT_EQ(copy.CopyFrom(dir.File("places.sqlite"), &failure), 1);
        EXPECT_EQ(ReadBytes(copyPath), ReadBytes(dir.File("places.sqlite")));
        EXPECT_EQ(ReadBytes(copyPath + "-wal"), ReadBytes(dir.File("places.sqlite-wal")));
        EXPECT_EQ(Mode(copyPath), 0600u);
        EXPECT_EQ(Mode(copyPath + "-wal"), 0600u);
        EXPECT_FALSE(fs::exists(copyPath + "-journal"));
    }
    EXPECT_TRUE(fs::is_empty(dir.File("tmp")));
}

TEST(TempCopyTest, SaysWhichFileCannotBeRead) {
    const CScratchDir dir;
    MakeDb(dir.File("places.sqlite"), CURRENT_SCHEMA);
    mkfifo(dir.File("places.sqlite-wal").c_str(), 0600);
    CTempCopy copy(dir.File("copy"));
    CCopyFailure failure;
    EXPECT_EQ(copy.CopyFrom(dir.File("places.sqlite"), &failure), 0);
    EXPECT_EQ(failure.kind, CCopyFailure::UNREADABLE);
    EXPECT_EQ(failure.reason, "places.sqlite-wal: it is not a regular file");
    EXPECT_FALSE(fs::exists(dir.File("copy")));
}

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

TEST(TempCopyTest, SpaceNeededKeepsAMargin) {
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
