/*
 * Checks the command that TextEditorCommand builds to open a report, with the program first and
 * the report's path as an argument of its own. Elsewhere than on Windows, scratch XDG folders and
 * a scratch PATH lead the lookup through three outcomes in turn: the configured handler, an editor
 * found on PATH, and an empty command.
 */
#include "platform/TextEditor.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

#ifdef _WIN32

// Notepad of the Windows folder, the file handed over as it is.
TEST(TextEditorTest, NotepadOfTheWindowsFolder) {
    const wchar_t* windows = _wgetenv(L"SystemRoot");
    ASSERT_TRUE(windows);
    const std::string report = "C:\\Users\\J\xC3\xBCrgen\\My Reports\\history list.txt";
    const std::vector<std::string> command = platform::TextEditorCommand(report);
    ASSERT_EQ(command.size(), 2u);
    // Compares the files themselves, so another spelling or letter case of the same path passes.
    EXPECT_TRUE(
        std::filesystem::equivalent(U8(command[0]), std::filesystem::path(windows) / "notepad.exe"))
        << command[0];
    EXPECT_EQ(command[1], report);
}

#else

// The desktop's text/plain handler, from a mimeapps.list and its desktop file.
TEST(TextEditorTest, UsesTheConfiguredPlainTextHandler) {
    CScratchDir dir;
    std::filesystem::create_directories(dir.File("config"));
    std::filesystem::create_directories(dir.File("data/applications"));
    // The first entry is in another section, calc.desktop serves another type and missing.desktop
    // has no file, which leaves editor.desktop.
    WriteBytes(dir.File("config/mimeapps.list"), "[Added Associations]\ntext/plain=wrong.desktop;\n"
                                                 "[Default Applications]\ntext/csv=calc.desktop;\n"
                                                 "text/plain=missing.desktop;editor.desktop;\n");
    // The quotes keep the space inside the program's path, %F becomes the report and %i adds
    // nothing, as there is no Icon key. The Exec of the later group must not replace the first.
    WriteBytes(dir.File("data/applications/editor.desktop"),
               "[Desktop Entry]\nName=Editor\nExec=\"/opt/my editor/edit\" --new-window %F "
               "%i\n[Desktop Action New]\nExec=other\n");
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
    // Pointing the system-wide lists at a folder that does not exist keeps the machine's own
    // handlers out of the result.
    setenv("XDG_CONFIG_DIRS", dir.File("none").c_str(), 1);
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    setenv("XDG_DATA_DIRS", dir.File("none").c_str(), 1);
    // Quotes, a semicolon and $(true) would mean something to a shell, and must arrive unchanged
    // in one argument.
    const std::string report = "/tmp/it's \"my\" report;$(true).csv";
    EXPECT_EQ(platform::TextEditorCommand(report),
              (std::vector<std::string>{"/opt/my editor/edit", "--new-window", report}));

    // Without a handler, a known editor on PATH; without one, nothing.
    WriteBytes(dir.File("config/mimeapps.list"), "");
    std::filesystem::create_directories(dir.File("bin"));
    WriteBytes(dir.File("bin/mousepad"), "#!/bin/sh\n");
    std::filesystem::permissions(dir.File("bin/mousepad"), std::filesystem::perms::owner_all);
    // Copied into a string, as the setenv calls below may invalidate what getenv returned.
    const std::string path = getenv("PATH");
    setenv("PATH", dir.File("bin").c_str(), 1);
    EXPECT_EQ(platform::TextEditorCommand(report),
              (std::vector<std::string>{dir.File("bin/mousepad"), report}));
    setenv("PATH", dir.File("none").c_str(), 1);
    EXPECT_TRUE(platform::TextEditorCommand(report).empty());
    setenv("PATH", path.c_str(), 1);
}

#endif

} // namespace
