#pragma once

#include <string>
#include <vector>

// The addresses a Chromium profile's bookmarks point to. "Bookmarks" (JSON)
// holds roots (bookmark_bar, other, synced), each a tree of nodes whose type
// is "url" or "folder"; "AccountBookmarks" holds a signed-in account's the
// same way.

constexpr const char* CHROMIUM_BOOKMARK_FILES[] = {"Bookmarks", "AccountBookmarks"};

struct CChromiumBookmarks {
    // false: a bookmark file is there but cannot be read as one.
    bool read = true;
    std::vector<std::string> urls; // each once
};

// The bookmarked addresses of the profile folder; a profile without a
// bookmark file has none.
CChromiumBookmarks ReadChromiumBookmarks(const std::string& profileFolder);
