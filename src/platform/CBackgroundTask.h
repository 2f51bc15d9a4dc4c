#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <thread>

// Work that runs off the window's thread, one piece at a time. The work
// returns what to do with its result, which then runs on the receiver's
// thread. Destroying the task waits for work under way, never for what
// follows it: work that must end is made to end, not abandoned.
class CBackgroundTask {
public:
    using Continuation = std::function<void()>;
    using Work = std::function<Continuation()>;

    explicit CBackgroundTask(QObject* receiver) : m_receiver(receiver) {}
    ~CBackgroundTask();
    CBackgroundTask(const CBackgroundTask&) = delete;
    CBackgroundTask& operator=(const CBackgroundTask&) = delete;

    // False, and nothing started, while earlier work has not come back.
    bool Start(Work work);
    bool Running() const { return m_running; }

private:
    QPointer<QObject> m_receiver;
    std::thread m_thread;
    bool m_running = false;
};
