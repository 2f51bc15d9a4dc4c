#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t MAX_PROCESSES = 1000;
// How long Firefox has to close by itself before it is ended by force.
constexpr int CLOSE_WAIT_MS = 10000;
constexpr int CLOSE_POLL_MS = 100;
constexpr int TERMINATE_PAUSE_MS = 300;

// The browser processes that may hold the history file at historyPath: the
// one holding its profile's lock or named by a leftover lock, when it runs a
// known browser (Firefox, LibreWolf, Zen, …), never another program; or,
// where the platform cannot tell, every process of this user running the
// profile's browser. 0 when the processes cannot be listed.
int FindBrowsers(const std::string& historyPath, std::vector<int>& pids);

// Who holds the profile of a history file, as an erase must know before it
// waits, fails or closes anything: only a browser is ever asked to close.
enum class ProfileHolder {
    Nobody,       // free, or the platform cannot tell
    Browser,      // a process of a known browser (Firefox or one built on it)
    ThisProgram,  // another process of this program: another erase is under way
    OtherProgram, // some other program, which is left alone
};
ProfileHolder HolderOfProfile(const std::string& historyPath);

// 1 when a Firefox holds the profile of the history file.
int IsBrowserRunning(const std::string& historyPath);

// Asks the browser of that profile to close, waits up to waitMs for it to
// go, ends it by force if it has not, then pauses; 0 when the processes
// cannot be listed. A browser of another profile is left alone.
int TerminateBrowser(const std::string& historyPath, int waitMs = CLOSE_WAIT_MS);

// The Chromium browser that holds the user-data folder of the profile of
// historyPath: the process its lock names, when that process runs one of
// executables (never another program, even when a stale lock names it);
// none when the lock names no process of this machine. 0 when the lock
// cannot be read as one.
int FindChromiumBrowsers(const std::string& historyPath,
                         const std::vector<std::string>& executables, std::vector<int>& pids);

// As TerminateBrowser, for the Chromium browser FindChromiumBrowsers finds.
int TerminateChromiumBrowser(const std::string& historyPath,
                             const std::vector<std::string>& executables,
                             int waitMs = CLOSE_WAIT_MS);
