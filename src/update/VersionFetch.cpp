#include "VersionFetch.h"

#include "platform/StrCase.h"

#include <QByteArray>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int HTTP_PORT = 80;
// What Qt may hold of the body before we take it: the body limit cuts it, and
// a server that sends faster than that waits for us (TCP's flow control).
constexpr qint64 READ_BUFFER = 64 * 1024;

// ---- Text ----

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::string_view start(prefix);
    return platform::StrNICmp(text, start, start.size()) == 0;
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Decimal digits, all of them, without overflow.
bool ParseNumber(const std::string& text, uint64_t& value) {
    if (text.empty())
        return false;
    value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool ParseAuthority(const std::string& text, std::string& host, int& port) {
    std::string portText;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return false;
            portText = text.substr(close + 2);
        }
    } else {
        const size_t colon = text.rfind(':');
        host = text.substr(0, colon);
        if (colon != std::string::npos)
            portText = text.substr(colon + 1);
    }
    uint64_t number = HTTP_PORT;
    if (!portText.empty() && (!ParseNumber(portText, number) || number == 0 || number > 65535))
        return false;
    port = static_cast<int>(number);
    return !host.empty();
}

// Whether no_proxy's list names host or a domain above it.
bool ListedIn(const std::string& host, const std::string& list) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        std::string entry = platform::AsciiLower(TrimBlanks(list.substr(start, end - start)));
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

// Nothing that would end a request line or a header early.
bool IsSafeInRequest(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

// The address asked for, or an empty one when it cannot be a plain-HTTP address.
QUrl RequestUrl(const CFetchRequest& request) {
    const std::string path = request.path.empty() ? "/" : request.path;
    if (request.host.empty() || !IsSafeInRequest(request.host) || !IsSafeInRequest(path) ||
        path[0] != '/' || request.port <= 0 || request.port > 65535)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QString::fromStdString(request.host), QUrl::StrictMode);
    if (request.port != HTTP_PORT)
        url.setPort(request.port);
    const size_t query = path.find('?');
    url.setPath(QString::fromStdString(path.substr(0, query)), QUrl::TolerantMode);
    if (query != std::string::npos)
        url.setQuery(QString::fromStdString(path.substr(query + 1)), QUrl::TolerantMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// The status line and headers as they came, near enough: Qt keeps no count of their bytes.
size_t HeaderBytes(const QNetworkReply& reply) {
    size_t bytes =
        sizeof "HTTP/1.1 200 \r\n" - 1 +
        static_cast<size_t>(
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray().size()) +
        2; // the empty line that ends them
    for (const QNetworkReply::RawHeaderPair& pair : reply.rawHeaderPairs())
        bytes += static_cast<size_t>(pair.first.size() + pair.second.size()) + 4; // ": ", CRLF
    return bytes;
}

// What a finished reply's error says of the exchange. An HTTP status that Qt
// counts as an error is still a response: the status is not looked at. Qt
// tells a server that does not speak HTTP from one that hung up only by the
// retries it makes (a few, each on a new connection): both are failures.
FetchOutcome OutcomeOf(const QNetworkReply& reply) {
    const QNetworkReply::NetworkError error = reply.error();
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid();
    switch (error) {
    case QNetworkReply::NoError:
        // Qt can end a loop of redirects with an interim status as the last word.
        return answered && status.toInt() >= 200 ? FETCH_DONE : FETCH_BAD_RESPONSE;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::ProtocolFailure:
        return FETCH_BAD_RESPONSE;
    case QNetworkReply::ProtocolUnknownError: // a redirect to a scheme Qt does not know
        return FETCH_FAILED;
    default:
        break;
    }
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied &&
                              error <= QNetworkReply::UnknownContentError) ||
                             (error >= QNetworkReply::InternalServerError &&
                              error <= QNetworkReply::UnknownServerError) ||
                             error == QNetworkReply::ProxyAuthenticationRequiredError;
    return statusError && answered ? FETCH_DONE : FETCH_FAILED;
}

// Destroying a manager waits up to 5 s for its HTTP thread, which a server
// that sends headers without end keeps busy that long, and a manager whose
// thread is busy delays its next request as long. So a manager whose request
// was cut short by us is never used again nor destroyed: it is kept here,
// still reachable, and its thread, once it has taken the abort, idles until
// the process ends. One for each exchange cut short.
void Retire(std::unique_ptr<QNetworkAccessManager> manager) {
    static std::vector<std::unique_ptr<QNetworkAccessManager>>* const retired =
        new std::vector<std::unique_ptr<QNetworkAccessManager>>;
    retired->push_back(std::move(manager));
}

} // namespace

struct CVersionFetch::CImpl {
    QObject receiver; // the context of every connection and of the callback
    QTimer deadline;
    std::unique_ptr<QNetworkAccessManager> manager;
    QPointer<QNetworkReply> reply;
    CFetchRequest request;
    Done done;
    std::string body;
    int redirects = 0;
    unsigned generation = 0; // a callback queued for an earlier request is not run

    // Ends the exchange under way, if any, without a word to anyone.
    void Abandon() {
        ++generation;
        deadline.stop();
        done = nullptr;
        body.clear();
        if (QNetworkReply* const current = reply.data()) {
            reply.clear();
            QObject::disconnect(current, nullptr, &receiver, nullptr);
            if (!current->isFinished()) {
                current->abort();
                Retire(std::move(manager));
            }
            current->deleteLater();
        }
    }

