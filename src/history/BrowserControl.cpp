#include "BrowserControl.h"

#include "platform/Processes.h"
#include "platform/StrCase.h"

#include <string>
#include <vector>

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

} // namespace

int IsBrowserRunning() {
    std::vector<int> ids;
    if (!platform::ListProcessIds(ids, MAX_PROCESSES))
        return 0;
    for (const int pid : ids)
        if (IsBrowser(pid))
            return 1;
    return 0;
}

int TerminateBrowser() {
    std::vector<int> ids;
    if (!platform::ListProcessIds(ids, MAX_PROCESSES))
        return 0;
    for (const int pid : ids)
        if (IsBrowser(pid))
            platform::KillProcess(pid);
    platform::SleepMilliseconds(TERMINATE_PAUSE_MS);
    return 1;
}
