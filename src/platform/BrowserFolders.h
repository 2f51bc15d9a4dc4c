#pragma once

#include <string>
#include <vector>

// Where Firefox and the browsers built on it keep their profile lists, and
// what their programs are called.
namespace platform {

constexpr char FIREFOX_BROWSER[] = "Firefox";

// One folder that may hold a browser's profiles.ini.
struct CBrowserFolder {
    std::string browser; // the browser's name, as people know it ("LibreWolf")
    std::string folder;
    // Where the browser keeps the local half (cache, thumbnails) of the
    // profiles below folder, at the same relative path; empty when in each
    // profile itself.
    std::string localRoot;
};

// Every folder of every known browser for the current user, Firefox's first
// in the order of FirefoxFolderCandidates. Empty when the user's home (or, on
// Windows, application-data) folder is unknown.
std::vector<CBrowserFolder> BrowserFolders();

// The user-data folders of Chrome and the browsers built on Chromium, each of
// which may hold a "Local State" that names its profiles: Chrome, Chromium,
// Brave, Edge, Vivaldi and Opera, in that order; on Linux each in the
// configuration folder, then its Snap and Flatpak folders. localRoot is the
// cache's root where it lies outside the profile (Linux), else empty. Empty
// when the user's home (or, on Windows, application-data) folder is unknown.
std::vector<CBrowserFolder> ChromiumFolders();

// Writes into folder the first of BrowserFolders that holds a profiles.ini;
// 1 when one does, 0 otherwise (folder untouched then).
int FindBrowserFolder(std::string& folder);

// The executable names of a browser's processes, compared ignoring case; of
// every known browser when browser is empty or unknown.
std::vector<std::string> BrowserExecutables(const std::string& browser);

} // namespace platform
