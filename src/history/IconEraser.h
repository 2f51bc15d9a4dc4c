#pragma once

#include "Sqlite.h"

#include <set>
#include <string>

// The page icons database Firefox keeps beside places.sqlite.
constexpr char ICONS_FILE_NAME[] = "favicons.sqlite";

// Erases the icons of erased addresses from the icon file beside a history
// file. The icon file is secondary: when it is missing, damaged or locked,
// nothing here fails the erase.
class CIconEraser {
public:
    // Opens the icon file beside historyPath, when a valid one lies there.
    explicit CIconEraser(const std::string& historyPath);

    // Notes the addresses of the places whose ids the history connection's
    // erase table holds, before they are deleted.
    void CollectAddresses(sqlite3* historyDb);
    // Once the history is committed: deletes the noted pages and the icons no
    // page uses any more. keptHosts, when given, are the hosts the history
    // still has origins for; a site's own icon (favicon.ico) goes with its host.
    // Returns the number of pages deleted, -1 when the file could not be changed.
    long long Erase(const std::set<std::string>* keptHosts);

private:
    int DeleteUnusedRootIcons(const std::set<std::string>& keptHosts);

    CSqliteDb m_db;
    bool m_usable = false;
};

// The host (with its port) of an address such as https://host:8080/favicon.ico.
std::string HostOfAddress(const std::string& address);