    // Ends the exchange with outcome; done runs from the event loop, so that
    // whatever it does (deleting this object too) happens outside Qt's signals.
    void Finish(FetchOutcome outcome) {
        Done callback = std::move(done);
        std::string kept = outcome == FETCH_TIMED_OUT ? std::string() : std::move(body);
        Abandon();
        if (!callback)
            return;
        const unsigned current = generation;
        QMetaObject::invokeMethod(
            &receiver,
            [this, current, callback = std::move(callback), outcome, kept = std::move(kept)] {
                if (generation == current)
                    callback(outcome, kept);
            },
            Qt::QueuedConnection);
    }

    void OnMetaData() {
        if (request.maxHeader && HeaderBytes(*reply) > request.maxHeader)
            Finish(FETCH_HEADER_TOO_LONG);
    }

    void OnRedirected(const QUrl& target) {
        body.clear();
        if (++redirects > FETCH_MAX_REDIRECTS)
            return Finish(FETCH_BAD_RESPONSE);
        // Plain HTTP only, to any host: not https, nor any other scheme.
        if (target.scheme() != QLatin1String("http") || target.host().isEmpty())
            return Finish(FETCH_FAILED);
        emit reply->redirectAllowed();
    }

    // Takes what arrived, up to the body limit; anything past it ends the exchange.
    void OnReadyRead() {
        while (reply && reply->bytesAvailable() > 0) {
            if (request.maxBody && body.size() >= request.maxBody)
                return Finish(FETCH_DONE);
            qint64 wanted = reply->bytesAvailable();
            if (request.maxBody)
                wanted =
                    std::min<qint64>(wanted, static_cast<qint64>(request.maxBody - body.size()));
            const QByteArray piece = reply->read(wanted);
            if (piece.isEmpty())
                return;
            body.append(piece.constData(), static_cast<size_t>(piece.size()));
        }
    }

    void OnFinished() {
        OnReadyRead();
        if (reply)
            Finish(OutcomeOf(*reply));
    }
};

CVersionFetch::CVersionFetch() : m_impl(std::make_unique<CImpl>()) {
    m_impl->deadline.setSingleShot(true);
    CImpl* impl = m_impl.get();
    QObject::connect(&impl->deadline, &QTimer::timeout, &impl->receiver,
                     [impl] { impl->Finish(FETCH_TIMED_OUT); });
}

CVersionFetch::~CVersionFetch() {
    m_impl->Abandon();
    // A manager left is idle: its thread ends at once.
    m_impl->manager.reset();
}

void CVersionFetch::Start(const CFetchRequest& request, Done done) {
    CImpl* impl = m_impl.get();
    impl->Abandon();
    impl->request = request;
    impl->done = std::move(done);
    impl->redirects = 0;
    // 1. The deadline, for everything from here on.
    if (request.timeoutMs > 0)
        impl->deadline.start(request.timeoutMs);
    const QUrl url = RequestUrl(request);
    if (url.isEmpty())
        return impl->Finish(FETCH_FAILED);

    // 2. A manager of our own. The proxy is the environment's, read here on
    // the thread that owns the environment; the manager keeps nothing (no cache, no cookies sent,
    // no connection left open) from one check to the next.
    if (!impl->manager)
        impl->manager = std::make_unique<QNetworkAccessManager>();
    impl->manager->setProxy(HttpProxyFor(request.host));

    // 3. The request: Qt adds what it must (Host), we say the rest.
    QNetworkRequest ask(url);
    ask.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::UserVerifiedRedirectPolicy);
    ask.setMaximumRedirectsAllowed(FETCH_MAX_REDIRECTS);
    ask.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    ask.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    ask.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    ask.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    ask.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (!request.userAgent.empty())
        ask.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(request.userAgent));
    if (request.noCache) {
        ask.setRawHeader("Cache-Control", "no-cache");
        ask.setRawHeader("Pragma", "no-cache");
    }
    // The body as sent: Qt decompresses nothing, so the body limit counts the
    // bytes that arrive. Nothing of the user's languages is told.
    ask.setRawHeader("Accept-Encoding", "identity");
    ask.setRawHeader("Accept-Language", "*");
    ask.setRawHeader("Connection", "close");

    // 4. The exchange, answered on this thread.
    QNetworkReply* reply = impl->manager->get(ask);
    impl->reply = reply;
    reply->setReadBufferSize(
        request.maxBody ? std::min<qint64>(READ_BUFFER, static_cast<qint64>(request.maxBody) + 1)
                        : READ_BUFFER);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &impl->receiver,
                     [impl] { impl->OnMetaData(); });
    QObject::connect(reply, &QNetworkReply::redirected, &impl->receiver,
                     [impl](const QUrl& target) { impl->OnRedirected(target); });
    QObject::connect(reply, &QNetworkReply::readyRead, &impl->receiver,
                     [impl] { impl->OnReadyRead(); });
    QObject::connect(reply, &QNetworkReply::finished, &impl->receiver,
                     [impl] { impl->OnFinished(); });
}

QNetworkProxy HttpProxyFor(const std::string& host) {
    const QNetworkProxy none(QNetworkProxy::NoProxy);
    const char* proxy = std::getenv("http_proxy");
    const char* exempt = std::getenv("no_proxy");
    if (!proxy || !*proxy || (exempt && ListedIn(platform::AsciiLower(host), exempt)))
        return none;
    std::string text = proxy;
    if (StartsWithNoCase(text, "http://"))
        text.erase(0, 7);
    else if (text.find("://") != std::string::npos)
        return none; // a kind of proxy that is not HTTP
    text = text.substr(0, text.find('/'));
    text = text.substr(text.rfind('@') == std::string::npos ? 0 : text.rfind('@') + 1);
    std::string proxyHost;
    int port = HTTP_PORT;
    if (!ParseAuthority(text, proxyHost, port))
        return none;
    return QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(proxyHost),
                         static_cast<quint16>(port));
}
