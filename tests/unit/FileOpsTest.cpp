#include "platform/FileOps.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct stat Stat(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

TEST(FileOpsTest, PathExistsUnlessTheNameLeadsNowhere) {
    const CScratchDir dir;
    WriteBytes(dir.File("file"), "x");
    fs::create_symlink("missing", dir.File("dangling"));
    fs::create_symlink("loop", dir.File("loop"));
    const struct {
        std::string path;
        int exists;
    } cases[] = {
        {"", 0},
        {dir.File("missing"), 0},
        {dir.File("dangling"), 0},
        {dir.File("file"), 1},
        {dir.Path(), 1},
        {dir.File("loop"), 1}, // cannot be looked up, so reading it says why
        {dir.File("file/below-a-file"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PathExists(c.path), c.exists) << c.path;
}

TEST(FileOpsTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const CScratchDir dir;
    mkfifo(dir.File("pipe").c_str(), 0600); // nobody writes: a plain open would wait for ever
    fs::create_symlink("/dev/zero", dir.File("zero"));
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {dir.Path(), "it is a folder"},
        {dir.File("pipe"), "it is not a regular file"},
        {dir.File("zero"), "it is not a regular file"},
        {dir.File("missing"), "no such file or directory"},
    };
    for (const auto& c : cases) {
        platform::CFileReader reader;
        std::string why;
        EXPECT_EQ(reader.Open(c.path, why), 0) << c.path;
        EXPECT_EQ(why, c.why);
    }
}

TEST(FileOpsTest, CopyIsTheOwnersOnlyAndNeverWritesThroughWhatWasThere) {
    const CScratchDir dir;
    const std::string bytes = std::string("history") + std::string(3 << 20, 'h');
    WriteBytes(dir.File("source"), bytes);
    chmod(dir.File("source").c_str(), 0644);
    WriteBytes(dir.File("victim"), "someone else's");
    fs::create_symlink(dir.File("victim"), dir.File("copy"));

    const mode_t oldMask = umask(0);
    platform::CFileReader reader;
    std::string why;
    ASSERT_EQ(reader.Open(dir.File("source"), why), 1) << why;
    EXPECT_EQ(reader.CopyTo(dir.File("copy")), 1);
    umask(oldMask);

    EXPECT_EQ(ReadBytes(dir.File("copy")), bytes);
    EXPECT_TRUE(S_ISREG(Stat(dir.File("copy")).st_mode));
    EXPECT_EQ(Stat(dir.File("copy")).st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(dir.File("victim")), "someone else's");
}

TEST(FileOpsTest, SparseFileIsCopiedWithItsHoles) {
    const CScratchDir dir;
    const std::string source = dir.File("sparse");
    const uint64_t size = uint64_t(4) << 30;
    const uint64_t dataAt = uint64_t(1) << 30;
    {
        std::ofstream out(source, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(dataAt));
        out << std::string(4096, 'd');
    }
    fs::resize_file(source, size);
    if (Stat(source).st_blocks * 512 > (1 << 20))
        GTEST_SKIP() << "the file system keeps no holes";

    platform::CFileReader reader;
    std::string why;
    ASSERT_EQ(reader.Open(source, why), 1) << why;
    EXPECT_LE(reader.DataBytes(), uint64_t(1) << 20);
    ASSERT_EQ(reader.CopyTo(dir.File("copy")), 1);
    const struct stat copy = Stat(dir.File("copy"));
    EXPECT_EQ(static_cast<uint64_t>(copy.st_size), size);
    EXPECT_LE(copy.st_blocks * 512, 1 << 20);
    std::ifstream in(dir.File("copy"), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(dataAt - 1));
    std::string around(4098, '\0');
    in.read(around.data(), static_cast<std::streamsize>(around.size()));
    EXPECT_EQ(around, '\0' + std::string(4096, 'd') + '\0');
}

} // namespace
