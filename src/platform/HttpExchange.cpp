/*
 * Runs a plain HTTP GET over its own sockets, follows redirects and collects the body. RunHttpGet
 * keeps the current target and calls RunOnce for each hop; RunOnce opens a new connection to the
 * target or the proxy, sends the request, then reads the head and the body through a
 * CResponseReader, which buffers what CConnection receives. Each of these steps runs only when the
 * one before gave HTTP_DONE. All hops share one deadline, a fixed point in time, so a redirect
 * does not earn more time. HttpProxyFor stands apart: it turns the environment's proxy settings
 * into a text that the request's proxy field can hold.
 */
#include "HttpExchange.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600 // WSAPoll
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Bytes taken from the network at a time, so that the body limit cuts between small pieces.
constexpr size_t READ_CHUNK = 8192;
// A chunk's size line is a few hex digits, perhaps with an extension.
constexpr size_t MAX_CHUNK_LINE = 1024;
constexpr int HTTP_PORT = 80;

// ---- Sockets, with the few differences between the platforms ----

#ifdef _WIN32
using SocketHandle = SOCKET;
const SocketHandle NO_SOCKET = INVALID_SOCKET;
constexpr int SEND_FLAGS = 0;

bool StartNetwork() {
    // The static runs WSAStartup once, even when threads arrive together, and keeps its result:
    // after a failed start every later call fails too.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
void CloseSocket(SocketHandle socket) {
    closesocket(socket);
}
bool SetNonBlocking(SocketHandle socket) {
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
}
int PollOne(pollfd& entry, int timeoutMs) {
    return WSAPoll(&entry, 1, timeoutMs);
}
bool WouldBlock() {
    return WSAGetLastError() == WSAEWOULDBLOCK;
}
bool Interrupted() {
    return false;
}
#else
using SocketHandle = int;
constexpr SocketHandle NO_SOCKET = -1;
constexpr int SEND_FLAGS = MSG_NOSIGNAL; // a peer that left gives an error, not SIGPIPE

bool StartNetwork() {
    return true;
}
void CloseSocket(SocketHandle socket) {
    close(socket);
}
bool SetNonBlocking(SocketHandle socket) {
    const int flags = fcntl(socket, F_GETFL);
    // The existing flags are kept and O_NONBLOCK added. FD_CLOEXEC keeps the socket from leaking
    // into programs this process starts.
    return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0 &&
           fcntl(socket, F_SETFD, FD_CLOEXEC) == 0;
}
int PollOne(pollfd& entry, int timeoutMs) {
    return poll(&entry, 1, timeoutMs);
}
bool WouldBlock() {
    // EINPROGRESS is how a non-blocking connect says it has begun. EINTR belongs here as well: the
    // caller goes back to waiting instead of giving up.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS || errno == EINTR;
}
bool Interrupted() {
    return errno == EINTR;
}
#endif

// What poll may wait: -1 without a deadline, else the milliseconds left, rounded up.
int MillisecondsLeft(HttpClock::time_point deadline) {
    if (deadline == HttpClock::time_point::max())
        return -1;
    // Rounding up matters: with 0.4 ms left, rounding down would give 0 and the wait would end
    // before the deadline. A deadline already past gives a negative count, which is raised to 0,
    // because poll takes a negative number as no limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - HttpClock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
}

// One connection, every wait of which ends by the deadline.
class CConnection {
public:
    explicit CConnection(HttpClock::time_point deadline) : m_deadline(deadline) {}
    ~CConnection() { Close(); }
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    HttpOutcome Connect(const std::string& host, int port);
    HttpOutcome SendAll(const std::string& data);
    // Waits for bytes and reads some into buffer; got is 0 at the end of the stream.
    HttpOutcome Receive(char* buffer, size_t size, size_t& got);

private:
    HttpOutcome ConnectTo(const addrinfo& address);
    HttpOutcome Wait(short events);
    // May be called repeatedly: resetting m_socket makes a second call do nothing. ConnectTo
    // relies on this before each new address, and the destructor after any outcome.
    void Close() {
        if (m_socket != NO_SOCKET)
            CloseSocket(m_socket);
        m_socket = NO_SOCKET;
    }

    SocketHandle m_socket = NO_SOCKET;
    HttpClock::time_point m_deadline;
};

HttpOutcome CConnection::Connect(const std::string& host, int port) {
    if (!StartNetwork())
        return HTTP_FAILED;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return HTTP_FAILED;
    struct CFreer {
        void operator()(addrinfo* list) const { freeaddrinfo(list); }
    };
    // Owns the list from here on, so every return frees it; the loop below walks it through the
    // raw pointer.
    const std::unique_ptr<addrinfo, CFreer> addresses(found);
    // Each address in the order the system prefers, until one answers.
    HttpOutcome outcome = HTTP_FAILED;
    // Only HTTP_FAILED moves on to the next address. A timeout stops the loop, since the deadline
    // is shared and a further address would have no time left.
    for (const addrinfo* address = found; address && outcome == HTTP_FAILED;
         address = address->ai_next)
        outcome = ConnectTo(*address);
    return outcome;
}

HttpOutcome CConnection::ConnectTo(const addrinfo& address) {
    Close();
    m_socket = socket(address.ai_family, address.ai_socktype, address.ai_protocol);
    if (m_socket == NO_SOCKET || !SetNonBlocking(m_socket))
        return HTTP_FAILED;
    // On a non-blocking socket this seldom finishes at once. Usually it reports that it is under
    // way, and the socket turns writable when the attempt has ended, well or badly.
    if (connect(m_socket, address.ai_addr, static_cast<socklen_t>(address.ai_addrlen)) == 0)
        return HTTP_DONE;
    if (!WouldBlock())
        return HTTP_FAILED;
    const HttpOutcome ready = Wait(POLLOUT);
    if (ready != HTTP_DONE)
        return ready;
    // Writable does not mean connected: a refused connection wakes the wait as well. SO_ERROR
    // holds the result of the attempt, 0 for success.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 ||
        error != 0)
        return HTTP_FAILED;
    return HTTP_DONE;
}

