#pragma once

#include <functional>
#include <string>

// A child process of the test's own (a fork of it) that runs before(), then
// after() once its parent goes on, then waits until it is ended: by the
// program under test, or by Kill. POSIX only.
class CChild {
public:
    explicit CChild(const std::function<void()>& before = {},
                    const std::function<void()>& after = {});
    ~CChild() { Kill(); }
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;

    // -1 when it could not be started.
    int Pid() const { return m_pid; }
    // Whether it has not ended yet; never waits.
    bool Running();
    // Ends it by force, if it runs, and waits for it.
    void Kill();
    // Waits up to a bound for it to end; true when it ended by signal.
    bool EndedBySignal(int signal);

private:
    int m_pid = -1;
};

// Takes a write lock on all of file, as Firefox takes on its profile's
// ".parentlock"; for a CChild's before(). The lock lasts while the process does.
void LockWholeFile(const std::string& file);
