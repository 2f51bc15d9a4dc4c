#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct CHttpRequest {
    std::string host;
    int port = 80;
    std::string path;
    std::string userAgent;
    size_t maxBody = 0;   // reading stops before the body would pass this
    int timeoutMs = 0;    // a transfer silent for this long is given up
    bool noCache = false; // proxies and caches must fetch a fresh copy
};

// One plain-HTTP GET that never blocks: done runs later on the thread that
// started it (which must run an event loop) with the body read, empty when
// nothing arrived. The status code is not looked at. Destroying the object
// abandons a request under way, and done is not called.
class CHttpGet {
public:
    using Done = std::function<void(const std::string& body)>;

    CHttpGet();
    ~CHttpGet();
    CHttpGet(const CHttpGet&) = delete;
    CHttpGet& operator=(const CHttpGet&) = delete;

    void Start(const CHttpRequest& request, Done done);

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_impl;
};

} // namespace platform
