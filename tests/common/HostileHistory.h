#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// History files a user might name by mistake or by malice, made at test time
// in a folder of the test's own, with what loading each must give.
struct CHostileCase {
    std::string name; // what the file is
    std::string path; // what the user names
    // The loader's message number (HistoryLoader.h), or 0 when the query runs.
    int message = 0;
    std::string messageText; // the loader's text for it, reason filled in
    bool partial = false;    // the rows stop early on damage
    int rows = 0;            // rows read when the query runs
    // The first row expected (url, title, visits, visited date, row id), when checked.
    std::vector<std::string> firstRow;
    bool unreadable = false; // only unreadable without the file-access override
};

// Makes every case inside folder. The cases keep the folder's files as they are.
std::vector<CHostileCase> MakeHostileHistoryFiles(const std::string& folder);

// Everything in folder, each with its kind, size, mode and times of change,
// and its bytes when small, to check that a load leaves the user's files as
// they were and adds none beside them.
std::vector<std::pair<std::string, std::string>> SnapshotFiles(const std::string& folder);

// While alive, this thread and the threads it starts lose the power to read
// files that their permissions refuse (what root has): an unreadable file
// stays unreadable even for a test run as root.
class CWithoutFileAccessOverride {
public:
    CWithoutFileAccessOverride();
    ~CWithoutFileAccessOverride();
    CWithoutFileAccessOverride(const CWithoutFileAccessOverride&) = delete;
    CWithoutFileAccessOverride& operator=(const CWithoutFileAccessOverride&) = delete;

private:
    std::array<uint32_t, 2> m_effective{};
    bool m_changed = false;
};

// What a run killed while it held a working copy of history leaves in base:
// its private folder, with the copy in it. Returns the folder; empty when the
// child that makes it could not be started.
std::string FolderOfKilledProcess(const std::string& base);
