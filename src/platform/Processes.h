#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Ids of the running processes, at most max of them; empty when they cannot be listed.
// 1 when listing worked.
int ListProcessIds(std::vector<int>& ids, size_t max);

// Replaces how ListProcessIds lists processes (tests, so that they see only
// the stand-ins they start); an empty function restores it.
using ProcessLister = std::function<int(std::vector<int>& ids, size_t max)>;
void SetProcessLister(ProcessLister lister);

// The base name of the process's executable, for running processes of the
// current user only; 1 when it could be read. A process that has ended but
// not yet been reaped has none.
int ProcessImageName(int pid, std::string& name);

// Asks a process of the current user to end, as logging out does, so that it
// can save its work first; 1 when the request was delivered.
int AskProcessToClose(int pid);

// Ends a process of the current user at once (its exit code is not ours to
// choose outside Windows); 1 when the signal was delivered.
int KillProcess(int pid);

void SleepMilliseconds(int milliseconds);

} // namespace platform
