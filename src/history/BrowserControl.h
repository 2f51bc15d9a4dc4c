#pragma once

#include <cstddef>

// Executable names of Firefox's processes, compared ignoring case: Windows
// builds, Mozilla's Linux builds, and Debian's ESR.
#ifdef _WIN32
constexpr const char* BROWSER_PROCESS_NAMES[] = {"firefox.exe"};
#else
constexpr const char* BROWSER_PROCESS_NAMES[] = {"firefox", "firefox-bin", "firefox-esr"};
#endif
constexpr size_t MAX_PROCESSES = 1000;
constexpr int TERMINATE_PAUSE_MS = 300;

// 1 when a Firefox process of this user runs.
int IsBrowserRunning();
// Ends every Firefox process of this user, then pauses; 0 when the processes
// cannot be listed.
int TerminateBrowser();
