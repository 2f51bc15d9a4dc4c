#include "Processes.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#ifndef _WIN32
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

#endif

int ListProcessIds(std::vector<int>& ids, size_t max) {
    ids.clear();
    if (Lister())
        return Lister()(ids, max);
    return ListSystemProcessIds(ids, max);
}

void SleepMilliseconds(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
