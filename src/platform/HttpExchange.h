#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

struct CHttpRequest {
    std::string host;
    int port = 80;
    std::string path;
    std::string userAgent;
    size_t maxBody = 0;   // reading stops before the body would pass this; 0 for no limit
    size_t maxHeader = 0; // a response whose headers pass this is given up; 0 for no limit
    int timeoutMs = 0;    // the whole exchange ends by then; 0 for no limit
    bool noCache = false; // proxies and caches must fetch a fresh copy
    std::string proxy;    // "host:port" of an HTTP proxy to go through; empty for none
};

enum HttpOutcome {
    HTTP_DONE,            // a response arrived; the body is what was kept of it
    HTTP_FAILED,          // no connection, or it broke
    HTTP_TIMED_OUT,       // the deadline came first
    HTTP_HEADER_TOO_LONG, // the headers passed maxHeader
    HTTP_BAD_RESPONSE,    // not HTTP, a broken chunk, or redirects without end
};

// Redirects followed at most, as the system's HTTP clients do.
constexpr int HTTP_MAX_REDIRECTS = 10;

using HttpClock = std::chrono::steady_clock;

// Runs one plain-HTTP GET, following redirects to other plain-HTTP addresses.
// It blocks, and every wait in it ends by deadline except the look-up of the
// host name, which the system gives no bound: run it off the window's thread
// and never wait for it. body gets what was kept of the body, possibly cut or
// empty, whatever the outcome; the status code is not looked at.
HttpOutcome RunHttpGet(const CHttpRequest& request, HttpClock::time_point deadline,
                       std::string& body);

// The proxy that http_proxy names for host, unless no_proxy exempts it, as
// "host:port"; empty for none. Reads the environment: call it on the thread
// that may change it.
std::string HttpProxyFor(const std::string& host);

} // namespace platform
