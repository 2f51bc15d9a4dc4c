#include "update/VersionFetch.h"
#include "update/VersionCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1, started by the test, that answers every connection
// with a script on a thread of its own, as long as it lives. Its loops end
// when the client goes or the server stops; each wait is 50 ms at most.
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
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Bytes sent so far: more than the client took only by what the sockets' buffers hold.
    size_t Sent() const { return m_sent; }
    // Connections whose client closed while a script waited for it to.
    int ClosedByClient() const { return m_closedByClient; }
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
            m_sent += static_cast<size_t>(count);
        }
        return !m_stop;
    }
    // Waits until the client closes or the server stops.
    void WaitForClose(int socket) {
        char byte;
        while (!m_stop) {
            pollfd entry{socket, POLLIN, 0};
            if (poll(&entry, 1, 50) > 0 && recv(socket, &byte, 1, 0) <= 0) {
                ++m_closedByClient;
                return;
            }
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
    std::atomic<int> m_closedByClient{0};
    std::atomic<size_t> m_sent{0};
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

const std::string VERSION_FILE = "<Veltrane><version>1.1</version></Veltrane>";

// count header lines of a kilobyte each.
std::string FillerHeaders(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'a') + "\r\n";
    return lines;
}

// The most memory the process has held so far, in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct CResult {
    bool answered = false; // done was called
    FetchOutcome outcome = FETCH_FAILED;
    std::string body;
    long long ms = 0;
    long long endMs = 0; // destroying the fetch afterwards
};

// One fetch of the version file on this thread's event loop; a test that
// hangs gives up 10 s after the fetch's own deadline.
CResult Get(int port, int timeoutMs, const std::string& host = "127.0.0.1") {
    CFetchRequest request;
    request.host = host;
    request.port = port;
    request.path = VERSION_FILE_PATH;
    request.userAgent = VERSION_CHECK_USER_AGENT;
    request.maxHeader = VERSION_FILE_MAX_HEADER;
    request.maxBody = VERSION_FILE_MAX_BODY;
    request.timeoutMs = timeoutMs;
    request.noCache = true;
    CResult result;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs + 10000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    auto fetch = std::make_unique<CVersionFetch>();
    fetch->Start(request, [&](FetchOutcome outcome, const std::string& body) {
        result.answered = true;
        result.outcome = outcome;
        result.body = body;
        loop.quit();
    });
    loop.exec();
    result.ms = clock.elapsed();
    clock.restart();
    fetch.reset();
    result.endMs = clock.elapsed();
    return result;
}

// ---- The program's exit. First, so that even a run of every test in one
// process forks before Qt has started a thread. ----

// A port whose connections the kernel accepts and nobody ever answers.
int SilentPort(int& listener) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 8);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A program that starts a check, runs its event loop briefly and ends as the
// program does: the check's 30 s must not hold up its exit.
[[noreturn]] void RunProgramThatChecks(int port) {
    {
        int argc = 1;
        char name[] = "checker";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        CVersionFetch fetch;
        FetchVersionFile(fetch, "127.0.0.1", port, VERSION_CHECK_TIMEOUT_MS,
                         [](const std::string&) { std::_Exit(3); });
        QTimer::singleShot(300, &app, &QCoreApplication::quit);
        app.exec();
    }
    std::exit(0); // exit handlers and static destructors run, as after main
}

TEST(VersionFetchExitTest, ExitDoesNotWaitForACheckUnderWay) {
    int listener = -1;
    const int port = SilentPort(listener);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
        RunProgramThatChecks(port);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(listener);
    ASSERT_EQ(ended, child) << "the program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

// ---- Fetches, on an event loop of this thread ----

class VersionFetchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unsetenv("http_proxy");
        unsetenv("no_proxy");
        s_app = new QCoreApplication(s_argc, s_argv);
    }
    static void TearDownTestSuite() {
        delete s_app;
        s_app = nullptr;
    }

private:
    static inline int s_argc = 1;
    static inline char s_name[] = "version_fetch_test";
    static inline char* s_argv[] = {s_name, nullptr};
    static inline QCoreApplication* s_app = nullptr;
};

