#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Waits until done() holds, checking every interval; false when it still
// does not after timeout.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20),
               std::chrono::milliseconds interval = std::chrono::milliseconds(5));

// A process the test starts itself and ends by its id, under a browser's name
// so that it looks like Firefox to the program: a copy of sleep, or on
// Windows of veltrane_stand_in.exe, a window that closes on WM_CLOSE.
class CStandIn {
public:
    // How it ended.
    enum Ending {
        RUNNING,
        CLOSED, // asked to close: SIGTERM, or WM_CLOSE to its window
        KILLED, // ended by force: SIGKILL, or TerminateProcess with exit code 0
        OTHER,
    };

    // What it does when asked to close.
    enum Manner {
        CLOSES,
        IGNORES_CLOSE,
#ifdef _WIN32
        SHOWS_NO_WINDOW, // its window is never shown, so nobody can close it
#endif
    };

    // Starts folder/name, behaving in that manner.
    CStandIn(const std::string& folder, const std::string& name, Manner manner = CLOSES);
    ~CStandIn();
    CStandIn(const CStandIn&) = delete;
    CStandIn& operator=(const CStandIn&) = delete;

    int Pid() const {
        return m_pid;
    }
    bool Running();
    // How it ended, once it has (waits up to a bound); RUNNING otherwise.
    Ending HowItEnded();
    // Ends it by force and waits for that, as a crash would; its id then names
    // no running process.
    void End();

private:
    bool Reap(bool block);
    int m_pid = -1;
#ifdef _WIN32
    void* m_process = nullptr; // the process's handle, which keeps its id from reuse
#else
    bool m_reaped = false;
    int m_status = 0;
#endif
};

// The name a stand-in takes to be taken for Firefox.
#ifdef _WIN32
constexpr char FIREFOX_STAND_IN[] = "firefox.exe";
#else
constexpr char FIREFOX_STAND_IN[] = "firefox-esr";
#endif

// While it lives, the program under test sees only these processes when it
// lists the system's: where a lock names no process (Windows without the
// Restart Manager, as under Wine), only the test's own stand-ins are asked to
// close, never a Firefox of the person running the tests.
class CListedProcesses {
public:
    explicit CListedProcesses(std::vector<int> pids);
    ~CListedProcesses();
    CListedProcesses(const CListedProcesses&) = delete;
    CListedProcesses& operator=(const CListedProcesses&) = delete;
};

// The lock Firefox keeps in a profile folder while it runs, as pid's: the
// lock link naming it, or on Windows parent.lock held open by it alone.
void MakeProfileLock(const std::string& profileFolder, int pid);