HttpOutcome CConnection::Wait(short events) {
    for (;;) {
        pollfd entry{};
        entry.fd = m_socket;
        entry.events = events;
        // The time left is worked out anew on each turn, so a wait broken off by a signal does not
        // start its full time again.
        const int ready = PollOne(entry, MillisecondsLeft(m_deadline));
        if (ready > 0)
            return HTTP_DONE; // ready, or an error that the next call reports
        if (ready == 0)
            return HTTP_TIMED_OUT;
        if (!Interrupted())
            return HTTP_FAILED;
    }
}

HttpOutcome CConnection::SendAll(const std::string& data) {
    size_t sent = 0;
    // send may take only part of the data, so sent marks where the next call goes on. A socket
    // that was reported ready can still refuse; the loop then waits again, and the deadline bounds
    // the repeats.
    while (sent < data.size()) {
        const HttpOutcome ready = Wait(POLLOUT);
        if (ready != HTTP_DONE)
            return ready;
        const auto count =
            send(m_socket, data.data() + sent,
                 static_cast<int>(std::min<size_t>(data.size() - sent, INT_MAX)), SEND_FLAGS);
        if (count < 0 && !WouldBlock())
            return HTTP_FAILED;
        if (count > 0)
            sent += static_cast<size_t>(count);
    }
    return HTTP_DONE;
}

HttpOutcome CConnection::Receive(char* buffer, size_t size, size_t& got) {
    for (;;) {
        const HttpOutcome ready = Wait(POLLIN);
        if (ready != HTTP_DONE)
            return ready;
        const auto count =
            recv(m_socket, buffer, static_cast<int>(std::min<size_t>(size, INT_MAX)), 0);
        // A count of 0 is a result too: the peer has closed its side, and the caller sees it as
        // got being 0.
        if (count >= 0) {
            got = static_cast<size_t>(count);
            return HTTP_DONE;
        }
        if (!WouldBlock())
            return HTTP_FAILED;
    }
}

// ---- Reading a response ----

// What arrives on a connection, taken as lines or as pieces of the body.
class CResponseReader {
public:
    // Holds a reference, so the connection must outlive the reader; RunOnce declares them in that
    // order.
    explicit CResponseReader(CConnection& connection) : m_connection(connection) {}