TEST_F(VersionFetchTest, ServersThatAnswer) {
    CHostileServer elsewhere(Answer(Ok(VERSION_FILE)));
    const struct {
        const char* name;
        CHostileServer::Script script;
        FetchOutcome outcome;
        std::string body;
    } cases[] = {
        {"length", Answer(Ok(VERSION_FILE)), FETCH_DONE, VERSION_FILE},
        {"to the end of the stream", Answer("HTTP/1.0 200 OK\r\n\r\n" + VERSION_FILE), FETCH_DONE,
         VERSION_FILE},
        {"chunks",
         Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;x=y\r\nhello\r\n"
                "6\r\n world\r\n0\r\n\r\n"),
         FETCH_DONE, "hello world"},
        {"interim response first", Answer("HTTP/1.1 100 Continue\r\n\r\n" + Ok(VERSION_FILE)),
         FETCH_DONE, VERSION_FILE},
        {"an error page", Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"),
         FETCH_DONE, "gone"},
        {"redirect by path", RedirectOnce("/moved.xml", Ok(VERSION_FILE)), FETCH_DONE,
         VERSION_FILE},
        {"redirect to another server",
         RedirectOnce("http://127.0.0.1:" + std::to_string(elsewhere.Port()) + "/moved.xml",
                      "HTTP/1.1 500 Not here\r\nContent-Length: 0\r\n\r\n"),
         FETCH_DONE, VERSION_FILE},
        {"redirect to https", RedirectOnce("https://127.0.0.1:1/", Ok(VERSION_FILE)), FETCH_FAILED,
         ""},
        {"redirect to another scheme", RedirectOnce("ftp://127.0.0.1:1/", Ok(VERSION_FILE)),
         FETCH_FAILED, ""},
        {"redirects without end",
         Answer("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n"),
         FETCH_BAD_RESPONSE, ""},
        // Qt hangs up and asks again a few times, as for a broken connection.
        {"not HTTP", Answer("SSH-2.0-OpenSSH_9.2\r\n\r\n"), FETCH_FAILED, ""},
        {"headers past the limit",
         Answer("HTTP/1.1 200 OK\r\n" + FillerHeaders(40) + "Content-Length: " +
                std::to_string(VERSION_FILE.size()) + "\r\n\r\n" + VERSION_FILE),
         FETCH_HEADER_TOO_LONG, ""},
        {"closed inside the headers", Answer("HTTP/1.1 200 OK\r\nContent-Le"), FETCH_FAILED, ""},
        {"closed inside the body", Answer("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"),
         FETCH_FAILED, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHostileServer server(c.script);
        const CResult result = Get(server.Port(), 10000);
        EXPECT_TRUE(result.answered);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.body, c.body);
        EXPECT_LT(result.ms, 5000);
        // Qt's retries included, a handful of requests for each one meant.
        EXPECT_LE(server.Requests().size(), 4u * (FETCH_MAX_REDIRECTS + 1));
    }
}

TEST_F(VersionFetchTest, RequestAsTheServerSeesIt) {
    CHostileServer direct(Answer(Ok(VERSION_FILE)));
    EXPECT_EQ(Get(direct.Port(), 5000).outcome, FETCH_DONE);
    const std::string request = direct.Requests().at(0);
    EXPECT_EQ(request.rfind("GET /product_versions.xml HTTP/1.1\r\n", 0), 0u) << request;
    for (const std::string& line :
         {"Host: 127.0.0.1:" + std::to_string(direct.Port()),
          std::string("User-Agent: Veltrane Verion Checker"),
          std::string("Cache-Control: no-cache"), std::string("Pragma: no-cache"),
          std::string("Accept-Encoding: identity"), std::string("Connection: close")})
        EXPECT_NE(request.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n"
                                                                           << request;
    EXPECT_EQ(request.find("Cookie"), std::string::npos) << request;

    // Through a proxy the host is never looked up here: the proxy gets the
    // whole address. The proxy must be taken, or the fetch would ask the
    // system's resolver for the name: so nothing is fetched unless it is.
    CHostileServer proxy(Answer(Ok(VERSION_FILE)));
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.Port())).c_str(), 1);
    ASSERT_EQ(HttpProxyFor("www.orvexa.example").type(), QNetworkProxy::HttpProxy);
    const CResult result = Get(80, 5000, "www.orvexa.example");
    unsetenv("http_proxy");
    EXPECT_EQ(result.outcome, FETCH_DONE);
    EXPECT_EQ(result.body, VERSION_FILE);
    const std::string seen = proxy.Requests().at(0);
    EXPECT_EQ(seen.rfind("GET http://www.orvexa.example/product_versions.xml HTTP/1.1\r\n", 0), 0u)
        << seen;
    EXPECT_NE(seen.find("\r\nHost: www.orvexa.example\r\n"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("Proxy-Authorization"), std::string::npos) << seen;
}

