#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <sys/types.h>

// Waits until done() holds, checking every interval; false when it still
// does not after timeout.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20),
               std::chrono::milliseconds interval = std::chrono::milliseconds(5));

// A process the test starts itself and ends by its id: a copy of sleep under
// a browser's name, so that it looks like Firefox to the program.
class CStandIn {
public:
    // Starts folder/name; with ignoreTerm it ignores the request to close.
    CStandIn(const std::string& folder, const std::string& name, bool ignoreTerm = false);
    ~CStandIn();
    CStandIn(const CStandIn&) = delete;
    CStandIn& operator=(const CStandIn&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running();
    // The signal that ended it, once it has ended (waits up to a bound); 0 otherwise.
    int EndSignal();

private:
    bool Reap(bool block);
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
};

// The lock Firefox makes in a profile folder while it runs, naming pid.
void MakeProfileLock(const std::string& profileFolder, pid_t pid);
