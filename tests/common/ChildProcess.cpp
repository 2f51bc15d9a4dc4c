/*
 * Forks helper processes for tests that need a real process to look at or end. The constructor
 * blocks until the child reports over a pipe that before() is done, or is gone. A positive m_pid
 * means a child not yet reaped; the methods that reap it set m_pid to -1.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

CChild::CChild(const std::function<void()>& before, const std::function<void()>& after) {
    int ready[2];
    if (pipe(ready) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        if (before)
            before();
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1)
            _exit(0);
        close(ready[1]);
        if (after)
            after();
        for (;;)
            pause();
    }
    // With the parent's write end open, read() would wait forever if the child died in before().
    close(ready[1]);
    char byte = 0;
    if (m_pid > 0 && read(ready[0], &byte, 1) != 1)
        Kill();
    close(ready[0]);
}

bool CChild::Running() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == 0)
        return true;
    // The child is reaped and its id may be reused. A later EndedBySignal gives false.
    m_pid = -1;
    return false;
}

void CChild::Kill() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

bool CChild::EndedBySignal(int signal) {
    if (m_pid <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

void LockWholeFile(const std::string& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0666);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // l_start and l_len stay 0, which covers the file however it grows. Closing fd would drop the
    // lock.
    fcntl(fd, F_SETLK, &lock);
}
