#pragma once

#include "HttpExchange.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// One plain-HTTP GET that never blocks the thread that starts it, which must
// run an event loop: the exchange runs on a thread of its own that nothing
// waits for, not even the program's exit. done runs later on the starting
// thread with the body read, empty when nothing arrived or when the request's
// time-out passed first, however far the exchange had got (even a name
// look-up that hangs). Destroying the object abandons a request under way,
// and done is not called.
class CHttpGet {
public:
    using Done = std::function<void(const std::string& body)>;

    CHttpGet();
    ~CHttpGet();
    CHttpGet(const CHttpGet&) = delete;
    CHttpGet& operator=(const CHttpGet&) = delete;

    // Starts request, abandoning any earlier one.
    void Start(const CHttpRequest& request, Done done);

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_impl;
};

} // namespace platform