    // The next line without its line end. Its bytes are taken from budget;
    // a line that would pass it gives overBudget, and so is never held whole.
    HttpOutcome ReadLine(std::string& line, size_t& budget, HttpOutcome overBudget);
    // Up to size bytes of what comes next; piece is empty at the end of the stream.
    HttpOutcome ReadSome(size_t size, std::string& piece);

private:
    HttpOutcome Fill();

    CConnection& m_connection;
    std::string m_pending; // received and not yet taken
    bool m_ended = false;
};

HttpOutcome CResponseReader::Fill() {
    char buffer[READ_CHUNK];
    size_t got = 0;
    const HttpOutcome outcome = m_connection.Receive(buffer, sizeof buffer, got);
    if (outcome != HTTP_DONE)
        return outcome;
    // Appending keeps bytes that came along with an earlier line. The start of the body often
    // arrives together with the headers and waits here for ReadSome.
    m_pending.append(buffer, got);
    m_ended = got == 0;
    return HTTP_DONE;
}

HttpOutcome CResponseReader::ReadLine(std::string& line, size_t& budget, HttpOutcome overBudget) {
    for (;;) {
        const size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            // The budget counts the line end as well. "Host: a" followed by CR LF costs 9 bytes,
            // though the caller gets 7.
            if (end + 1 > budget)
                return overBudget;
            budget -= end + 1;
            line.assign(m_pending, 0, end);
            m_pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return HTTP_DONE;
        }
        // No line end has come yet, so the line needs at least one byte more than is pending. With
        // a budget of 1024 and 1024 bytes pending it cannot fit, and reading stops here. This
        // bounds the memory an endless line can take.
        if (m_pending.size() >= budget)
            return overBudget;
        if (m_ended)
            return HTTP_FAILED; // the stream ended inside a line
        const HttpOutcome outcome = Fill();
        if (outcome != HTTP_DONE)
            return outcome;
    }
}

HttpOutcome CResponseReader::ReadSome(size_t size, std::string& piece) {
    // The network is asked only when nothing is pending, so a call never waits while it has bytes
    // to give. The piece may therefore be shorter than size, and callers must count what they got.
    if (m_pending.empty() && !m_ended) {
        const HttpOutcome outcome = Fill();
        if (outcome != HTTP_DONE)
            return outcome;
    }
    const size_t count = std::min(size, m_pending.size());
    piece.assign(m_pending, 0, count);
    m_pending.erase(0, count);
    return HTTP_DONE;
}

struct CResponseHead {
    int status = 0;
    std::string location;
    bool chunked = false;
    // Stays false when the header is absent or its value is no valid number; the body then runs to
    // the end of the stream.
    bool hasLength = false;
    uint64_t length = 0;
};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // last - first + 1 characters: for " ab " first is 1 and last is 2, which gives "ab". The
    // second search cannot fail, as a non-blank was found above.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Decimal or hexadecimal digits, all of them, without overflow.
bool ParseNumber(const std::string& text, int base, uint64_t& value) {
    if (text.empty())
        return false;
    value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        // Tests before multiplying, so value never wraps. In base 10, 1844674407370955161 may
        // still take a 5, which makes UINT64_MAX, but a 6 is refused. A sign or a blank gives
        // digit -1 and is refused too.
        if (digit < 0 || value > (UINT64_MAX - static_cast<uint64_t>(digit)) / base)
            return false;
        value = value * base + static_cast<uint64_t>(digit);
    }
    return true;
}

// "HTTP/1.1 200 OK": the three digits after the version.
bool ParseStatusLine(const std::string& line, int& status) {
    const size_t space = line.find(' ');
    uint64_t code = 0;
    // The order of the tests matters: space is known to be a position before substr uses it.
    // "HTTP/1.1 200 OK" gives "200", while "HTTP/1.1 20" gives 20 and fails the range test.
    if (!StartsWithNoCase(line, "HTTP/") || space == std::string::npos ||
        !ParseNumber(line.substr(space + 1, 3), 10, code) || code < 100 || code > 999)
        return false;
    status = static_cast<int>(code);
    return true;
}

void TakeHeader(const std::string& line, CResponseHead& head) {
    const size_t colon = line.find(':');
    // A line without a colon is skipped rather than failing the response.
    if (colon == std::string::npos)
        return;
    const std::string name = Lower(TrimBlanks(line.substr(0, colon)));
    const std::string value = TrimBlanks(line.substr(colon + 1));
    if (name == "content-length")
        head.hasLength = ParseNumber(value, 10, head.length);
    else if (name == "transfer-encoding")
        head.chunked = Lower(value).find("chunked") != std::string::npos;
    else if (name == "location")
        head.location = value;
}

