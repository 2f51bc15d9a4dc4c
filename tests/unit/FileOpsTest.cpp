/*
 * Checks the platform layer's file calls against real files: existence, opening, copying, folder
 * syncing and whole-file replacement. Each test that touches the disk builds its files in a
 * CScratchDir of its own, makes the call, then reads back bytes, modes or block counts. Calls
 * report success as 1 and refusal as 0, and some also fill in a reason text. A CFileReader has to
 * be opened before CopyTo or DataBytes is asked of it. Cases that need pipes, links, modes or
 * holes are compiled only outside Windows.
 */
#include "platform/FileOps.h"
#include "platform/FileReplace.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

struct CExistsCase {
    std::string path;
    int exists;
};

TEST(FileOpsTest, PathExistsUnlessTheNameLeadsNowhere) {
    const CScratchDir dir;
    WriteBytes(dir.File("file"), "x");
    WriteBytes(dir.File("J\xC3\xBCrgen \xE6\x97\xA5\xE6\x9C\xAC"), "x");
    std::vector<CExistsCase> cases = {
        {"", 0},
        {dir.File("missing"), 0},
        {dir.File("file"), 1},
        {dir.File("J\xC3\xBCrgen \xE6\x97\xA5\xE6\x9C\xAC"), 1},
        {dir.Path(), 1},
        {dir.File("file") + SEPARATOR + "below-a-file", 0},
    };
#ifndef _WIN32
    // The target is relative, so it resolves inside the scratch folder, where nothing named
    // "missing" exists.
    fs::create_symlink("missing", dir.File("dangling"));
    // A link to itself: following it fails with an error other than "not found", so it counts as
    // existing.
    fs::create_symlink("loop", dir.File("loop"));
    cases.push_back({dir.File("dangling"), 0});
    cases.push_back({dir.File("loop"), 1}); // cannot be looked up, so reading it says why
#endif
    for (const auto& c : cases)
        EXPECT_EQ(platform::PathExists(c.path), c.exists) << c.path;
}

TEST(FileOpsTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const CScratchDir dir;
    struct CWhyCase {
        std::string path;
        const char* why;
    };
    std::vector<CWhyCase> cases = {
        {dir.Path(), "it is a folder"},
        {dir.File("missing"), "no such file or directory"},
    };
#ifndef _WIN32
    mkfifo(dir.File("pipe").c_str(), 0600); // nobody writes: a plain open would wait for ever
    // The link itself is harmless, but it leads to a device that never ends; the refusal has to
    // judge the target, not the link.
    fs::create_symlink("/dev/zero", dir.File("zero"));
    cases.push_back({dir.File("pipe"), "it is not a regular file"});
    cases.push_back({dir.File("zero"), "it is not a regular file"});
#endif
    // The reader and the reason are new for each case, so a text left by an earlier refusal cannot
    // satisfy a later one.
    for (const auto& c : cases) {
        platform::CFileReader reader;
        std::string why;
        EXPECT_EQ(reader.Open(c.path, why), 0) << c.path;
        EXPECT_EQ(why, c.why);
    }
}

// A profile below a user name that is not ASCII.
TEST(FileOpsTest, CopiesByUtf8Path) {
    const CScratchDir dir;
    const std::string folder = dir.File("J\xC3\xBCrgen");
    fs::create_directory(U8(folder));
    // The zero byte is added as a char because a literal would end there. A copy that translated
    // line ends or stopped at the zero would not give back these 15 bytes.
    const std::string bytes = std::string("history\r\n") + '\0' + "bytes";
    WriteBytes(folder + SEPARATOR + "places.sqlite", bytes);
    ASSERT_EQ(platform::CopyFileTo(folder + SEPARATOR + "places.sqlite",
                                   dir.File("\xE6\x97\xA5\xE6\x9C\xAC.sqlite")),
              1);
    EXPECT_EQ(ReadBytes(dir.File("\xE6\x97\xA5\xE6\x9C\xAC.sqlite")), bytes);
}

