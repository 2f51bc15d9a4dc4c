#include "FirefoxFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include "WideText.h"

#include <shlobj.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string Join(const std::string& folder, const std::string& name) {
    return folder + PATH_SEPARATOR + name;
}

} // namespace

#ifdef _WIN32

namespace {

std::string& RoamingFolderOverride() {
    static std::string folder;
    return folder;
}

} // namespace

void SetRoamingAppDataFolder(const std::string& folder) {
    RoamingFolderOverride() = folder;
}

std::string RoamingAppDataFolder() {
    if (!RoamingFolderOverride().empty())
        return RoamingFolderOverride();
    PWSTR path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path);
    const std::string folder = SUCCEEDED(found) && path ? ToUtf8(path) : std::string();
    CoTaskMemFree(path);
    return folder;
}

std::vector<std::string> FirefoxFolderCandidates() {
    const std::string appData = RoamingAppDataFolder();
    if (appData.empty())
        return {};
    return {Join(appData, WINDOWS_FIREFOX_FOLDER)};
}

#else

namespace {

// An environment variable's value; empty when unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::vector<std::string> FirefoxFolderCandidates() {
    const std::string home = Environment(HOME_VARIABLE);
    if (home.empty())
        return {};
    // The base-directory rules ignore a relative XDG_CONFIG_HOME.
    std::string config = Environment(XDG_CONFIG_HOME_VARIABLE);
    if (config.empty() || config[0] != '/')
        config = Join(home, DEFAULT_CONFIG_FOLDER);
    return {Join(config, XDG_FIREFOX_FOLDER), Join(home, CLASSIC_FIREFOX_FOLDER),
            Join(home, SNAP_FIREFOX_FOLDER), Join(home, FLATPAK_FIREFOX_FOLDER)};
}

#endif

int FindFirefoxFolder(std::string& folder) {
    for (const std::string& candidate : FirefoxFolderCandidates()) {
        std::error_code ec;
        if (fs::is_regular_file(fs::u8path(Join(candidate, PROFILES_INI_NAME)), ec)) {
            folder = candidate;
            return 1;
        }
    }
    return 0;
}

} // namespace platform
