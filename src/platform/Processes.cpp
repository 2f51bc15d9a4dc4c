#include "Processes.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#ifdef _WIN32
#include "WideText.h"
#include "WinHandle.h"
#include "WinUser.h"

#include <tlhelp32.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

ProcessLister& Lister() {
    static ProcessLister lister;
    return lister;
}

} // namespace

void SetProcessLister(ProcessLister lister) {
    Lister() = std::move(lister);
}

#ifndef _WIN32

namespace {

constexpr char PROC_FOLDER[] = "/proc";
// readlink's mark on an executable replaced since it started, as after an upgrade.
constexpr char DELETED_MARK[] = " (deleted)";

bool IsPid(const char* name) {
    if (!*name)
        return false;
    for (; *name; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    return true;
}

bool OwnedByUs(int pid) {
    struct stat info {};
    const std::string path = std::string(PROC_FOLDER) + "/" + std::to_string(pid);
    return stat(path.c_str(), &info) == 0 && info.st_uid == geteuid();
}

// An ended process whose parent has not collected it yet.
bool IsZombie(int pid) {
    std::ifstream stat(std::string(PROC_FOLDER) + "/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the name, which is in parentheses and may hold any character.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

int Signal(int pid, int signal) {
    if (pid <= 0 || !OwnedByUs(pid))
        return 0;
    return kill(pid, signal) == 0 ? 1 : 0;
}

struct CDirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

int ListSystemProcessIds(std::vector<int>& ids, size_t max) {
    std::unique_ptr<DIR, CDirCloser> dir(opendir(PROC_FOLDER));
    if (!dir)
        return 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (ids.size() >= max)
            break;
        if (IsPid(entry->d_name))
            ids.push_back(std::atoi(entry->d_name));
    }
    return 1;
}

} // namespace

int ProcessImageName(int pid, std::string& name) {
    if (!OwnedByUs(pid) || IsZombie(pid))
        return 0;
    const std::string link = std::string(PROC_FOLDER) + "/" + std::to_string(pid) + "/exe";
    char target[1024];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return 0;
    std::string path(target, static_cast<size_t>(length));
    const size_t markLength = sizeof DELETED_MARK - 1;
    if (path.size() > markLength &&
        path.compare(path.size() - markLength, markLength, DELETED_MARK) == 0)
        path.resize(path.size() - markLength);
    const size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    return 1;
}

int AskProcessToClose(int pid) {
    return Signal(pid, SIGTERM);
}

int KillProcess(int pid) {
    return Signal(pid, SIGKILL);
}

#else

namespace {

// The longest path Windows gives a process's image, in characters.
constexpr DWORD MAX_IMAGE_PATH = 32768;

// A running process of the current user in this session, opened with access;
// empty for any other process, one that cannot be opened, or one that has
// ended while something still holds it.
CWinHandle OpenOwnProcess(int pid, DWORD access) {
    if (pid <= 0)
        return {};
    CWinHandle process(OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                   static_cast<DWORD>(pid)));
    if (!process || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT ||
        !IsCurrentUsersProcess(process.get()))
        return {};
    return process;
}

DWORD CurrentSession() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return session;
}

// The Tool Help snapshot of every process, kept to those of this session.
int ListSystemProcessIds(std::vector<int>& ids, size_t max) {
    const CWinHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!IsValid(snapshot))
        return 0;
    const DWORD session = CurrentSession();
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more && ids.size() < max;
         more = Process32NextW(snapshot.get(), &entry)) {
        DWORD processSession = 0;
        if (entry.th32ProcessID != 0 &&
            ProcessIdToSessionId(entry.th32ProcessID, &processSession) && processSession == session)
            ids.push_back(static_cast<int>(entry.th32ProcessID));
    }
    return 1;
}

struct CCloseRequest {
    DWORD pid;
    int posted;
};

// Posts WM_CLOSE to a window of the process: a visible top-level window that
// no other window owns, as the user's click on its close button would.
BOOL CALLBACK PostCloseTo(HWND window, LPARAM data) {
    CCloseRequest& request = *reinterpret_cast<CCloseRequest*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == request.pid && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
        PostMessageW(window, WM_CLOSE, 0, 0))
        ++request.posted;
    return TRUE;
}

} // namespace

int ProcessImageName(int pid, std::string& name) {
    const CWinHandle process = OpenOwnProcess(pid, 0);
    if (!process)
        return 0;
    std::wstring path(MAX_IMAGE_PATH, L'\0');
    DWORD length = MAX_IMAGE_PATH;
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length))
        return 0;
    path.resize(length);
    name = ToUtf8(path.substr(path.find_last_of(L"\\/") + 1));
    return name.empty() ? 0 : 1;
}

int AskProcessToClose(int pid) {
    if (!OpenOwnProcess(pid, 0))
        return 0;
    CCloseRequest request{static_cast<DWORD>(pid), 0};
    EnumWindows(PostCloseTo, reinterpret_cast<LPARAM>(&request));
    return request.posted > 0 ? 1 : 0;
}

int KillProcess(int pid) {
    const CWinHandle process = OpenOwnProcess(pid, PROCESS_TERMINATE);
    return process && TerminateProcess(process.get(), KILLED_EXIT_CODE) ? 1 : 0;
}

#endif

int ListProcessIds(std::vector<int>& ids, size_t max) {
    ids.clear();
    if (Lister())
        return Lister()(ids, max);
    return ListSystemProcessIds(ids, max);
}

int CurrentProcessId() {
#ifdef _WIN32
    return static_cast<int>(GetCurrentProcessId());
#else
    return static_cast<int>(getpid());
#endif
}

void SleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
