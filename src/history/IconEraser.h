#pragma once

#include "EraseFailure.h"
#include "Sqlite.h"

#include <set>
#include <string>
#include <vector>

// The page icons database Firefox keeps beside places.sqlite.
constexpr char ICONS_FILE_NAME[] = "favicons.sqlite";

// What the icon file's part of an erase did.
struct CIconOutcome {
    long long pages = -1;                      // pages deleted; -1 when the file was not changed
    EraseFailure failure = EraseFailure::None; // why the erased pages' icons are still there
    bool logLeft = false; // erased, but the file's log still holds their old text
    std::string error;    // SQLite's text of a failure
};

// Erases the icons of erased addresses from the icon file beside a history
// file. The icon file is secondary: when it is missing, damaged or locked,
// the history's erase goes on, and the outcome says what was left.
class CIconEraser {
public:
    // Notes the icon file beside historyPath, when a database lies there.
    explicit CIconEraser(const std::string& historyPath);

    bool HasIconFile() const { return m_usable; }
    // Notes the addresses of the places whose ids the history connection's
    // erase table holds, before they are deleted.
    void CollectAddresses(sqlite3* historyDb);
    // The noted addresses, to erase their icons later.
    std::vector<std::string> TakeAddresses() { return std::move(m_pages); }
    void SetAddresses(std::vector<std::string> pages) { m_pages = std::move(pages); }

    // Once the history is committed: deletes the noted pages and the icons no
    // page uses any more, in one transaction, then empties the file's log.
    // keptHosts, when given, are the hosts the history still has origins for;
    // a site's own icon (favicon.ico) goes with its host.
    CIconOutcome Erase(const std::set<std::string>* keptHosts);
    // Empties the log of an icon file erased before; None when done.
    EraseFailure EmptyIconLog(std::string& error);

private:
    // The outcome of a step that failed, with SQLite's reason.
    CIconOutcome Failed() const;
    int Open();
    int NotePages();
    int DeletePages(long long& pages);
    int DeleteUnusedRootIcons(const std::set<std::string>& keptHosts);

    std::string m_path;
    CSqliteDb m_db;
    bool m_usable = false;
    std::vector<std::string> m_pages;
};

// The host (with its port) of an address such as https://host:8080/favicon.ico.
std::string HostOfAddress(const std::string& address);
