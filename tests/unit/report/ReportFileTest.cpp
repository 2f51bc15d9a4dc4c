// The contract all four writers share: bytes on disk, failures, overwriting.
#include "ReportTestSupport.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(report_file, WritesTheGoldenBytesWithCrLfAndNoByteOrderMark) {
    const CScratchDir dir;
    for (const CWriterCase& writer : WRITERS) {
        // The fixture is also the stem of the golden file's name, as in "rows.csv", so one name
        // serves for the report and for what it is compared with.
        for (const char* fixture : {"empty", "rows"}) {
            const std::string name = std::string(fixture) + "." + writer.extension;
            SCOPED_TRACE(name);
            const CTableSource list(std::string(fixture) == "rows" ? TrickyRows()
                                                                   : std::vector<CTestRow>{});
            std::string error;
            // Success is a return of 1 with the error text left empty.
            ASSERT_EQ(writer.toFile(list, dir.File(name), TestSettings(), error), 1);
            EXPECT_EQ(error, "");
            const std::string golden = Golden(name);
            // An empty golden text would match an empty report, and the comparison below would
            // prove nothing.
            ASSERT_FALSE(golden.empty());
            EXPECT_EQ(ReadBytes(dir.File(name)), golden);
        }
    }
}

// Large enough to pass the writers' buffers many times over.
TEST(report_file, FileHoldsTheStreamTextWithEveryLineFeedAsCrLf) {
    const CScratchDir dir;
    const std::vector<CTestRow> rows = ManyRows(3000);
    for (const CWriterCase& writer : WRITERS) {
        SCOPED_TRACE(writer.name);
        const std::string path = dir.File(std::string("many.") + writer.extension);
        std::string error;
        ASSERT_EQ(writer.toFile(CTableSource(rows), path, TestSettings(), error), 1);
        // Compares the writer's two overloads with each other. Whether the text itself is right is
        // left to the golden files.
        EXPECT_EQ(ReadBytes(path), CrLf(Render(writer, rows)));
    }
}

TEST(report_file, OverwritesAnExistingFileFromItsStart) {
    const CScratchDir dir;
    for (const CWriterCase& writer : WRITERS) {
        SCOPED_TRACE(writer.name);
        const std::string path = dir.File(std::string("old.") + writer.extension);
        // Filler left behind the new report would show in the comparison, so a writer that opened
        // the file without truncating it fails here.
        WriteBytes(path, std::string(50000, 'x'));
        std::string error;
        ASSERT_EQ(writer.toFile(CTableSource(), path, TestSettings(), error), 1);
        EXPECT_EQ(ReadBytes(path), Golden(std::string("empty.") + writer.extension));
    }
}

TEST(report_file, FileThatCannotBeCreatedGivesTheWritersMessage) {
    const CScratchDir dir;
    // One path lies in a folder that does not exist, the other is a folder itself; neither can be
    // opened as a file to write.
    const std::string paths[] = {dir.File("missing/report"), dir.Path()};
    for (const CWriterCase& writer : WRITERS) {
        for (const std::string& path : paths) {
            SCOPED_TRACE(std::string(writer.name) + " to " + path);
            std::string error;
            EXPECT_EQ(writer.toFile(CTableSource(TrickyRows()), path, TestSettings(), error), 0);
            EXPECT_EQ(error, writer.errorText);
        }
    }
    // A writer must report the missing folder, not create it.
    EXPECT_FALSE(fs::exists(dir.File("missing")));
}

// A full disk must not pass for a written report, whether the failure shows
// while rows are written or only when the file is closed.
TEST(report_file, FullDiskGivesTheWritersMessage) {
    // This Linux device can be opened for writing but fails each write as if no space were left,
    // so the error comes after a successful open.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    for (const CWriterCase& writer : WRITERS) {
        // A report without rows can wait in a buffer until the file is closed, while 3000 rows
        // overflow it and fail earlier.
        for (const int rows : {0, 3000}) {
            SCOPED_TRACE(std::string(writer.name) + " with rows: " + std::to_string(rows));
            std::string error;
            EXPECT_EQ(
                writer.toFile(CTableSource(ManyRows(rows)), "/dev/full", TestSettings(), error), 0);
            // The caller gets the same text as for a file that could not be created.
            EXPECT_EQ(error, writer.errorText);
        }
    }
}
