#pragma once

#include "BrowserHomes.h"

#include <cstdint>
#include <string>
#include <vector>

// Chromium's files, as Debian's chromium 156 makes them, for tests that need
// no browser.

// The schema of a History file made by chromium 156, as SQLite gives it
// (version 70 in its meta table).
extern const char CHROMIUM_HISTORY_SCHEMA[];

// Microseconds since 1601-01-01 UTC of a time in seconds since 1970.
int64_t ChromiumTime(int64_t unixSeconds);

struct CChromiumUrl {
    std::string url;
    std::string title;
    int visits = 1;        // that many rows in visits, the last at lastVisit
    int64_t lastVisit = 0; // Chromium's time; 0 for none
    bool hidden = false;
};

// Writes a History file of Chromium's schema at path holding urls (ids from 1
// in this order), each with its visits a minute apart, in Chromium's journal
// mode; false when SQLite failed.
bool MakeChromiumHistory(const std::string& path, const std::vector<CChromiumUrl>& urls);

// A Bookmarks file's text, as Chromium writes it: urls on the bookmark bar,
// folderUrls in a folder of "other", none in "synced".
std::string ChromiumBookmarksJson(const std::vector<std::string>& urls,
                                  const std::vector<std::string>& folderUrls = {});

// Fills home with user-data folders of every Chromium browser (Chrome,
// Chromium, Brave, Edge, Vivaldi, Opera; on Linux also Chromium's Snap and
// Brave's Flatpak), each with two profiles in Local State, the second used
// last, and each profile a History of one address of its own and a
// Bookmarks file that keeps another out. Returns them in the order the
// program lists them.
std::vector<CFoundProfile> MakeHomeOfEveryChromium(const std::string& home);
