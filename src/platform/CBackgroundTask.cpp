#include "CBackgroundTask.h"

#include "platform/PostStep.h"

CBackgroundTask::~CBackgroundTask() {
    if (m_thread.joinable())
        m_thread.join();
}

bool CBackgroundTask::Start(Work work) {
    if (m_running || !m_receiver)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_running = true;
    QObject* receiver = m_receiver;
    m_thread = std::thread([this, receiver, work = std::move(work)] {
        Continuation then = work();
        // Queued, so it runs once the receiver's thread is back in its loop.
        platform::PostStep(receiver, [this, then = std::move(then)] {
            m_running = false;
            if (then)
                then();
        });
    });
    return true;
}
