#include "HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace platform {

namespace {

constexpr qint64 READ_CHUNK = 8192;

} // namespace

struct CHttpGet::CImpl {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    std::string body;
    size_t maxBody = 0;
    bool full = false;
    Done done;

    // Takes what has arrived, unless it would pass the limit: then reading stops.
    void ReadAvailable() {
        if (full || !reply)
            return;
        const qint64 available = reply->bytesAvailable();
        if (available <= 0)
            return;
        if (body.size() + static_cast<size_t>(available) > maxBody) {
            full = true;
            reply->abort();
            return;
        }
        const QByteArray chunk = reply->read(available);
        body.append(chunk.constData(), static_cast<size_t>(chunk.size()));
    }
    void Finish() {
        ReadAvailable();
        if (reply)
            reply->deleteLater();
        if (done) {
            const Done callback = std::move(done);
            done = nullptr;
            callback(body);
        }
    }
};

CHttpGet::CHttpGet() : m_impl(std::make_unique<CImpl>()) {}

CHttpGet::~CHttpGet() {
    if (m_impl->reply) {
        m_impl->done = nullptr;
        m_impl->reply->abort();
    }
}

void CHttpGet::Start(const CHttpRequest& request, Done done) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QString::fromStdString(request.host));
    url.setPort(request.port);
    url.setPath(QString::fromStdString(request.path));
    QNetworkRequest get(url);
    get.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(request.userAgent));
    if (request.noCache) {
        get.setRawHeader("Cache-Control", "no-cache");
        get.setRawHeader("Pragma", "no-cache");
        get.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    }
    if (request.timeoutMs > 0)
        get.setTransferTimeout(request.timeoutMs);

    m_impl->body.clear();
    m_impl->full = false;
    m_impl->maxBody = request.maxBody;
    m_impl->done = std::move(done);
    m_impl->reply = m_impl->manager.get(get);
    // Small reads, so that the body limit cuts between chunks of a few kilobytes.
    m_impl->reply->setReadBufferSize(READ_CHUNK);
    CImpl* impl = m_impl.get();
    QObject::connect(impl->reply, &QNetworkReply::readyRead, impl->reply,
                     [impl] { impl->ReadAvailable(); });
    QObject::connect(impl->reply, &QNetworkReply::finished, impl->reply,
                     [impl] { impl->Finish(); });
}

} // namespace platform
