#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Ids of the running processes, at most max of them; empty when they cannot be listed.
// On Windows, those of the current session only. 1 when listing worked.
int ListProcessIds(std::vector<int>& ids, size_t max);

// Replaces how ListProcessIds lists processes (tests, so that they see only
// the stand-ins they start); an empty function restores it.
using ProcessLister = std::function<int(std::vector<int>& ids, size_t max)>;
void SetProcessLister(ProcessLister lister);

// The base name of the process's executable ("firefox.exe"), for running
// processes of the current user only; 1 when it could be read. A process that
// has ended but not yet been reaped (or whose handles are still open) has none.
int ProcessImageName(int pid, std::string& name);

// Asks a process of the current user to end, so that it can save its work
// first; 1 when the request was delivered. Outside Windows it is SIGTERM, as
// logging out sends; on Windows, WM_CLOSE posted to each of its visible
// top-level windows, as closing them by hand does (a process without one
// cannot be asked).
int AskProcessToClose(int pid);

// What a process ended by KillProcess exits with on Windows.
constexpr unsigned KILLED_EXIT_CODE = 0;

// Ends a process of the current user at once; 1 when it was told to. Outside
// Windows it is SIGKILL, whose exit status is not ours to choose; on Windows,
// TerminateProcess with KILLED_EXIT_CODE.
int KillProcess(int pid);

// This process's id.
int CurrentProcessId();

void SleepMilliseconds(int milliseconds);

} // namespace platform
