#pragma once

#include "history/ProfileLocator.h"
#include "platform/BrowserFolders.h"

#include <string>
#include <vector>

// The profiles of Chrome and the browsers built on Chromium. A user-data
// folder's "Local State" (JSON) names them: profile.info_cache maps each
// profile's folder ("Default", "Profile 1") to what it holds, its name
// among it; profile.last_used is the folder the browser opens, "Default"
// when it names none.

constexpr char LOCAL_STATE_FILE_NAME[] = "Local State";
constexpr char CHROMIUM_INITIAL_PROFILE[] = "Default";

// What one Local State says.
struct CLocalState {
    struct CProfile {
        std::string folder; // below the user-data folder
        std::string name;   // as the browser shows it; the folder's when it names none
    };
    bool read = false;              // false: missing, unreadable, or not such JSON
    std::vector<CProfile> profiles; // in profile.profiles_order, then the others
    std::string lastUsed;
};

// Reads the Local State of a user-data folder.
CLocalState ReadLocalState(const std::string& userDataFolder);

// Every profile of the given folders, in their order, each history file
// once, each folder's last used one marked as its browser's default.
std::vector<CBrowserProfile>
ListChromiumProfilesIn(const std::vector<platform::CBrowserFolder>& folders);

// The same for platform::ChromiumFolders.
std::vector<CBrowserProfile> ListChromiumProfiles();