// The status line and headers, after any interim (1xx) responses, within maxHeader bytes in all.
HttpOutcome ReadHead(CResponseReader& reader, size_t maxHeader, CResponseHead& head) {
    // A maxHeader of 0 means no limit. The budget is set once, outside the loop, so a server
    // cannot get more room by sending interim responses.
    size_t budget = maxHeader ? maxHeader : SIZE_MAX;
    do {
        // Starts from nothing on each turn, so headers of an interim response do not mix with
        // those of the final one.
        head = CResponseHead();
        std::string line;
        HttpOutcome outcome = reader.ReadLine(line, budget, HTTP_HEADER_TOO_LONG);
        if (outcome != HTTP_DONE)
            return outcome;
        if (!ParseStatusLine(line, head.status))
            return HTTP_BAD_RESPONSE;
        for (;;) {
            outcome = reader.ReadLine(line, budget, HTTP_HEADER_TOO_LONG);
            if (outcome != HTTP_DONE)
                return outcome;
            if (line.empty())
                break;
            TakeHeader(line, head);
        }
    } while (head.status < 200);
    return HTTP_DONE;
}

// Adds piece to body unless that would take it past maxBody; false when it is full.
bool Keep(std::string& body, const std::string& piece, size_t maxBody) {
    // A maxBody of 0 means no limit. A piece that does not fit is dropped whole, not cut: with a
    // limit of 10000, 8192 bytes held and 4000 arriving, the body stays at 8192.
    if (maxBody && body.size() + piece.size() > maxBody)
        return false;
    body += piece;
    return true;
}

// length bytes of body (UINT64_MAX: up to the end of the stream).
HttpOutcome ReadBodyBytes(CResponseReader& reader, uint64_t length, size_t maxBody,
                          std::string& body, bool& full) {
    while (length > 0) {
        std::string piece;
        const HttpOutcome outcome =
            reader.ReadSome(static_cast<size_t>(std::min<uint64_t>(length, READ_CHUNK)), piece);
        if (outcome != HTTP_DONE)
            return outcome;
        // The stream has ended. That is the normal end when no length was given, but with a known
        // length it means that bytes are missing.
        if (piece.empty())
            return length == UINT64_MAX ? HTTP_DONE : HTTP_FAILED;
        if (!Keep(body, piece, maxBody)) {
            // Reaching the limit is not an error: the caller gets HTTP_DONE with a shortened body,
            // and full tells ReadChunkedBody to stop as well.
            full = true;
            return HTTP_DONE;
        }
        if (length != UINT64_MAX)
            length -= piece.size();
    }
    return HTTP_DONE;
}

HttpOutcome ReadChunkedBody(CResponseReader& reader, size_t maxBody, std::string& body) {
    for (;;) {
        // The size line: hex digits, perhaps an extension after ";".
        std::string line;
        // Each size line gets a fresh budget, so the number of chunks is not limited by it.
        size_t budget = MAX_CHUNK_LINE;
        HttpOutcome outcome = reader.ReadLine(line, budget, HTTP_BAD_RESPONSE);
        if (outcome != HTTP_DONE)
            return outcome;
        uint64_t size = 0;
        // Without a ";" find gives npos and substr keeps the whole line. "1A;x=y" gives "1A",
        // which is 26 bytes.
        if (!ParseNumber(TrimBlanks(line.substr(0, line.find(';'))), 16, size))
            return HTTP_BAD_RESPONSE;
        if (size == 0)
            return HTTP_DONE; // the trailer is not needed
        bool full = false;
        outcome = ReadBodyBytes(reader, size, maxBody, body, full);
        if (outcome != HTTP_DONE || full)
            return outcome;
        // The line end after the chunk's data.
        budget = MAX_CHUNK_LINE;
        outcome = reader.ReadLine(line, budget, HTTP_BAD_RESPONSE);
        if (outcome != HTTP_DONE)
            return outcome;
        // Anything before the line end means the chunk was longer than its size line said, and the
        // next size could not be found reliably.
        if (!line.empty())
            return HTTP_BAD_RESPONSE;
    }
}

