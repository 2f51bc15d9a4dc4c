#include "platform/RunCommand.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include "StandIn.h"
#include "StandInProgram.h"
#include "platform/WideText.h"

#include <filesystem>
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

struct CLineCase {
    std::vector<std::string> arguments; // the program first
    const char* line;                   // what the command line reads
};

const CLineCase LINE_CASES[] = {
    {{"C:\\Windows\\notepad.exe", "C:\\Users\\Jo\\report.txt"},
     "C:\\Windows\\notepad.exe C:\\Users\\Jo\\report.txt"},
    {{"C:\\Program Files\\Notepad\\notepad.exe", "C:\\My Reports\\history list.csv"},
     "\"C:\\Program Files\\Notepad\\notepad.exe\" \"C:\\My Reports\\history list.csv\""},
    // Backslashes before a quote are doubled, and the quote escaped.
    {{"p.exe", "say \"hi\"", "a\\\"b", "a\\\\\"b"},
     "p.exe \"say \\\"hi\\\"\" \"a\\\\\\\"b\" \"a\\\\\\\\\\\"b\""},
    // Backslashes that end a quoted argument are doubled; others stay single.
    {{"p.exe", "C:\\My Dir\\", "C:\\dir\\", "\\\\server\\share\\a b"},
     "p.exe \"C:\\My Dir\\\\\" C:\\dir\\ \"\\\\server\\share\\a b\""},
    {{"p.exe", "", "tab\there", "line\nfeed"}, "p.exe \"\" \"tab\there\" \"line\nfeed\""},
    {{"C:\\Users\\J\xC3\xBCrgen\\p.exe", "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E.txt"},
     "C:\\Users\\J\xC3\xBCrgen\\p.exe \"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E.txt\""},
    // No program, or one whose name no Windows file can have.
    {{}, ""},
    {{"", "a"}, ""},
    {{"p\".exe", "a"}, ""},
};

TEST(RunCommandTest, CommandLineHandsOverEveryArgumentUnchanged) {
    for (const CLineCase& c : LINE_CASES) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform::WindowsCommandLine(c.arguments), c.line);
    }
}

#ifdef _WIN32

// The arguments as Windows reads them back from a command line.
std::vector<std::string> ReadBack(const std::string& line) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(platform::ToUtf16(line).c_str(), &count);
    std::vector<std::string> read;
    for (int i = 0; arguments && i < count; ++i)
        read.push_back(platform::ToUtf8(arguments[i]));
    LocalFree(arguments);
    return read;
}

TEST(RunCommandTest, WindowsReadsTheArgumentsBack) {
    for (const CLineCase& c : LINE_CASES) {
        if (*c.line) {
            EXPECT_EQ(ReadBack(c.line), c.arguments) << c.line;
        }
    }
}

// A program started from such a line gets the same arguments: the stand-in,
// under a name with a blank, writes down what it was given.
TEST(RunCommandTest, StartedProgramGetsTheArguments) {
    const CScratchDir dir;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string program = dir.File("stand in.exe");
    std::filesystem::copy_file(std::filesystem::path(self).parent_path() / STAND_IN_PROGRAM_NAME,
                               U8(program));
    const std::string written = dir.File("arguments");
    const std::vector<std::string> given = {"C:\\My Reports\\a \"b\".txt", "trailing\\",
                                            "J\xC3\xBCrgen", ""};
    std::vector<std::string> command = {program, STAND_IN_WRITE_ARGUMENTS, written};
    command.insert(command.end(), given.begin(), given.end());

    ASSERT_EQ(platform::RunCommandLine(platform::WindowsCommandLine(command)), 1);
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(U8(written)); }));
    std::string expected;
    for (const std::string& argument : given)
        expected += argument + '\0';
    EXPECT_EQ(ReadBytes(written), expected);

    EXPECT_EQ(platform::RunCommandLine(platform::WindowsCommandLine({dir.File("missing.exe")})), 0);
}

#endif

} // namespace
