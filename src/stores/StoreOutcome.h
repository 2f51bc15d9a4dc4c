#pragma once

#include <string>
#include <vector>

// The places beyond the history file where a profile keeps addresses.
enum class ProfileStore {
    SessionFiles,      // sessionstore.jsonlz4 and its backups
    Cache,             // the cache's entries
    Cookies,           // cookies.sqlite
    Permissions,       // permissions.sqlite
    SitePreferences,   // content-prefs.sqlite, such as a site's zoom
    LocalStorage,      // webappsstore.sqlite
    SiteStorage,       // storage/default/<origin> folders
    SiteSecurity,      // SiteSecurityServiceState: HSTS
    AlternateServices, // AlternateServices: alt-svc
    Thumbnails,        // thumbnails/
    Previews,          // places-previews/
    VisitedLinks,      // Chromium's "Visited Links"
};

// What an erase did to one store.
enum class StoreState {
    Missing,   // the profile has none: skipped
    Unchanged, // nothing in it named what was erased
    Changed,   // what named it is gone
    Left,      // some of it could not be changed and was left as it was
};

struct CStoreOutcome {
    explicit CStoreOutcome(ProfileStore of = ProfileStore::SessionFiles) : store(of) {}

    ProfileStore store;
    StoreState state = StoreState::Missing;
    long long removed = 0;         // entries, rows, files or folders that went
    std::vector<std::string> left; // files left as they were
    std::vector<std::string> why;  // why each of them was left, in the same order
    std::string error;             // why the first of them was left
    long long unread = 0;          // entries left because they could not be read

    // Notes a file left as it was, and why.
    void Leave(const std::string& file, const std::string& reason);
    // Notes an entry that could not be read and may name what was erased.
    void LeaveUnread();
    // Counts what went; Changed unless something was left.
    void Removed(long long count);
};

// A user's name for a store, as a summary names it: "cookies", "the cache".
const char* StoreName(ProfileStore store);
