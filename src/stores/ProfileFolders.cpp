#include "ProfileFolders.h"

#include "platform/FirefoxFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder holding profiles.ini above the profile, if any.
fs::path ProfilesRootAbove(const fs::path& profile) {
    std::error_code ec;
    for (fs::path folder = profile.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / platform::PROFILES_INI_NAME, ec))
            return folder;
        if (folder == folder.parent_path())
            break;
    }
    return {};
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

#ifdef _WIN32
// %APPDATA%\Mozilla\Firefox keeps its local half in %LOCALAPPDATA%, and the
// Store's LocalCache\Roaming in LocalCache\Local.
fs::path LocalRootOf(const fs::path& root) {
    const std::string text = root.u8string();
    const std::string roaming = platform::RoamingAppDataFolder();
    const std::string firefox = platform::WINDOWS_FIREFOX_FOLDER;
    if (!roaming.empty() && fs::u8path(roaming) / firefox == root)
        return fs::u8path(platform::LocalAppDataFolder()) / firefox;
    const std::string store = std::string("\\") + platform::STORE_ROAMING_FOLDER + "\\" + firefox;
    if (EndsWith(text, store))
        return fs::u8path(text.substr(0, text.size() - store.size()) + "\\LocalCache\\Local\\" +
                          firefox);
    return {};
}
#else
std::string FolderVariable(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv(platform::HOME_VARIABLE);
    return home ? std::string(home) + "/" + fallback : std::string();
}

// The classic and XDG folders keep their local half in the user's cache
// folder; Snap's and Flatpak's in their own.
fs::path LocalRootOf(const fs::path& root) {
    const std::string text = root.u8string();
    const std::string firefox = platform::XDG_FIREFOX_FOLDER;
    const std::string config =
        FolderVariable(platform::XDG_CONFIG_HOME_VARIABLE, platform::DEFAULT_CONFIG_FOLDER);
    const std::string cache = FolderVariable("XDG_CACHE_HOME", ".cache");
    if (EndsWith(text, std::string("/snap/firefox/common/") + platform::CLASSIC_FIREFOX_FOLDER))
        return fs::u8path(
            text.substr(0, text.size() - std::string(platform::CLASSIC_FIREFOX_FOLDER).size()) +
            ".cache/" + firefox);
    if (EndsWith(text,
                 std::string("/.var/app/org.mozilla.firefox/") + platform::CLASSIC_FIREFOX_FOLDER))
        return fs::u8path(
            text.substr(0, text.size() - std::string(platform::CLASSIC_FIREFOX_FOLDER).size()) +
            "cache/" + firefox);
    const char* home = std::getenv(platform::HOME_VARIABLE);
    const bool classic = home && fs::u8path(home) / platform::CLASSIC_FIREFOX_FOLDER == root;
    const bool xdg = !config.empty() && fs::u8path(config) / firefox == root;
    if ((classic || xdg) && !cache.empty())
        return fs::u8path(cache) / firefox;
    return {};
}
#endif

} // namespace

CProfileFolders FoldersOfHistoryFile(const std::string& historyPath) {
    // 1. The profile is the history file's folder.
    const fs::path profile = fs::u8path(historyPath).parent_path();
    CProfileFolders folders{profile.u8string(), profile.u8string()};
    // 2. Firefox's own folders keep its local half apart, at the same place
    //    relative to their root; a profile elsewhere keeps it in itself.
    const fs::path root = ProfilesRootAbove(profile);
    if (root.empty())
        return folders;
    const fs::path localRoot = LocalRootOf(root);
    std::error_code ec;
    const fs::path local = localRoot / profile.lexically_relative(root);
    if (!localRoot.empty() && fs::is_directory(local, ec))
        folders.local = local.u8string();
    return folders;
}
