#include "FirefoxFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// An environment variable's value; empty when unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + PATH_SEPARATOR + name;
}

} // namespace

#ifdef _WIN32

std::vector<std::string> FirefoxFolderCandidates() {
    const std::string appData = Environment(APPDATA_VARIABLE);
    if (appData.empty())
        return {};
    return {Join(appData, WINDOWS_FIREFOX_FOLDER)};
}

#else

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
