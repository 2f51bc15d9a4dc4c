#pragma once

#include <string>
#include <vector>

// Where Firefox keeps its profile list for the current user.
namespace platform {

// The profile list's file name inside the Firefox folder.
constexpr char PROFILES_INI_NAME[] = "profiles.ini";

#ifdef _WIN32
constexpr char PATH_SEPARATOR[] = "\\";
// Below the roaming application-data folder.
constexpr char WINDOWS_FIREFOX_FOLDER[] = "Mozilla\\Firefox";

// The current user's roaming application-data folder: %APPDATA%, else
// FOLDERID_RoamingAppData; empty when Windows does not know it.
std::string RoamingAppDataFolder();

// Replaces the folder that RoamingAppDataFolder gives (tests, so that they
// never touch the user's own Firefox files); an empty text restores it.
void SetRoamingAppDataFolder(const std::string& folder);

// The Microsoft Store's Firefox keeps its roaming folder in its package's
// cache: LOCALAPPDATA\Packages\Mozilla.Firefox_<publisher id>\LocalCache\Roaming.
constexpr char STORE_PACKAGES_FOLDER[] = "Packages";
constexpr char STORE_FIREFOX_PACKAGE_PREFIX[] = "Mozilla.Firefox_";
constexpr char STORE_ROAMING_FOLDER[] = "LocalCache\\Roaming";

// The current user's local application-data folder: %LOCALAPPDATA%, else
// FOLDERID_LocalAppData; and its replacement for tests, as above.
std::string LocalAppDataFolder();
void SetLocalAppDataFolder(const std::string& folder);
#else
constexpr char PATH_SEPARATOR[] = "/";
constexpr char HOME_VARIABLE[] = "HOME";
constexpr char XDG_CONFIG_HOME_VARIABLE[] = "XDG_CONFIG_HOME";
// Used when XDG_CONFIG_HOME is unset, empty or relative; below HOME.
constexpr char DEFAULT_CONFIG_FOLDER[] = ".config";
// Below the configuration folder; new profiles of current Firefox releases.
constexpr char XDG_FIREFOX_FOLDER[] = "mozilla/firefox";
// Below HOME: the classic folder, then the Snap and Flatpak packages.
constexpr char CLASSIC_FIREFOX_FOLDER[] = ".mozilla/firefox";
constexpr char SNAP_FIREFOX_FOLDER[] = "snap/firefox/common/.mozilla/firefox";
constexpr char FLATPAK_FIREFOX_FOLDER[] = ".var/app/org.mozilla.firefox/.mozilla/firefox";
#endif

// The folders where Firefox may keep profiles.ini, most likely first. Empty when
// the user's home (or, on Windows, application-data) folder is unknown.
std::vector<std::string> FirefoxFolderCandidates();

// Writes into folder the first candidate that holds a profiles.ini; 1 when one
// does, 0 otherwise (folder untouched then).
int FindFirefoxFolder(std::string& folder);

// The same among the given candidates.
int FindFolderWithProfilesIni(const std::vector<std::string>& candidates, std::string& folder);

} // namespace platform
