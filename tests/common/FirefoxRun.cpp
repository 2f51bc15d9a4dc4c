/*
 * Runs a real Firefox on a test's own profile and serves it pages over loopback. A test writes the
 * settings with WriteUserPrefs before it starts CTestFirefox, adding ProxyPrefs with a
 * CPageServer's port when requests for other sites should reach that server too. CPageServer
 * accepts on one thread and answers each connection on another, with m_mutex guarding the noted
 * requests. CTestFirefox forks and execs the browser and follows it by its process id; Quit ends
 * it in an orderly way over Marionette's socket.
 */
#include "FirefoxRun.h"

#include "StandIn.h"
#include "TestFiles.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// How long a connection may keep the server waiting for its request, and
// Firefox for Marionette's answers.
constexpr int CLIENT_TIMEOUT_S = 3;
constexpr int MARIONETTE_TIMEOUT_S = 30;
// The file where Firefox names the port Marionette listens on.
constexpr char MARIONETTE_PORT_FILE[] = "/MarionetteActivePort";

// A socket closed when it goes.
class CSocket {
public:
    explicit CSocket(int fd) : m_fd(fd) {}
    ~CSocket() {
        if (m_fd >= 0)
            close(m_fd);
    }
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Afterwards a read() that gets nothing for that many seconds fails, which ends the reading loops
// below. The limit is per read, not for a whole message.
void SetReadTimeout(int fd, int seconds) {
    const timeval timeout{seconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of a header of the request's head; empty when it has none.
std::string HeaderValue(const std::string& head, const std::string& name) {
    // The line break before the name keeps Cookie from matching the end of a longer header name.
    // Lower keeps the length, so the position also holds in head.
    const size_t at = Lower(head).find("\r\n" + Lower(name) + ":");
    if (at == std::string::npos)
        return {};
    // The 3 is the line break's two characters and the colon: for Cookie, 6 letters, the search
    // for the value starts 9 characters after at.
    size_t start = at + name.size() + 3;
    while (start < head.size() && head[start] == ' ')
        ++start;
    return head.substr(start, head.find("\r\n", start) - start);
}

// Marionette's messages: the JSON's length in digits, ':', then the JSON.
bool SendMarionette(int fd, const std::string& json) {
    return WriteAll(fd, std::to_string(json.size()) + ":" + json);
}

// For 5:[1,2] the length is 5 and json becomes [1,2]. False when the peer closes, a read times out
// or the prefix is not digits and a colon.
bool ReadMarionette(int fd, std::string& json) {
    std::string length;
    char c = 0;
    // Read byte by byte, so that nothing of the JSON is taken with the prefix. At most 9 digits
    // are kept, which std::stoul can hold; a tenth leaves a digit in c and fails the check below.
    while (read(fd, &c, 1) == 1 && std::isdigit(static_cast<unsigned char>(c)) && length.size() < 9)
        length += c;
    if (c != ':' || length.empty())
        return false;
    json.assign(std::stoul(length), '\0');
    size_t done = 0;
    while (done < json.size()) {
        const ssize_t got = read(fd, &json[done], json.size() - done);
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

bool FirefoxInstalled() {
    const char* variable = std::getenv("PATH");
    const std::string path = variable ? variable : "";
    size_t start = 0;
    while (start <= path.size()) {
        // The next colon or the end of path: /usr/bin:/bin gives 0 to 8, then 9 to 13, and start
        // 14 ends the loop.
        const size_t end = std::min(path.find(':', start), path.size());
        if (access((path.substr(start, end - start) + "/" + FIREFOX).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool HoldsProfile(const std::string& profile) {
    std::error_code ec;
    // Looks at the link itself: its target does not name an existing file, so a check that follows
    // the link would miss it.
    return fs::is_symlink(profile + "/lock", ec);
}

void WriteUserPrefs(const std::string& profile, const std::vector<std::string>& more) {
    std::ofstream prefs(profile + "/user.js");
    std::vector<std::string> all = {
        "\"browser.shell.checkDefaultBrowser\", false",
        "\"browser.sessionstore.resume_from_crash\", false",
        "\"browser.startup.page\", 0",
        "\"browser.aboutwelcome.enabled\", false",
        "\"datareporting.policy.dataSubmissionEnabled\", false",
        "\"toolkit.telemetry.reportingpolicy.firstRun\", false",
        "\"app.update.disabledForTesting\", true",
        "\"extensions.update.enabled\", false",
        "\"browser.safebrowsing.update.enabled\", false",
        "\"network.connectivity-service.enabled\", false",
        "\"network.captive-portal-service.enabled\", false",
        // Marionette, where a test starts it: on a free port, changing no
        // other setting.
        "\"marionette.port\", 0",
        "\"remote.prefs.recommended\", false",
    };
    // Added last because Firefox keeps the last value given for a name.
    all.insert(all.end(), more.begin(), more.end());
    for (const std::string& pref : all)
        prefs << "user_pref(" << pref << ");\n";
}

// ---- CPageServer ----

CPageServer::CPageServer(Pages pages) : m_pages(std::move(pages)) {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, which getsockname then reports. If a call
    // fails, m_port stays 0 and no thread starts.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_socket, 64) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CPageServer::~CPageServer() {
    // Set before shutdown wakes accept, so that Serve leaves its loop. m_clients is read only
    // after m_thread is joined, as that thread may add to it until then. Joining a client can last
    // as long as its read timeout.
    m_stop = true;
    shutdown(m_socket, SHUT_RDWR);
    close(m_socket);
    if (m_thread.joinable())
        m_thread.join();
    for (std::thread& client : m_clients)
        client.join();
}

std::string CPageServer::Url(const std::string& page) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + page;
}

std::vector<CPageRequest> CPageServer::Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void CPageServer::Serve() {
    while (!m_stop) {
        const int client = accept(m_socket, nullptr, nullptr);
        if (client < 0)
            continue;
        // A connection Firefox opens ahead and sends nothing on keeps no other waiting.
        m_clients.emplace_back([this, client] {
            const CSocket socket(client);
            Answer(socket.Get());
        });
    }
}

void CPageServer::Answer(int client) {
    // 1. The request's head, up to its blank line.
    SetReadTimeout(client, CLIENT_TIMEOUT_S);
    std::string head;
    char buffer[4096];
    // The head may come in pieces. After a close, a timeout or 65536 bytes, what has arrived is
    // used if it holds a full first line; otherwise the connection is neither noted nor answered.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        head.append(buffer, static_cast<size_t>(got));
    }
    const size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string::npos)
        return;
    // 2. What it asks for, noted before the answer lets Firefox go on.
    CPageRequest request;
    std::istringstream line(head.substr(0, lineEnd));
    line >> request.method >> request.target;
    request.cookie = HeaderValue(head, "Cookie");
    {
        // Held only for the noting. m_pages runs outside the lock, so it may call Requests(), but
        // it can run on several threads at once.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    // 3. The answer, on a connection that then closes.
    const CPageAnswer answer = m_pages(request);
    // Lines in answer.headers must end in a line break, or Content-Length would run into the last
    // one.
    WriteAll(client, "HTTP/1.1 " + std::to_string(answer.status) +
                         (answer.status == 200 ? " OK" : " Refused") +
                         "\r\nContent-Type: " + answer.type + "\r\n" + answer.headers +
                         "Content-Length: " + std::to_string(answer.body.size()) +
                         "\r\nConnection: close\r\n\r\n" + answer.body);
}

// ---- CTestFirefox ----

CTestFirefox::CTestFirefox(const std::string& profile, const std::string& home,
                           const std::vector<std::string>& urls, bool marionette)
    : m_profile(profile) {
    // A port named by an earlier run is not this one's.
    std::error_code ec;
    // Done before the fork, or Quit could read the old port before Firefox writes its own.
    fs::remove(profile + MARIONETTE_PORT_FILE, ec);
    // The parent returns at once, before Firefox is up; the rest runs in the child.
    m_pid = fork();
    if (m_pid != 0)
        return;
    // Nothing of the person running the tests is read or written.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("MOZ_CRASHREPORTER_DISABLE", "1", 1);
    const int log = open((profile + "-firefox.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(log, 1);
    dup2(log, 2);
    std::vector<const char*> argv = {FIREFOX, "--headless", "--no-remote", "--profile",
                                     profile.c_str()};
    if (marionette)
        argv.push_back("--marionette");
    for (const std::string& url : urls)
        argv.push_back(url.c_str());
    // execvp needs the closing null pointer to know where the arguments end.
    argv.push_back(nullptr);
    execvp(FIREFOX, const_cast<char* const*>(argv.data()));
    // Reached only when execvp fails; Ending then reports "exit 127".
    _exit(127);
}

CTestFirefox::~CTestFirefox() {
    // Running() is false once the process is reaped, so no signal goes to an id that may belong to
    // another process by then.
    if (Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
}

bool CTestFirefox::Running() {
    // waitpid reports an ending only once, so m_ended remembers it and m_status keeps it for
    // Ending.
    if (!m_ended && waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_ended = true;
    return !m_ended;
}

std::string CTestFirefox::Ending() {
    WaitUntil([&] { return !Running(); }, std::chrono::seconds(30));
    if (!m_ended)
        return "running";
    return WIFSIGNALED(m_status) ? "signal " + std::to_string(WTERMSIG(m_status))
                                 : "exit " + std::to_string(WEXITSTATUS(m_status));
}

bool CTestFirefox::Quit(std::string& why) {
    // 1. The port Marionette listens on, once Firefox has started.
    const std::string portFile = m_profile + MARIONETTE_PORT_FILE;
    // Watching Running() as well ends the wait early when Firefox dies at start.
    if (!WaitUntil([&] { return !ReadBytes(portFile).empty() || !Running(); }, FIREFOX_START,
                   LOOK_INTERVAL) ||
        !Running()) {
        why = "Marionette named no port; Firefox " + Ending();
        return false;
    }
    const int port = std::atoi(ReadBytes(portFile).c_str());
    // 2. A session, then Quit as the menu quits.
    const CSocket socket(::socket(AF_INET, SOCK_STREAM, 0));
    SetReadTimeout(socket.Get(), MARIONETTE_TIMEOUT_S);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string hello, session, quit;
    // Strictly in turn: Marionette greets first, then each command, [0, id, name, parameters], is
    // answered before the next is sent. The first step that fails skips the rest.
    if (connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !ReadMarionette(socket.Get(), hello) ||
        !SendMarionette(socket.Get(), R"([0,1,"WebDriver:NewSession",{}])") ||
        !ReadMarionette(socket.Get(), session) ||
        !SendMarionette(socket.Get(), R"([0,2,"Marionette:Quit",{"flags":["eAttemptQuit"]}])") ||
        !ReadMarionette(socket.Get(), quit)) {
        why = "Marionette on port " + std::to_string(port) + " did not answer: " + session;
        return false;
    }
    // 3. It ends by itself.
    const std::string ending = Ending();
    // A reply to the quit command is not enough: only a normal exit with code 0 counts.
    if (ending != "exit 0") {
        why = "Firefox asked to quit (" + quit + ") ended: " + ending;
        return false;
    }
    return true;
}

std::vector<std::string> ProxyPrefs(int port, std::vector<std::string> more) {
    // Firefox otherwise connects to loopback addresses directly, so allow_hijacking_localhost
    // sends those through the proxy too. The https_first settings keep plain http addresses from
    // being tried as https, which CPageServer does not speak.
    std::vector<std::string> prefs = {
        "\"network.proxy.type\", 1",
        "\"network.proxy.http\", \"127.0.0.1\"",
        "\"network.proxy.http_port\", " + std::to_string(port),
        "\"network.proxy.allow_hijacking_localhost\", true",
        "\"network.proxy.no_proxies_on\", \"\"",
        "\"network.http.speculative-parallel-limit\", 0",
        "\"network.dns.disablePrefetch\", true",
        "\"network.prefetch-next\", false",
        "\"dom.push.connection.enabled\", false",
        "\"dom.security.https_first\", false",
        "\"dom.security.https_first_schemeless\", false",
    };
    prefs.insert(prefs.end(), more.begin(), more.end());
    return prefs;
}
