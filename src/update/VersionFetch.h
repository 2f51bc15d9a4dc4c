#pragma once

#include <QNetworkProxy>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// One plain-HTTP GET on Qt's network API, bounded in time and memory.
struct CFetchRequest {
    std::string host;
    int port = 80;
    std::string path;
    std::string userAgent;
    // The body kept stops at this, and more of it ends the exchange; 0 for no limit.
    size_t maxBody = 0;
    // A response whose status line and headers pass this is given up; 0 for no limit.
    size_t maxHeader = 0;
    // The whole exchange, redirects and look-ups included, ends by then; 0 for no limit.
    int timeoutMs = 0;
    // Proxies and caches must fetch a fresh copy.
    bool noCache = false;
};

enum FetchOutcome {
    // A response arrived, whatever its status; the body is what was kept of it.
    FETCH_DONE,
    // No connection, it broke, not HTTP, or a redirect that plain HTTP cannot follow.
    FETCH_FAILED,
    // The deadline came first.
    FETCH_TIMED_OUT,
    // The status line and headers passed maxHeader.
    FETCH_HEADER_TOO_LONG,
    // Redirects without end, or a response that Qt ended without a final status.
    FETCH_BAD_RESPONSE,
};

// Redirects followed at most, to any plain-HTTP address, as the system's HTTP clients do.
constexpr int FETCH_MAX_REDIRECTS = 10;

// Runs the GET with a QNetworkAccessManager of its own on the thread that
// starts it, which must run an event loop; nothing blocks that thread. done
// runs later on the same thread, never from within Start, with the outcome and
// what was kept of the body: possibly cut or empty, and empty when the
// deadline came first, however far the exchange had got (even a name look-up
// that hangs). Destroying the object aborts a request under way at once, and
// done is not called. Neither the window nor the program's exit waits for the
// connection; a look-up of a host name that the system's resolver still runs
// is the one thing that Qt lets finish as the application object goes.
class CVersionFetch {
public:
    using Done = std::function<void(FetchOutcome outcome, const std::string& body)>;

    CVersionFetch();
    ~CVersionFetch();
    CVersionFetch(const CVersionFetch&) = delete;
    CVersionFetch& operator=(const CVersionFetch&) = delete;

    // Starts request, abandoning any earlier one (whose done is then not called).
    void Start(const CFetchRequest& request, Done done);

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_impl;
};

// The HTTP proxy that http_proxy names for host, unless no_proxy exempts it;
// QNetworkProxy::NoProxy for none, and for a proxy that is not HTTP. Only the
// lower-case names are read, as curl does. Reads the environment: call it on
// the thread that may change it.
QNetworkProxy HttpProxyFor(const std::string& host);