HttpOutcome ReadBody(CResponseReader& reader, const CResponseHead& head, size_t maxBody,
                     std::string& body) {
    // Chunked goes before a given length: the stream then holds size lines between the data, which
    // a plain count would take into the body.
    if (head.chunked)
        return ReadChunkedBody(reader, maxBody, body);
    bool full = false;
    return ReadBodyBytes(reader, head.hasLength ? head.length : UINT64_MAX, maxBody, body, full);
}

// ---- Addresses ----

struct CTarget {
    std::string host;
    int port = HTTP_PORT;
    std::string path = "/";
};

// "host", "host:port", "[v6]" or "[v6]:port".
bool ParseAuthority(const std::string& text, std::string& host, int& port) {
    std::string portText;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        host = text.substr(1, close - 1);
        // Text right after the bracket must be a port: "[::1]:8080" gives "::1" and 8080, while
        // "[::1]8080" is refused.
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return false;
            portText = text.substr(close + 2);
        }
    } else {
        // The last colon splits host and port, so a v6 address needs its brackets here; without
        // them its last group would be taken for the port.
        const size_t colon = text.rfind(':');
        host = text.substr(0, colon);
        if (colon != std::string::npos)
            portText = text.substr(colon + 1);
    }
    uint64_t number = HTTP_PORT;
    // An empty port, as in "host:", keeps the default of 80. The upper limit also makes the
    // narrowing to int below lossless.
    if (!portText.empty() && (!ParseNumber(portText, 10, number) || number == 0 || number > 65535))
        return false;
    port = static_cast<int>(number);
    return !host.empty();
}

bool IsSafeInRequest(const std::string& text) {
    // Refuses blanks and control characters. A space would end the path early in the request line,
    // and a line end would let the text add header lines of its own.
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

// Where a Location header leads from target; false for what plain HTTP cannot follow.
bool FollowLocation(const std::string& location, CTarget& target) {
    if (!IsSafeInRequest(location))
        return false;
    // The fragment after "#" is for the client and is not sent to a server.
    std::string rest = location.substr(0, location.find('#'));
    // "//host/path" keeps the current scheme, which here is always http, so both forms are read
    // alike from behind the "//".
    if (StartsWithNoCase(rest, "http://") || rest.rfind("//", 0) == 0) {
        rest = rest.substr(rest.find("//") + 2);
        const size_t pathStart = rest.find_first_of("/?");
        // Parsed into locals first, so that target is still whole when the authority is refused.
        std::string host;
        int port = HTTP_PORT;
        if (!ParseAuthority(rest.substr(0, pathStart), host, port))
            return false;
        target.host = host;
        target.port = port;
        target.path = pathStart == std::string::npos ? "/" : rest.substr(pathStart);
        if (target.path[0] == '?')
            target.path = "/" + target.path;
        return true;
    }
    const size_t colon = rest.find(':');
    if (colon != std::string::npos && colon < rest.find('/'))
        return false; // another scheme, such as https
    if (rest.empty() || rest[0] == '/') {
        target.path = rest.empty() ? target.path : rest;
        return true;
    }
    // Relative to the current path's folder.
    target.path = target.path.substr(0, target.path.rfind('/', target.path.find('?')) + 1) + rest;
    return true;
}

std::string HostHeader(const CTarget& target) {
    const std::string host =
        target.host.find(':') != std::string::npos ? "[" + target.host + "]" : target.host;
    return target.port == HTTP_PORT ? host : host + ":" + std::to_string(target.port);
}

std::string RequestText(const CHttpRequest& request, const CTarget& target, bool proxied) {
    const std::string host = HostHeader(target);
    // A proxy needs the whole address in the request line to know where to go; a server gets just
    // the path. The Host header names the target in both cases.
    std::string text = "GET " + (proxied ? "http://" + host : std::string()) + target.path +
                       " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!request.userAgent.empty())
        text += "User-Agent: " + request.userAgent + "\r\n";
    if (request.noCache)
        text += "Cache-Control: no-cache\r\nPragma: no-cache\r\n";
    // Asking the server to close after the response lets a body without a length end with the
    // stream, and fits the one connection for each request.
    return text + "Connection: close\r\n\r\n";
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request and its response on a connection of its own.
HttpOutcome RunOnce(const CHttpRequest& request, const CTarget& target,
                    HttpClock::time_point deadline, CResponseHead& head, std::string& body) {
    // Only the place to connect to changes with a proxy; the request text is still made from
    // target. A proxy given without a port gets 80, not the target's port.
    CTarget server = target;
    const bool proxied = !request.proxy.empty();
    if (proxied && !ParseAuthority(request.proxy, server.host, server.port))
        return HTTP_FAILED;
    CConnection connection(deadline);
    HttpOutcome outcome = connection.Connect(server.host, server.port);
    if (outcome == HTTP_DONE)
        outcome = connection.SendAll(RequestText(request, target, proxied));
    CResponseReader reader(connection);
    if (outcome == HTTP_DONE)
        outcome = ReadHead(reader, request.maxHeader, head);
    // The body of a redirect that will be followed is left unread, so body stays empty for the
    // next hop. A redirect status without a location is an ordinary answer, and its body is read.
    if (outcome == HTTP_DONE && !(IsRedirect(head.status) && !head.location.empty()))
        outcome = ReadBody(reader, head, request.maxBody, body);
    return outcome;
}

// Expects host in lower case, since only the entries are lowered here.
bool ListedIn(const std::string& host, const std::string& list) {
    size_t start = 0;
    // The last entry has no comma, so end becomes the list's size and start passes it, which ends
    // the loop. An empty list gives one empty entry, which matches nothing.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        std::string entry = Lower(TrimBlanks(list.substr(start, end - start)));
        start = end + 1;
        if (entry == "*")
            return true;
        if (!entry.empty() && entry[0] == '.')
            entry.erase(0, 1);
        if (entry.empty())
            continue;
        if (host == entry || (host.size() > entry.size() &&
                              host.compare(host.size() - entry.size(), entry.size(), entry) == 0 &&
                              host[host.size() - entry.size() - 1] == '.'))
            return true;
    }
    return false;
}

} // namespace

