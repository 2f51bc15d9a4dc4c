/*
 * Builds the argument vector that opens a file in a plain-text editor, without starting it. On
 * Windows that is Notepad's full path and the file. Elsewhere the mimeapps.list files name desktop
 * ids, each id is looked up as a desktop file, and the Exec line of the first usable one is split
 * into arguments; when that yields nothing, known editors are looked for on PATH. No result is
 * kept, so each call reads the environment and the files again.
 */
#include "TextEditor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include "WideText.h"

#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

#ifdef _WIN32

namespace {

constexpr char DEFAULT_WINDOWS_FOLDER[] = "C:\\Windows";
constexpr char NOTEPAD_NAME[] = "notepad.exe";

std::string WindowsFolder() {
    wchar_t folder[MAX_PATH + 1];
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return DEFAULT_WINDOWS_FOLDER;
    return ToUtf8(std::wstring_view(folder, length));
}

} // namespace

std::vector<std::string> TextEditorCommand(const std::string& file) {
    return {WindowsFolder() + "\\" + NOTEPAD_NAME, file};
}

#else

namespace {

constexpr char PLAIN_TEXT_TYPE[] = "text/plain";
// Tried in this order when no handler is configured.
constexpr const char* COMMON_EDITORS[] = {"gnome-text-editor", "gedit", "kate",  "kwrite",
                                          "mousepad",          "xed",   "pluma", "featherpad",
                                          "leafpad",           "geany"};

std::string Env(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty XDG_DATA_DIRS still gives the default
    // folders.
    return value && *value ? value : fallback;
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // Empty parts are dropped: "a.desktop;;b.desktop;" gives two ids, and the closing separator
    // adds none.
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::vector<std::string> ConfigDirs() {
    const std::string home = Env("HOME", "");
    // The user's own folder comes first, because the order of this list is the order of
    // precedence; ApplicationDirs does the same.
    std::vector<std::string> dirs{Env("XDG_CONFIG_HOME", home + "/.config")};
    for (const auto& dir : SplitList(Env("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
        dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> ApplicationDirs() {
    const std::string home = Env("HOME", "");
    std::vector<std::string> dirs{Env("XDG_DATA_HOME", home + "/.local/share") + "/applications"};
    for (const auto& dir : SplitList(Env("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
        dirs.push_back(dir + "/applications");
    return dirs;
}

// The value of key in [section] of an ini-style file; empty when absent.
std::string IniValue(const std::string& path, const std::string& section, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Set anew at each header, because a desktop file can have further sections, such as
            // those for its actions, with an Exec line of their own.
            inSection = line == "[" + section + "]";
            continue;
        }
        // The "=" is part of the comparison, so a key does not match a longer one that begins with
        // it. The first match is taken.
        if (inSection && line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

std::string DesktopFile(const std::string& id) {
    // The first folder that has the file wins, so a user's copy hides the system's.
    for (const auto& dir : ApplicationDirs()) {
        const std::string path = dir + "/" + id;
        if (fs::exists(path))
            return path;
    }
    return {};
}

// The Exec line as arguments: quoted words kept whole, the file put where
// a file or URL field code stands (or last), other field codes dropped.
std::vector<std::string> ExecArguments(const std::string& exec, const std::string& file) {
    // For the file /tmp/a.txt, the line "gedit --new-window %U" becomes gedit, --new-window,
    // /tmp/a.txt. The line "kate -b" has no field code, so the file is added at its end.
    std::vector<std::string> args;
    bool placed = false;
    std::string word;
    // inWord is kept apart from word, so that a pair of quotes with nothing between them still
    // counts as an empty argument.
    bool quoted = false, inWord = false;
    const auto finish = [&] {
        if (!inWord)
            return;
        if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
            args.push_back(file);
            placed = true;
        } else if (!(word.size() == 2 && word[0] == '%')) {
            args.push_back(word);
        }
        word.clear();
        inWord = false;
    };
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == '\\' && quoted && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == ' ' && !quoted) {
            finish();
        } else {
            word += c;
            inWord = true;
        }
    }
    finish();
    // A line that gave no words stays empty, so that TextEditorCommand sees no command and goes on
    // to the common editors.
    if (!args.empty() && !placed)
        args.push_back(file);
    return args;
}

std::vector<std::string> ConfiguredEditor(const std::string& file) {
    std::vector<std::string> lists;
    for (const auto& dir : ConfigDirs())
        lists.push_back(dir + "/mimeapps.list");
    for (const auto& dir : ApplicationDirs())
        lists.push_back(dir + "/mimeapps.list");
    // An id whose desktop file or Exec line is missing is passed over, so a handler that is named
    // but not installed gives way to the next id, then to the next list.
    for (const auto& list : lists) {
        for (const auto& id :
             SplitList(IniValue(list, "Default Applications", PLAIN_TEXT_TYPE), ';')) {
            const std::string desktop = DesktopFile(id);
            const std::string exec =
                desktop.empty() ? "" : IniValue(desktop, "Desktop Entry", "Exec");
            if (!exec.empty())
                return ExecArguments(exec, file);
        }
    }
    return {};
}

std::string FindOnPath(const std::string& program) {
    for (const auto& dir : SplitList(Env("PATH", "/usr/bin:/bin"), ':')) {
        const std::string path = dir + "/" + program;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

} // namespace

std::vector<std::string> TextEditorCommand(const std::string& file) {
    std::vector<std::string> command = ConfiguredEditor(file);
    if (!command.empty())
        return command;
    for (const char* editor : COMMON_EDITORS) {
        const std::string path = FindOnPath(editor);
        if (!path.empty())
            return {path, file};
    }
    return {};
}

#endif

} // namespace platform
