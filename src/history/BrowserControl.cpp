#include "BrowserControl.h"

#include "ProfileLocator.h"
#include "platform/BrowserFolders.h"
#include "platform/ChromiumLock.h"
#include "platform/FileOps.h"
#include "platform/FirefoxProfileLock.h"
#include "platform/Processes.h"
#include "platform/StrCase.h"

#include <chrono>
#include <functional>
#include <optional>

namespace {

// Whether the process runs one of these programs.
bool Runs(int pid, const std::vector<std::string>& programs) {
    std::string name;
    if (!platform::ProcessImageName(pid, name))
        return false;
    for (const std::string& program : programs)
        if (platform::StrICmp(name.c_str(), program.c_str()) == 0)
            return true;
    return false;
}

// The programs of the profile's browser, for a platform whose lock names no
// process, looked up once however often the processes are listed; of every
// known browser when the profile is of none.
class CProfilePrograms {
public:
    explicit CProfilePrograms(const std::string& historyPath) : m_historyPath(historyPath) {}
    const std::vector<std::string>& Get() {
        if (!m_programs)
            m_programs = platform::BrowserExecutables(BrowserOfHistoryFile(m_historyPath));
        return *m_programs;
    }

private:
    const std::string& m_historyPath;
    std::optional<std::vector<std::string>> m_programs;
};

// The running processes of the profile's browser.
int ListBrowsersOf(CProfilePrograms& programs, std::vector<int>& pids) {
    std::vector<int> ids;
    if (!platform::ListProcessIds(ids, MAX_PROCESSES))
        return 0;
    for (const int pid : ids)
        if (Runs(pid, programs.Get()))
            pids.push_back(pid);
    return 1;
}

int FindBrowsersWith(const std::string& historyPath, CProfilePrograms& programs,
                     std::vector<int>& pids) {
    pids.clear();
    int owner = 0;
    switch (platform::FindProfileOwner(platform::ParentFolder(historyPath), owner)) {
    case platform::ProfileUse::Free:
        return 1;
    case platform::ProfileUse::Held:
    case platform::ProfileUse::InUse:
        // Only a browser: the holder may be another program, such as a
        // second erase, and a lock left by a crash may name a process that
        // has gone, or whose id another program has now.
        if (Runs(owner, platform::BrowserExecutables(std::string())))
            pids.push_back(owner);
        return 1;
    case platform::ProfileUse::Unknown:
        break;
    }
    return ListBrowsersOf(programs, pids);
}

} // namespace

int FindBrowsers(const std::string& historyPath, std::vector<int>& pids) {
    CProfilePrograms programs(historyPath);
    return FindBrowsersWith(historyPath, programs, pids);
}

ProfileHolder HolderOfProfile(const std::string& historyPath) {
    int owner = 0;
    switch (platform::FindProfileOwner(platform::ParentFolder(historyPath), owner)) {
    case platform::ProfileUse::Held:
        break;
    case platform::ProfileUse::Free:
        return ProfileHolder::Nobody;
    case platform::ProfileUse::InUse:
    case platform::ProfileUse::Unknown:
        return IsBrowserRunning(historyPath) ? ProfileHolder::Browser : ProfileHolder::Nobody;
    }
    if (Runs(owner, platform::BrowserExecutables(std::string())))
        return ProfileHolder::Browser;
    std::string ours;
    if (platform::ProcessImageName(platform::CurrentProcessId(), ours) && Runs(owner, {ours}))
        return ProfileHolder::ThisProgram;
    return ProfileHolder::OtherProgram;
}

int IsBrowserRunning(const std::string& historyPath) {
    std::vector<int> pids;
    return FindBrowsers(historyPath, pids) && !pids.empty() ? 1 : 0;
}

namespace {

using BrowserFinder = std::function<int(std::vector<int>& pids)>;

int CloseBrowsers(const BrowserFinder& find, int waitMs) {
    // 1. The browser of this profile.
    std::vector<int> pids;
    if (!find(pids))
        return 0;
    // 2. Asked to close, so that it saves its session and releases the file.
    for (const int pid : pids)
        platform::AskProcessToClose(pid);
    // 3. Time to do so, until the profile is free.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!pids.empty() && std::chrono::steady_clock::now() < deadline) {
        platform::SleepMilliseconds(CLOSE_POLL_MS);
        find(pids);
    }
    // 4. Ended by force only when it has not closed by then.
    for (const int pid : pids)
        platform::KillProcess(pid);
    platform::SleepMilliseconds(TERMINATE_PAUSE_MS);
    return 1;
}

} // namespace

int TerminateBrowser(const std::string& historyPath, int waitMs) {
    CProfilePrograms programs(historyPath);
    return CloseBrowsers(
        [&](std::vector<int>& pids) { return FindBrowsersWith(historyPath, programs, pids); },
        waitMs);
}

int FindChromiumBrowsers(const std::string& historyPath,
                         const std::vector<std::string>& executables, std::vector<int>& pids) {
    pids.clear();
    // The lock lies in the user-data folder, one above the profile's.
    const std::string userData = platform::ParentFolder(platform::ParentFolder(historyPath));
    int owner = 0;
    switch (platform::FindChromiumOwner(userData, owner)) {
    case platform::ProfileUse::Free:
        return 1;
    case platform::ProfileUse::Held:
    case platform::ProfileUse::InUse:
        if (Runs(owner, executables))
            pids.push_back(owner);
        return 1;
    case platform::ProfileUse::Unknown:
        break;
    }
    return 0;
}

int TerminateChromiumBrowser(const std::string& historyPath,
                             const std::vector<std::string>& executables, int waitMs) {
    return CloseBrowsers(
        [&](std::vector<int>& pids) {
            return FindChromiumBrowsers(historyPath, executables, pids);
        },
        waitMs);
}
