#include "StandIn.h"

#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

CStandIn::CStandIn(const std::string& folder, const std::string& name, bool ignoreTerm) {
    const std::string path = folder + "/" + name;
    fs::copy_file("/bin/sleep", path, fs::copy_options::overwrite_existing);
    fs::permissions(path, fs::perms::owner_all);
    m_pid = fork();
    if (m_pid == 0) {
        // An ignored signal stays ignored across exec.
        if (ignoreTerm)
            signal(SIGTERM, SIG_IGN);
        execl(path.c_str(), name.c_str(), "120", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Running once the executable is the copy, no longer this test.
    WaitUntil([&] {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(m_pid) + "/exe", ec).filename() == name;
    });
}

CStandIn::~CStandIn() {
    if (m_pid > 0 && !Reap(false)) {
        kill(m_pid, SIGKILL);
        Reap(true);
    }
}

bool CStandIn::Reap(bool block) {
    if (!m_reaped && m_pid > 0 && waitpid(m_pid, &m_status, block ? 0 : WNOHANG) == m_pid)
        m_reaped = true;
    return m_reaped;
}

bool CStandIn::Running() {
    return !Reap(false);
}

int CStandIn::EndSignal() {
    WaitUntil([&] { return Reap(false); });
    return m_reaped && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

void MakeProfileLock(const std::string& profileFolder, pid_t pid) {
    const fs::path link = fs::path(profileFolder) / "lock";
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink("127.0.0.1:+" + std::to_string(pid), link);
}
