/*
 * Finds the Firefox folder that holds the current user's profile list. FirefoxFolderCandidates
 * builds an ordered list of folders, and FindFolderWithProfilesIni takes the first one with a
 * profiles.ini in it. On Windows the candidates hang off the roaming and local application-data
 * folders, which the two setters can replace for the whole process. Elsewhere they come from the
 * BrowserFolders table.
 */
#include "FirefoxFolder.h"

#include "BrowserFolders.h"

#include <algorithm>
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

// Handing out a reference to the static lets the setter and the getter share one string. There is
// no lock, so set it before other threads ask for the folder.
std::string& RoamingFolderOverride() {
    static std::string folder;
    return folder;
}

std::string& LocalFolderOverride() {
    static std::string folder;
    return folder;
}

// The folder as the environment names it (%APPDATA%, %LOCALAPPDATA%), as
// people and scripts change it; else as Windows knows it.
std::string KnownFolder(REFKNOWNFOLDERID id, const wchar_t* variable,
                        const std::string& replacement) {
    // The order decides: the replacement, then a variable that is set and not empty, then the
    // system call.
    if (!replacement.empty())
        return replacement;
    if (const wchar_t* value = _wgetenv(variable); value && *value)
        return ToUtf8(value);
    PWSTR path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(id, 0, nullptr, &path);
    const std::string folder = SUCCEEDED(found) && path ? ToUtf8(path) : std::string();
    // The buffer is the caller's to free even when the call failed; freeing null does nothing.
    CoTaskMemFree(path);
    return folder;
}

// The Store build's Firefox folders, in name order so that the choice is stable.
std::vector<std::string> StoreFirefoxFolders() {
    const std::string local = LocalAppDataFolder();
    if (local.empty())
        return {};
    std::vector<std::string> folders;
    std::error_code ec;
    // A missing or unreadable packages folder sets ec, so the loop ends without throwing and the
    // list keeps what it has.
    for (fs::directory_iterator it(fs::u8path(Join(local, STORE_PACKAGES_FOLDER)), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().u8string();
        if (name.rfind(STORE_FIREFOX_PACKAGE_PREFIX, 0) == 0)
            folders.push_back(
                Join(Join(it->path().u8string(), STORE_ROAMING_FOLDER), WINDOWS_FIREFOX_FOLDER));
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

} // namespace

void SetRoamingAppDataFolder(const std::string& folder) {
    RoamingFolderOverride() = folder;
}

std::string RoamingAppDataFolder() {
    return KnownFolder(FOLDERID_RoamingAppData, L"APPDATA", RoamingFolderOverride());
}

void SetLocalAppDataFolder(const std::string& folder) {
    LocalFolderOverride() = folder;
}

std::string LocalAppDataFolder() {
    return KnownFolder(FOLDERID_LocalAppData, L"LOCALAPPDATA", LocalFolderOverride());
}

std::vector<std::string> FirefoxFolderCandidates() {
    std::vector<std::string> folders;
    const std::string appData = RoamingAppDataFolder();
    if (!appData.empty())
        folders.push_back(Join(appData, WINDOWS_FIREFOX_FOLDER));
    // Store folders come after the ordinary one, so an ordinary install with a profiles.ini wins.
    for (std::string& store : StoreFirefoxFolders())
        folders.push_back(std::move(store));
    return folders;
}

#else

std::vector<std::string> FirefoxFolderCandidates() {
    std::vector<std::string> folders;
    for (const CBrowserFolder& folder : BrowserFolders())
        if (folder.browser == FIREFOX_BROWSER)
            folders.push_back(folder.folder);
    return folders;
}

#endif

int FindFirefoxFolder(std::string& folder) {
    return FindFolderWithProfilesIni(FirefoxFolderCandidates(), folder);
}

int FindFolderWithProfilesIni(const std::vector<std::string>& candidates, std::string& folder) {
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        // With ec passed, a folder that cannot be looked up counts as having no list, and the
        // search goes on.
        if (fs::is_regular_file(fs::u8path(Join(candidate, PROFILES_INI_NAME)), ec)) {
            folder = candidate;
            return 1;
        }
    }
    return 0;
}

} // namespace platform
