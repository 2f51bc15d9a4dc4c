#include "BrowserControl.h"

#include "platform/FileOps.h"
#include "platform/FirefoxProfileLock.h"
#include "platform/Processes.h"
#include "platform/StrCase.h"

#include <chrono>

namespace {

bool IsBrowser(int pid) {
    std::string name;
    if (!platform::ProcessImageName(pid, name))
        return false;
    for (const char* browser : BROWSER_PROCESS_NAMES)
        if (platform::StrICmp(name.c_str(), browser) == 0)
            return true;
    return false;
}

// Every Firefox of this user, for a platform whose lock names no process.
int ListAllBrowsers(std::vector<int>& pids) {
    std::vector<int> ids;
    if (!platform::ListProcessIds(ids, MAX_PROCESSES))
        return 0;
    for (const int pid : ids)
        if (IsBrowser(pid))
            pids.push_back(pid);
    return 1;
}

} // namespace

int FindBrowsers(const std::string& historyPath, std::vector<int>& pids) {
    pids.clear();
    int owner = 0;
    switch (platform::FindProfileOwner(platform::ParentFolder(historyPath), owner)) {
    case platform::ProfileUse::Free:
        return 1;
    case platform::ProfileUse::InUse:
        // A lock left by a crash may name a process that has gone, or another program.
        if (IsBrowser(owner))
            pids.push_back(owner);
        return 1;
    case platform::ProfileUse::Unknown:
        break;
    }
    return ListAllBrowsers(pids);
}

int IsBrowserRunning(const std::string& historyPath) {
    std::vector<int> pids;
    return FindBrowsers(historyPath, pids) && !pids.empty() ? 1 : 0;
}

int TerminateBrowser(const std::string& historyPath, int waitMs) {
    // 1. The Firefox of this profile.
    std::vector<int> pids;
    if (!FindBrowsers(historyPath, pids))
        return 0;
    // 2. Asked to close, so that it saves its session and releases the file.
    for (const int pid : pids)
        platform::AskProcessToClose(pid);
    // 3. Time to do so, until the profile is free.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!pids.empty() && std::chrono::steady_clock::now() < deadline) {
        platform::SleepMilliseconds(CLOSE_POLL_MS);
        FindBrowsers(historyPath, pids);
    }
    // 4. Ended by force only when it has not closed by then.
    for (const int pid : pids)
        platform::KillProcess(pid);
    platform::SleepMilliseconds(TERMINATE_PAUSE_MS);
    return 1;
}
