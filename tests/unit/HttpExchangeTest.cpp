#include "platform/HttpExchange.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1, started by the test, that answers every connection
// with a script on a thread of its own, as long as it lives.
class CHostileServer {
public:
    // Returns when the script is done with the connection or the server stops.
    using Script = std::function<void(CHostileServer& server, int socket, int connection)>;

    explicit CHostileServer(Script script) : m_script(std::move(script)) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 8);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CHostileServer() {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }
    int Port() const { return m_port; }
    bool Stopping() const { return m_stop; }
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Sends all of text; false once the client has gone or the server stops.
    bool Send(int socket, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size() && !m_stop) {
            pollfd entry{socket, POLLOUT, 0};
            if (poll(&entry, 1, 50) <= 0)
                continue;
            const ssize_t count =
                send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += static_cast<size_t>(count);
        }
        return !m_stop;
    }
    // Waits until the client closes or the server stops.
    void WaitForClose(int socket) {
        char byte;
        while (!m_stop) {
            pollfd entry{socket, POLLIN, 0};
            if (poll(&entry, 1, 50) > 0 && recv(socket, &byte, 1, 0) <= 0)
                return;
        }
    }

private:
    void Run() {
        for (int connection = 0; !m_stop;) {
            pollfd entry{m_listener, POLLIN, 0};
            if (poll(&entry, 1, 50) <= 0)
                continue;
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            ReadRequest(client);
            m_script(*this, client, connection++);
            close(client);
        }
    }
    void ReadRequest(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd entry{client, POLLIN, 0};
            if (poll(&entry, 1, 50) <= 0)
                continue;
            const ssize_t count = recv(client, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            request.append(buffer, static_cast<size_t>(count));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }

    Script m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

CHostileServer::Script Answer(std::string response) {
    return [response](CHostileServer& server, int socket, int) { server.Send(socket, response); };
}

// The first connection is sent elsewhere, the second answered.
CHostileServer::Script RedirectOnce(std::string location, std::string response) {
    return [location, response](CHostileServer& server, int socket, int connection) {
        server.Send(socket, connection == 0 ? "HTTP/1.1 302 Found\r\nLocation: " + location +
                                                  "\r\nContent-Length: 0\r\n\r\n"
                                            : response);
    };
}

// One byte every 100 ms, for ever: each byte would restart a time-out per read.
void Trickle(CHostileServer& server, int socket, int) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
    for (size_t i = 0; server.Send(socket, std::string(1, i < head.size() ? head[i] : 'x')); ++i)
        std::this_thread::sleep_for(100ms);
}

// Header lines as fast as the client takes them, for ever.
void EndlessHeaders(CHostileServer& server, int socket, int) {
    if (!server.Send(socket, "HTTP/1.1 200 OK\r\n"))
        return;
    const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
    while (server.Send(socket, line)) {
    }
}

// One header line that never ends.
void EndlessLine(CHostileServer& server, int socket, int) {
    if (!server.Send(socket, "HTTP/1.1 200 OK\r\nX-Filler: "))
        return;
    while (server.Send(socket, std::string(4096, 'a'))) {
    }
}

// A body without a length, as fast as the client takes it, for ever.
void EndlessBody(CHostileServer& server, int socket, int) {
    if (!server.Send(socket, "HTTP/1.1 200 OK\r\n\r\n"))
        return;
    while (server.Send(socket, std::string(4096, 'x'))) {
    }
}

void Silent(CHostileServer& server, int socket, int) {
    server.WaitForClose(socket);
}

std::string Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct CResult {
    HttpOutcome outcome;
    std::string body;
    long long ms;
};

CResult Get(int port, int timeoutMs, size_t maxHeader = 32768, size_t maxBody = 200000,
            const std::string& proxy = std::string()) {
    CHttpRequest request;
    request.host = proxy.empty() ? "127.0.0.1" : "www.orvexa.example";
    request.port = port;
    request.path = "/product_versions.xml";
    request.userAgent = "Veltrane Verion Checker";
    request.maxHeader = maxHeader;
    request.maxBody = maxBody;
    request.noCache = true;
    request.proxy = proxy;
    const auto start = HttpClock::now();
    CResult result;
    result.outcome = RunHttpGet(request, start + std::chrono::milliseconds(timeoutMs), result.body);
    result.ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(HttpClock::now() - start).count();
    return result;
}

const std::string VERSION_FILE = "<Veltrane><version>1.1</version></Veltrane>";

TEST(HttpExchangeTest, ServersThatAnswer) {
    const struct {
        const char* name;
        CHostileServer::Script script;
        HttpOutcome outcome;
        std::string body;
    } cases[] = {
        {"length", Answer(Ok(VERSION_FILE)), HTTP_DONE, VERSION_FILE},
        {"to the end of the stream", Answer("HTTP/1.0 200 OK\r\n\r\n" + VERSION_FILE), HTTP_DONE,
         VERSION_FILE},
        {"chunks",
         Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;x=y\r\nhello\r\n"
                "6\r\n world\r\n0\r\n\r\n"),
         HTTP_DONE, "hello world"},
        {"interim response first", Answer("HTTP/1.1 100 Continue\r\n\r\n" + Ok(VERSION_FILE)),
         HTTP_DONE, VERSION_FILE},
        {"an error page", Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"),
         HTTP_DONE, "gone"},
        {"redirect by path", RedirectOnce("/moved.xml", Ok(VERSION_FILE)), HTTP_DONE, VERSION_FILE},
        {"redirect to https", RedirectOnce("https://secure.example/", Ok(VERSION_FILE)),
         HTTP_FAILED, ""},
        {"redirects without end",
         Answer("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n"),
         HTTP_BAD_RESPONSE, ""},
        {"not HTTP", Answer("SSH-2.0-OpenSSH_9.2\r\n\r\n"), HTTP_BAD_RESPONSE, ""},
        {"a broken chunk", Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"),
         HTTP_BAD_RESPONSE, ""},
        {"closed inside the headers", Answer("HTTP/1.1 200 OK\r\nContent-Le"), HTTP_FAILED, ""},
        {"closed inside the body", Answer("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"),
         HTTP_FAILED, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHostileServer server(c.script);
        const CResult result = Get(server.Port(), 10000);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.body, c.body);
        EXPECT_LT(result.ms, 5000);
    }
}