TEST_F(VersionFetchTest, HostileServersAreBoundedInTimeAndMemory) {
    const struct {
        const char* name;
        CHostileServer::Script script;
        int timeoutMs;
        FetchOutcome outcome;
        size_t bodyKept;
        long long atLeastMs;
        long long atMostMs;
    } cases[] = {
        // One deadline for the whole exchange, however the bytes come; what
        // came before it is not used.
        {"trickle", Trickle, 1500, FETCH_TIMED_OUT, 0, 1400, 3500},
        {"silent", Silent, 700, FETCH_TIMED_OUT, 0, 600, 3000},
        // Qt waits for the rest of a chunk whose size it cannot read.
        {"a broken chunk",
         [](CHostileServer& server, int socket, int) {
             if (server.Send(socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"))
                 server.WaitForClose(socket);
         },
         1500, FETCH_TIMED_OUT, 0, 1400, 3500},
        // Headers that never end: Qt gives no count of their bytes before they
        // end (those that do end are capped, above), so the deadline ends them;
        // what Qt holds meanwhile is what it could read in that time.
        {"endless headers", EndlessHeaders, 3000, FETCH_TIMED_OUT, 0, 2800, 5000},
        {"endless header line", EndlessLine, 3000, FETCH_TIMED_OUT, 0, 2800, 5000},
        // The body stops at its limit, and the exchange with it.
        {"endless body", EndlessBody, 30000, FETCH_DONE, VERSION_FILE_MAX_BODY, 0, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long peakBefore = PeakKilobytes();
        CHostileServer server(c.script);
        const CResult result = Get(server.Port(), c.timeoutMs);
        EXPECT_TRUE(result.answered);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.body.size(), c.bodyKept);
        EXPECT_GE(result.ms, c.atLeastMs);
        EXPECT_LE(result.ms, c.atMostMs);
        EXPECT_LT(result.endMs, 1000);
        // Nothing near what a server could send in the time.
        EXPECT_LT(PeakKilobytes() - peakBefore, 64 * 1024);
        EXPECT_LT(server.Sent(), 64u * 1024 * 1024);
    }
}

TEST_F(VersionFetchTest, RefusedConnectionFailsAtOnce) {
    int port = 0;
    {
        CHostileServer gone(Silent);
        port = gone.Port();
    }
    const CResult result = Get(port, 10000);
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.outcome, FETCH_FAILED);
    EXPECT_LT(result.ms, 2000);
}

TEST_F(VersionFetchTest, DestroyingTheFetchAbortsItWithoutAWord) {
    CHostileServer server(Silent);
    bool called = false;
    auto fetch = std::make_unique<CVersionFetch>();
    FetchVersionFile(*fetch, "127.0.0.1", server.Port(), VERSION_CHECK_TIMEOUT_MS,
                     [&](const std::string&) { called = true; });
    QElapsedTimer clock;
    clock.start();
    while (server.Requests().empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(server.Requests().size(), 1u);
    clock.restart();
    fetch.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    // The connection is closed, and done never runs.
    while (server.ClosedByClient() == 0 && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(server.ClosedByClient(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST_F(VersionFetchTest, ANewStartAbandonsTheOneBefore) {
    CHostileServer silent(Silent);
    CHostileServer answering(Answer(Ok(VERSION_FILE)));
    CVersionFetch fetch;
    int firstCalls = 0;
    std::string secondBody;
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    FetchVersionFile(fetch, "127.0.0.1", silent.Port(), 500,
                     [&](const std::string&) { ++firstCalls; });
    FetchVersionFile(fetch, "127.0.0.1", answering.Port(), 5000, [&](const std::string& body) {
        secondBody = body;
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(secondBody, VERSION_FILE);
    // Past the first one's deadline too.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 700)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(VersionFetchTest, AnAddressThatCannotBeAskedFailsLater) {
    bool called = false;
    CVersionFetch fetch;
    CFetchRequest request;
    request.host = "127.0.0.1\r\nX-Injected: 1";
    request.port = 80;
    request.path = "/";
    FetchOutcome outcome = FETCH_DONE;
    fetch.Start(request, [&](FetchOutcome got, const std::string&) {
        called = true;
        outcome = got;
    });
    EXPECT_FALSE(called); // never from within Start
    QCoreApplication::processEvents();
    EXPECT_TRUE(called);
    EXPECT_EQ(outcome, FETCH_FAILED);
}

TEST(VersionFetchProxyTest, ProxyFromTheEnvironment) {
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
        const QNetworkProxy proxy = HttpProxyFor("www.orvexa.example");
        std::string seen;
        if (proxy.type() == QNetworkProxy::HttpProxy) {
            const std::string host = proxy.hostName().toStdString();
            seen = (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                   std::to_string(proxy.port());
            EXPECT_TRUE(proxy.user().isEmpty());
        } else {
            EXPECT_EQ(proxy.type(), QNetworkProxy::NoProxy);
        }
        EXPECT_EQ(seen, c.expected)
            << (c.proxy ? c.proxy : "(none)") << " / " << (c.noProxy ? c.noProxy : "(none)");
    }
    unsetenv("http_proxy");
    unsetenv("no_proxy");
}

} // namespace
