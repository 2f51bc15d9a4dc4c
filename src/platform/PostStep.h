#pragma once

#include <functional>

class QObject;

namespace platform {

// Runs step later on the thread of receiver, which must run an event loop;
// nothing runs when receiver is gone by then. May be called from any thread.
// What the calling thread did before the call happens before step, through a
// lock that ThreadSanitizer sees as well as the event queue does: Qt's own
// locks are invisible to it, as Qt is not built with it.
void PostStep(QObject* receiver, std::function<void()> step);

} // namespace platform