TEST(HttpExchangeTest, RequestAsTheServerSeesIt) {
    CHostileServer direct(Answer(Ok(VERSION_FILE)));
    EXPECT_EQ(Get(direct.Port(), 5000).outcome, HTTP_DONE);
    const std::string request = direct.Requests().at(0);
    EXPECT_EQ(request, "GET /product_versions.xml HTTP/1.1\r\nHost: 127.0.0.1:" +
                           std::to_string(direct.Port()) +
                           "\r\nUser-Agent: Veltrane Verion Checker\r\nCache-Control: "
                           "no-cache\r\nPragma: no-cache\r\nConnection: close\r\n\r\n");

    // Through a proxy the host is never looked up here: the proxy gets the whole address.
    CHostileServer proxy(Answer(Ok(VERSION_FILE)));
    const CResult result =
        Get(80, 5000, 32768, 200000, "127.0.0.1:" + std::to_string(proxy.Port()));
    EXPECT_EQ(result.outcome, HTTP_DONE);
    EXPECT_EQ(result.body, VERSION_FILE);
    const std::string seen = proxy.Requests().at(0);
    EXPECT_EQ(seen.rfind("GET http://www.orvexa.example/product_versions.xml HTTP/1.1\r\nHost: "
                         "www.orvexa.example\r\n",
                         0),
              0u)
        << seen;
}

TEST(HttpExchangeTest, HostileServersAreBoundedInTimeAndMemory) {
    const struct {
        const char* name;
        CHostileServer::Script script;
        int timeoutMs;
        HttpOutcome outcome;
        size_t maxBodyKept;
        long long atLeastMs;
        long long atMostMs;
    } cases[] = {
        // One deadline for the whole exchange, however the bytes come.
        {"trickle", Trickle, 1500, HTTP_TIMED_OUT, 1000000, 1400, 3500},
        {"silent", Silent, 700, HTTP_TIMED_OUT, 0, 600, 3000},
        // Headers are capped like the body, long before the deadline.
        {"endless headers", EndlessHeaders, 30000, HTTP_HEADER_TOO_LONG, 0, 0, 5000},
        {"endless header line", EndlessLine, 30000, HTTP_HEADER_TOO_LONG, 0, 0, 5000},
        {"endless body", EndlessBody, 30000, HTTP_DONE, 200000, 0, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHostileServer server(c.script);
        const CResult result = Get(server.Port(), c.timeoutMs);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_LE(result.body.size(), c.maxBodyKept);
        EXPECT_GE(result.ms, c.atLeastMs);
        EXPECT_LE(result.ms, c.atMostMs);
    }
}

TEST(HttpExchangeTest, RefusedConnectionFailsAtOnce) {
    int port = 0;
    {
        CHostileServer gone(Silent);
        port = gone.Port();
    }
    const CResult result = Get(port, 10000);
    EXPECT_EQ(result.outcome, HTTP_FAILED);
    EXPECT_LT(result.ms, 2000);
}

TEST(HttpExchangeTest, ProxyFromTheEnvironment) {
    const struct {
        const char* proxy;
        const char* noProxy;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, ""},
        {"", nullptr, ""},
        {"http://proxy.example:3128/", nullptr, "proxy.example:3128"},
        {"proxy.example:3128", nullptr, "proxy.example:3128"},
        {"http://user:secret@proxy.example:3128", nullptr, "proxy.example:3128"},
        {"http://proxy.example", nullptr, "proxy.example:80"},
        {"http://[::1]:8080", nullptr, "[::1]:8080"},
        {"socks5://proxy.example:1080", nullptr, ""},
        {"http://proxy.example:3128", "localhost, .orvexa.example", ""},
        {"http://proxy.example:3128", "WWW.ORVEXA.EXAMPLE", ""},
        {"http://proxy.example:3128", "*", ""},
        {"http://proxy.example:3128", "xorvexa.example,other.example", "proxy.example:3128"},
    };
    for (const auto& c : cases) {
        c.proxy ? setenv("http_proxy", c.proxy, 1) : unsetenv("http_proxy");
        c.noProxy ? setenv("no_proxy", c.noProxy, 1) : unsetenv("no_proxy");
        EXPECT_EQ(HttpProxyFor("www.orvexa.example"), c.expected)
            << (c.proxy ? c.proxy : "(none)") << " / " << (c.noProxy ? c.noProxy : "(none)");
    }
    unsetenv("http_proxy");
    unsetenv("no_proxy");
}

} // namespace
