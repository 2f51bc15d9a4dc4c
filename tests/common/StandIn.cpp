/*
 * Starts a copied executable as a child process, waits for it to be up, and later works out from
 * its exit status how it ended. Both platform branches have the same shape: Reap asks the system
 * whether the process is gone, and Running, End and HowItEnded build on its answer. WaitUntil
 * supplies the polling with a deadline. The Windows branch keeps a process handle, the other the
 * status that waitpid collected. MakeProfileLock takes a process id, so the process must be
 * started first.
 */
#include "StandIn.h"

#include "TestFiles.h"

#include "platform/Processes.h"

#include <filesystem>
#include <thread>

#ifdef _WIN32
#include "StandInProgram.h"
#include "platform/RunCommand.h"
#include "platform/WideText.h"

#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition comes before the deadline, so it is checked at least once even with a zero
    // timeout, and once more after the last sleep.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

CListedProcesses::CListedProcesses(std::vector<int> pids) {
    // The ids are moved into the lister itself, so it does not depend on the caller's vector.
    platform::SetProcessLister([pids = std::move(pids)](std::vector<int>& ids, size_t) {
        ids = pids;
        return 1;
    });
}

CListedProcesses::~CListedProcesses() {
    platform::SetProcessLister(nullptr);
}

#ifdef _WIN32

namespace {

// veltrane_stand_in.exe lies beside the test programs.
fs::path StandInProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated name returns the full buffer size, so only a smaller length is a whole path;
        // otherwise the buffer doubles, 260 to 520 and so on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return fs::path(path).parent_path() / STAND_IN_PROGRAM_NAME;
}

} // namespace

CStandIn::CStandIn(const std::string& folder, const std::string& name, Manner manner) {
    const std::string path = folder + SEPARATOR + name;
    fs::copy_file(StandInProgram(), U8(path), fs::copy_options::overwrite_existing);
    const char* command = manner == IGNORES_CLOSE     ? STAND_IN_IGNORE_CLOSE
                          : manner == SHOWS_NO_WINDOW ? STAND_IN_HIDDEN
                                                      : STAND_IN_CLOSE;
    // CreateProcessW may write into its command line, hence a buffer of its own rather than a
    // literal.
    std::wstring line = platform::ToUtf16(platform::WindowsCommandLine({path, command}));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return;
    CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_pid = static_cast<int>(process.dwProcessId);
    // Running once its window is up and it waits for messages.
    WaitForInputIdle(m_process, 20000);
}

CStandIn::~CStandIn() {
    if (!m_process)
        return;
    if (Running())
        End();
    CloseHandle(m_process);
}

bool CStandIn::Reap(bool block) {
    // An ended process leaves its handle signalled, so this can be asked again and again with the
    // same answer.
    return m_process && WaitForSingleObject(m_process, block ? 20000 : 0) == WAIT_OBJECT_0;
}

void CStandIn::End() {
    if (m_process && TerminateProcess(m_process, STAND_IN_ENDED_BY_TEST))
        Reap(true);
}

void MakeProfileLock(const std::string& profileFolder, int pid) {
    // Opened here without sharing, then handed over: the process holds it
    // until it ends, and Windows lets it go then, as it does Firefox's.
    const HANDLE file = CreateFileW(
        platform::ToUtf16(profileFolder + SEPARATOR + "parent.lock").c_str(),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const HANDLE owner = OpenProcess(PROCESS_DUP_HANDLE, FALSE, static_cast<DWORD>(pid));
    if (!owner) {
        CloseHandle(file);
        return;
    }
    // Closes this process's handle, whether the copy is made or not.
    HANDLE held = nullptr;
    DuplicateHandle(GetCurrentProcess(), file, owner, &held, 0, FALSE,
                    DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE);
    CloseHandle(owner);
}

CStandIn::Ending CStandIn::HowItEnded() {
    WaitUntil([&] { return Reap(false); });
    DWORD code = 0;
    // GetExitCodeProcess also succeeds for a running process, so the end is confirmed first.
    if (!Reap(false) || !GetExitCodeProcess(m_process, &code))
        return RUNNING;
    if (code == STAND_IN_CLOSED)
        return CLOSED;
    return code == platform::KILLED_EXIT_CODE ? KILLED : OTHER;
}

#else

CStandIn::CStandIn(const std::string& folder, const std::string& name, Manner manner) {
    const std::string path = folder + "/" + name;
    fs::copy_file("/bin/sleep", path, fs::copy_options::overwrite_existing);
    fs::permissions(path, fs::perms::owner_all);
    m_pid = fork();
    if (m_pid == 0) {
        // An ignored signal stays ignored across exec.
        if (manner == IGNORES_CLOSE)
            signal(SIGTERM, SIG_IGN);
        // The sleep of 120 seconds bounds the child's life should the test never end it.
        execl(path.c_str(), name.c_str(), "120", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Running once the executable is the copy, no longer this test.
    WaitUntil([&] {
        std::error_code ec;
        // Before exec the link still names the test's executable; a failed read gives an empty
        // path, which matches no name and keeps the wait going.
        return fs::read_symlink("/proc/" + std::to_string(m_pid) + "/exe", ec).filename() == name;
    });
}

CStandIn::~CStandIn() {
    if (m_pid > 0 && !Reap(false))
        End();
}

bool CStandIn::Reap(bool block) {
    // waitpid hands out the status once, and the id may be reused afterwards. m_reaped remembers
    // the end, so the id is neither waited for nor killed again.
    if (!m_reaped && m_pid > 0 && waitpid(m_pid, &m_status, block ? 0 : WNOHANG) == m_pid)
        m_reaped = true;
    return m_reaped;
}

void CStandIn::End() {
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        Reap(true);
    }
}

CStandIn::Ending CStandIn::HowItEnded() {
    WaitUntil([&] { return Reap(false); });
    if (!m_reaped)
        return RUNNING;
    // A sleep that runs out exits normally, without a signal, and so counts as OTHER.
    if (!WIFSIGNALED(m_status))
        return OTHER;
    const int signal = WTERMSIG(m_status);
    return signal == SIGTERM ? CLOSED : signal == SIGKILL ? KILLED : OTHER;
}

void MakeProfileLock(const std::string& profileFolder, int pid) {
    const fs::path link = fs::path(profileFolder) / "lock";
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink("127.0.0.1:+" + std::to_string(pid), link);
}

#endif

bool CStandIn::Running() {
    return !Reap(false);
}
