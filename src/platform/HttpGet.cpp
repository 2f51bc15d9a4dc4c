#include "HttpGet.h"

#include "PostStep.h"

#include <QObject>
#include <QTimer>

#include <mutex>
#include <thread>

namespace platform {

namespace {

// What one exchange's thread shares with the object that started it. The
// receiver is cleared, under the lock, when that object abandons the exchange.
struct CShared {
    std::mutex mutex;
    QObject* receiver = nullptr;
};

} // namespace

struct CHttpGet::CImpl {
    QObject receiver; // lives on the starting thread; results come through it
    QTimer deadline;
    std::shared_ptr<CShared> shared;
    Done done;

    void Abandon() {
        if (shared) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->receiver = nullptr;
        }
        shared.reset();
        deadline.stop();
        done = nullptr;
    }
    void Finish(const std::string& body) {
        const Done callback = std::move(done);
        Abandon();
        if (callback)
            callback(body);
    }
};

CHttpGet::CHttpGet() : m_impl(std::make_unique<CImpl>()) {
    m_impl->deadline.setSingleShot(true);
    CImpl* impl = m_impl.get();
    QObject::connect(&impl->deadline, &QTimer::timeout, &impl->receiver,
                     [impl] { impl->Finish(std::string()); });
}

CHttpGet::~CHttpGet() {
    m_impl->Abandon();
}

void CHttpGet::Start(const CHttpRequest& request, Done done) {
    m_impl->Abandon();
    auto shared = std::make_shared<CShared>();
    shared->receiver = &m_impl->receiver;
    m_impl->shared = shared;
    m_impl->done = std::move(done);

    // 1. The deadline, kept here as well: the exchange's thread cannot bound a name look-up.
    HttpClock::time_point deadline = HttpClock::time_point::max();
    if (request.timeoutMs > 0) {
        deadline = HttpClock::now() + std::chrono::milliseconds(request.timeoutMs);
        m_impl->deadline.start(request.timeoutMs);
    }
    // 2. The proxy, read here: the environment belongs to this thread.
    CHttpRequest sent = request;
    sent.proxy = HttpProxyFor(request.host);
    // 3. The exchange, on a thread that nothing waits for.
    CImpl* impl = m_impl.get();
    std::thread([shared, sent, deadline, impl] {
        std::string body;
        RunHttpGet(sent, deadline, body);
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->receiver)
            return;
        // Runs only while the receiver, and so impl, lives.
        PostStep(shared->receiver, [shared, impl, body] {
            if (impl->shared == shared)
                impl->Finish(body);
        });
    }).detach();
}

} // namespace platform
