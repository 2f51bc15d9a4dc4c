#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Executable names of Firefox's processes, compared ignoring case: Windows
// builds, Mozilla's Linux builds, and Debian's ESR.
#ifdef _WIN32
constexpr const char* BROWSER_PROCESS_NAMES[] = {"firefox.exe"};
#else
constexpr const char* BROWSER_PROCESS_NAMES[] = {"firefox", "firefox-bin", "firefox-esr"};
#endif
constexpr size_t MAX_PROCESSES = 1000;
// How long Firefox has to close by itself before it is ended by force.
constexpr int CLOSE_WAIT_MS = 10000;
constexpr int CLOSE_POLL_MS = 100;
constexpr int TERMINATE_PAUSE_MS = 300;

// The Firefox processes that may hold the history file at historyPath: the
// one its profile's lock names, or, where the platform cannot tell, every
// Firefox of this user. 0 when the processes cannot be listed.
int FindBrowsers(const std::string& historyPath, std::vector<int>& pids);

// 1 when a Firefox holds the profile of the history file.
int IsBrowserRunning(const std::string& historyPath);

// Asks the Firefox of that profile to close, waits up to waitMs for it to
// go, ends it by force if it has not, then pauses; 0 when the processes
// cannot be listed. A Firefox of another profile is left alone.
int TerminateBrowser(const std::string& historyPath, int waitMs = CLOSE_WAIT_MS);
