#pragma once

#include <string>
#include <vector>

// A profile the program should find, and the one address visited in it.
struct CFoundProfile {
    std::string browser;
    std::string name;
    std::string historyFile;
    bool isDefault;
    std::string address;
};

// Fills home with profiles of every known browser (Firefox with Developer
// Edition, LibreWolf, Waterfox, Floorp, Zen) in their native, Flatpak and
// Snap folders, or on Windows below home's AppData\Roaming, each with a
// history file of one address of its own. Returns them in the order the
// program lists them.
std::vector<CFoundProfile> MakeHomeOfEveryBrowser(const std::string& home);