// A folder is synced after a rename into it; nothing else is one. A folder
// the user may not write to is synced all the same: its names are on disk.
TEST(FileOpsTest, SyncsAFolderAndNothingElse) {
    const CScratchDir dir;
    WriteBytes(dir.File("file"), "x");
    fs::create_directory(U8(dir.File("J\xC3\xBCrgen")));
    fs::create_directory(U8(dir.File("read-only")));
    // Read and search without write, for the owner alone.
    fs::permissions(U8(dir.File("read-only")), fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        std::string path;
        int synced;
    } cases[] = {
        {dir.Path(), 1},          {dir.File("J\xC3\xBCrgen"), 1}, {dir.File("read-only"), 1},
        {dir.File("missing"), 0}, {dir.File("file"), 0},          {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SyncFolder(c.path), c.synced) << c.path;
    // The loop above uses EXPECT, so a failed case still reaches this and the folder becomes
    // writable again.
    fs::permissions(U8(dir.File("read-only")), fs::perms::owner_all);
}

// A file is replaced whole, with nothing left beside it; one that cannot be
// is left as it was, with nothing beside it either.
TEST(FileOpsTest, ReplacesAFileWholeLeavingNothingBeside) {
    const CScratchDir dir;
    const std::string path = dir.File("J\xC3\xBCrgen.bin");
    WriteBytes(path, "old bytes");
#ifndef _WIN32
    // Mode 0640 differs from an owner-only 0600, so a replacement that did not carry the old mode
    // over would show below.
    fs::permissions(U8(path),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    std::string why;
    // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9. Without it the string
    // would be just "new".
    ASSERT_EQ(platform::ReplaceFileWhole(path, std::string("new\0bytes", 9), why), 1) << why;
    EXPECT_EQ(ReadBytes(path), std::string("new\0bytes", 9));
#ifndef _WIN32
    EXPECT_EQ(fs::status(U8(path)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    // Nothing is there to replace, and the new content is empty: the call still has to create the
    // file, which the count of two at the end confirms.
    ASSERT_EQ(platform::ReplaceFileWhole(dir.File("new.bin"), "", why), 1) << why;
    EXPECT_EQ(ReadBytes(dir.File("new.bin")), "");
    // The parent folder does not exist, so the call must fail and say why.
    EXPECT_EQ(platform::ReplaceFileWhole(dir.File("missing/x.bin"), "x", why), 0);
    EXPECT_FALSE(why.empty());
    // Only the two files: no copy stays beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(U8(dir.Path())), fs::directory_iterator()), 2);
}

// The name must be the file's own name, the marker, then exactly six letters or digits. Five,
// seven, or a dot among them is refused, as are a missing marker, another file's name and the file
// itself.
TEST(FileOpsTest, TellsACopyThatAReplacementLeft) {
    const struct {
        const char* name;
        bool left;
    } cases[] = {
        {"a.jsonlz4.veltrane-AbC3eF", true},
        {"a.jsonlz4.veltrane-AbC3e", false},
        {"a.jsonlz4.veltrane-AbC3eFg", false},
        {"a.jsonlz4.veltrane-AbC.eF", false},
        {"a.jsonlz4.AbCdEf", false},
        {"b.jsonlz4.veltrane-AbC3eF", false},
        {"a.jsonlz4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsReplacementOf(c.name, "a.jsonlz4"), c.left) << c.name;
}

#ifndef _WIN32
// Modes, links and holes of POSIX file systems.

struct stat Stat(const std::string& path) {
    // Zeroed first, so a failed lookup yields mode 0, which is no regular file.
    struct stat info {};
    // lstat does not follow links, so a link still standing at the path is seen as a link.
    lstat(path.c_str(), &info);
    return info;
}

TEST(FileOpsTest, CopyIsTheOwnersOnlyAndNeverWritesThroughWhatWasThere) {
    const CScratchDir dir;
    // 7 bytes more than 3 MiB, so a copy made in blocks of the usual sizes ends with a partial
    // one.
    const std::string bytes = std::string("history") + std::string(3 << 20, 'h');
    WriteBytes(dir.File("source"), bytes);
    chmod(dir.File("source").c_str(), 0644);
    WriteBytes(dir.File("victim"), "someone else's");
    // The destination is already a link to another file; simply opening it for writing would
    // overwrite that file.
    fs::create_symlink(dir.File("victim"), dir.File("copy"));

    // With no mask, the copy's mode is what the code asked for. A mask of 077 would turn even 0666
    // into 0600 and hide a careless request.
    const mode_t oldMask = umask(0);
    platform::CFileReader reader;
    std::string why;
    ASSERT_EQ(reader.Open(dir.File("source"), why), 1) << why;
    EXPECT_EQ(reader.CopyTo(dir.File("copy")), 1);
    umask(oldMask);

    EXPECT_EQ(ReadBytes(dir.File("copy")), bytes);
    EXPECT_TRUE(S_ISREG(Stat(dir.File("copy")).st_mode));
    // 07777 also takes in the set-id and sticky bits, so none of those may be set either.
    EXPECT_EQ(Stat(dir.File("copy")).st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(dir.File("victim")), "someone else's");
}

TEST(FileOpsTest, SparseFileIsCopiedWithItsHoles) {
    const CScratchDir dir;
    const std::string source = dir.File("sparse");
    // 4 GiB is one more than 32 bits can hold, so a size cut to 32 bits would become 0. The cast
    // comes before the shift because an int would overflow.
    const uint64_t size = uint64_t(4) << 30;
    const uint64_t dataAt = uint64_t(1) << 30;
    {
        // The block closes the stream, so the data is written out before the file is resized.
        std::ofstream out(source, std::ios::binary);
        // Seeking past the end and writing there leaves the first GiB as a hole.
        out.seekp(static_cast<std::streamoff>(dataAt));
        out << std::string(4096, 'd');
    }
    // Extends the file without writing, which adds a second hole after the data.
    fs::resize_file(source, size);
    // st_blocks counts units of 512 bytes. The 4096 data bytes need about 8 of them; more than 1
    // MiB means the zeros were really stored, and there is nothing to test.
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
    // Starts one byte before the data and reads 1 + 4096 + 1 = 4098 bytes, so data shifted by even
    // one byte would be noticed.
    in.seekg(static_cast<std::streamoff>(dataAt - 1));
    std::string around(4098, '\0');
    in.read(around.data(), static_cast<std::streamsize>(around.size()));
    EXPECT_EQ(around, '\0' + std::string(4096, 'd') + '\0');
}

#endif

} // namespace
