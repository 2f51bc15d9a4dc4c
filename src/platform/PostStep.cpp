#include "PostStep.h"

#include <QMetaObject>
#include <QObject>

#include <mutex>

namespace platform {

namespace {

// Held while a step is posted, and taken by the step before it reads
// anything the posting thread wrote, the step itself included.
std::mutex g_postMutex;

} // namespace

void PostStep(QObject* receiver, std::function<void()> step) {
    std::lock_guard<std::mutex> lock(g_postMutex);
    QMetaObject::invokeMethod(
        receiver,
        [step = std::move(step)] {
            { std::lock_guard<std::mutex> posted(g_postMutex); }
            step();
        },
        Qt::QueuedConnection);
}

} // namespace platform
