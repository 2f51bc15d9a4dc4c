#pragma once

#include <string>

// The folders of the profile a history file belongs to.
struct CProfileFolders {
    std::string profile; // the folder of the history file
    // Where Firefox keeps the profile's cache, thumbnails and previews: below
    // the user's cache folder (Linux) or local application data (Windows)
    // for a profile of a browser's own folders, else the profile itself.
    std::string local;
};

CProfileFolders FoldersOfHistoryFile(const std::string& historyPath);