HttpOutcome RunHttpGet(const CHttpRequest& request, HttpClock::time_point deadline,
                       std::string& body) {
    body.clear();
    CTarget target;
    target.host = request.host;
    target.port = request.port;
    target.path = request.path.empty() ? "/" : request.path;
    if (!IsSafeInRequest(target.host) || !IsSafeInRequest(target.path))
        return HTTP_FAILED;
    // The first request is hop 0, so up to HTTP_MAX_REDIRECTS redirects are followed. One more
    // redirect ends the loop, and the exchange gives HTTP_BAD_RESPONSE.
    for (int hop = 0; hop <= HTTP_MAX_REDIRECTS; ++hop) {
        CResponseHead head;
        const HttpOutcome outcome = RunOnce(request, target, deadline, head, body);
        if (outcome != HTTP_DONE || !IsRedirect(head.status) || head.location.empty())
            return outcome;
        if (!FollowLocation(head.location, target))
            return HTTP_FAILED;
    }
    return HTTP_BAD_RESPONSE;
}

std::string HttpProxyFor(const std::string& host) {
    const char* proxy = std::getenv("http_proxy");
    const char* exempt = std::getenv("no_proxy");
    // An empty variable counts as unset, and an exempt host gets an empty text, which RunOnce
    // takes as a direct connection.
    if (!proxy || !*proxy || (exempt && ListedIn(Lower(host), exempt)))
        return {};
    std::string text = proxy;
    if (StartsWithNoCase(text, "http://"))
        text.erase(0, 7);
    else if (text.find("://") != std::string::npos)
        return {}; // a kind of proxy that plain HTTP cannot use
    // Cuts the path, then everything up to the last "@": "name@proxy:3128/" becomes "proxy:3128".
    // The path goes first, so that an "@" inside it is not taken for the end of the user part.
    text = text.substr(0, text.find('/'));
    text = text.substr(text.rfind('@') == std::string::npos ? 0 : text.rfind('@') + 1);
    std::string proxyHost;
    int port = HTTP_PORT;
    if (!ParseAuthority(text, proxyHost, port))
        return {};
    // The port is always written out and v6 brackets are put back, so that ParseAuthority can read
    // the result again in RunOnce.
    return (proxyHost.find(':') != std::string::npos ? "[" + proxyHost + "]" : proxyHost) + ":" +
           std::to_string(port);
}

} // namespace platform
