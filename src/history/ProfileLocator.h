#pragma once

#include "platform/BrowserFolders.h"

#include <cstddef>
#include <string>
#include <vector>

// Finds the history files (places.sqlite) of the current user's profiles of
// Firefox and the browsers built on it, and the default one to fill the path
// box at start-up. The file's existence is not checked:
// loading it does that.

// profiles.ini is read in pieces of at most 1023 characters, as fgets does.
constexpr int PROFILES_LINE_BUFFER_SIZE = 1024;
// The longest result; the path box's buffer holds 1000 bytes.
constexpr std::size_t HISTORY_PATH_MAX_CHARS = 999;

// Tested in lower case anywhere in a line: the default profile's entry, then
// the first later line with its path.
constexpr char DEFAULT_NAME_TEXT[] = "name=default";
constexpr char PATH_TEXT[] = "path=";

// Keys, matched without regard to letter case. An [Install…] section's
// Default= names the profile Firefox really uses.
constexpr char INSTALL_SECTION_PREFIX[] = "[install";
constexpr char INSTALL_DEFAULT_KEY[] = "default";
constexpr char PROFILE_PATH_KEY[] = "path";
constexpr char IS_RELATIVE_KEY[] = "isrelative";
// IsRelative's value for a profile stored with an absolute path.
constexpr char ABSOLUTE_PATH_VALUE[] = "0";

// The history file inside a profile folder.
constexpr char PLACES_FILE_NAME[] = "places.sqlite";

// The default profile's history file of the first browser folder that has
// one, Firefox's folders first (see platform::BrowserFolders).
// 1 with the path in result, 0 otherwise (result untouched then).
int FindDefaultHistoryFile(std::string& result);

// Reads firefoxFolder's profiles.ini and writes the default profile's
// places.sqlite path into result: the first [Install…] section's Default=,
// else the first profile marked Default=1, else the name rule above. 1 on success; 0 when the file
// is missing, names no default profile, or the path would exceed HISTORY_PATH_MAX_CHARS (result
// untouched then).
int FindDefaultHistoryFileIn(const std::string& firefoxFolder, std::string& result);

// One profile that a profiles.ini lists.
struct CFirefoxProfile {
    std::string name;
    std::string historyFile; // the profile's places.sqlite
    bool isDefault = false; // a default of its folder: an install's, or as FindDefaultHistoryFileIn
    std::string browser;    // "Firefox", "LibreWolf", …
};

// Every browser family's profiles are listed alike.
using CBrowserProfile = CFirefoxProfile;

// Every profile listed by the profiles.ini of each browser's folders (all
// installs; XDG, classic, Snap and Flatpak folders), Firefox's first, in file
// order, each history file once, the defaults marked.
std::vector<CFirefoxProfile> ListFirefoxProfiles();

// The same for the given folders.
std::vector<CFirefoxProfile>
ListFirefoxProfilesIn(const std::vector<platform::CBrowserFolder>& folders);

// The browser whose folders list the profile of historyPath ("LibreWolf");
// empty when none does.
std::string BrowserOfHistoryFile(const std::string& historyPath);
