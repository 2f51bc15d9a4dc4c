/*
 * Runs the window's version check against a small HTTP server on the loopback address and checks
 * the request sent, the link shown and the time taken. Server and window share the test's thread,
 * so the server answers only while the test runs the event loop, which is how a check that blocked
 * the window would be found out. Check() starts a check, uses the window meanwhile and waits for
 * versionChecked; the tests then read the link's text. Each test and data row gets a new window,
 * so the link starts without a text from an earlier one.
 */
#include "update/VersionCheck.h"
#include "ProductSettings.h"
#include "ScriptedDialogs.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "controls/CStaticHyperLink.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A version server on 127.0.0.1 that records the request and answers as told.
class CVersionServer : public QObject {
public:
    // TRICKLE sends a byte every 100 ms for ever, ENDLESS_HEADERS header lines
    // as fast as they are taken.
    enum Mode { ANSWER, STALL, TRICKLE, ENDLESS_HEADERS };
    CVersionServer(Mode mode, QByteArray response) : m_mode(mode), m_response(std::move(response)) {
        // Port 0 lets the system pick a free port, which Port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnRequest(socket); });
        });
    }
    int Port() const { return m_server.serverPort(); }
    // What has been received so far, over all connections. Tests read it to see the headers, or to
    // know that the request has arrived.
    QByteArray request;

private:
    // A request may arrive in pieces, so it is gathered until the blank line that ends the
    // headers; a GET has no body to wait for. STALL records the request as well, but leaves the
    // connection open and silent.
    void OnRequest(QTcpSocket* socket) {
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || m_mode == STALL)
            return;
        if (m_mode == TRICKLE)
            return Trickle(socket);
        if (m_mode == ENDLESS_HEADERS)
            return SendHeadersForEver(socket);
        socket->write(m_response);
        // Closes only after the pending bytes are written, so the response is not cut off.
        socket->disconnectFromHost();
    }
    // The head is 87 bytes, so sending it takes 8.7 s, and spaces follow. A check with a deadline
    // of 1500 ms has seen about 15 bytes by then, not even the whole status line.
    void Trickle(QTcpSocket* socket) {
        const QByteArray head =
            "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + VersionBody();
        // The socket owns the timer, so the writing stops when the socket is destroyed. The count
        // of bytes sent lives inside the lambda.
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, head, sent = 0]() mutable {
            socket->write(sent < head.size() ? head.mid(sent, 1) : QByteArray(" "));
            ++sent;
        });
        timer->start(100);
    }
    // The blank line that would end the headers is not sent. Each bytesWritten signal leads to
    // more writing, but only while under 65536 bytes are queued: a line is 1012 bytes and 64 of
    // them 64768, so the queue stays below about 130 KB however slowly the client reads.
    void SendHeadersForEver(QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\n");
        const QByteArray line = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, line] {
            if (socket->bytesToWrite() < 65536)
                socket->write(line.repeated(64));
        });
        socket->write(line);
    }
    static QByteArray VersionBody() { return "<Veltrane><version>1.1</version></Veltrane>"; }
    QTcpServer m_server;
    Mode m_mode;
    QByteArray m_response;
};

// The length is counted from the body, so the client can tell where it ends.
QByteArray Response(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray VERSION_1_1 = "<products><Veltrane><version>1.1</version></Veltrane></products>";

// A port where nothing listens.
int ClosedPort() {
    // Listening for a moment yields a port number that was free; once closed, a connection to it
    // is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class VersionCheckTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CQuillonDlg> m_dlg;
    CScriptedDialogs* m_dialogs = nullptr;

    CStaticHyperLink* NewVersionLink() const {
        return FindControl<CStaticHyperLink>(*m_dlg, CQuillonDlg::IDC_NEW_VERSION);
    }
    // Runs the window's check against port; the window must answer meanwhile,
    // and the check end by its deadline.
    void Check(int port, int timeoutMs) {
        // Attached before the check starts, so that no signal is missed.
        QSignalSpy checked(m_dlg.get(), &CQuillonDlg::versionChecked);
        QElapsedTimer clock;
        clock.start();
        m_dlg->VersionCheckThreadProc("127.0.0.1", port, timeoutMs);
        // Back before any answer: the servers here answer on this thread only.
        QCOMPARE(checked.count(), 0);
        auto* path = FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_PATH);
        // The text must still be there when the check has ended, which shows that the check leaves
        // the box alone.
        path->setText(QStringLiteral("typed while checking"));
        // Waiting runs the event loop, and so the server too. The wait is longer than the time
        // allowed below: with a time-out of 500 ms it lasts up to 5500 ms while the limit is 4500
        // ms, so a check that ends a little late is reported with its time.
        QVERIFY(checked.wait(timeoutMs + 5000));
        QVERIFY2(clock.elapsed() < timeoutMs + 4000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(path->text(), QStringLiteral("typed while checking"));
        // However the check ends, it must not raise a message box.
        QVERIFY(m_dialogs->messages.isEmpty());
    }

private slots:
    void init() { m_dlg = OpenScriptedWindow(m_dialogs); }
    void cleanup() { m_dlg.reset(); }

    void requestAsked() {
        CVersionServer server(CVersionServer::ANSWER, Response("200 OK", VERSION_1_1));
        Check(server.Port(), 5000);
        // Splitting at the line feed leaves the carriage return on each line, hence the \r in the
        // expected text.
        const QList<QByteArray> lines = server.request.split('\n');
        QCOMPARE(lines.first(), QByteArray("GET /product_versions.xml HTTP/1.1\r"));
        // The headers are compared byte for byte, spelling included. The leading line break makes
        // sure that the match begins a header line.
        QVERIFY(server.request.contains("\r\nUser-Agent: Veltrane Verion Checker\r\n"));
        QVERIFY(server.request.contains("\r\nCache-Control: no-cache\r\n"));
        QVERIFY(server.request.contains("\r\nPragma: no-cache\r\n"));
        QCOMPARE(NewVersionLink()->text(),
                 QStringLiteral("New Version 1.1 is Available, Download Now"));
        QVERIFY(NewVersionLink()->isVisible());
        QCOMPARE(NewVersionLink()->LinkUrl(), QStringLiteral(PRODUCT_PAGE_URL));
    }

    void silentFailures_data() {
        // 0 refused, 1 error page, 2 stall, 3 same version, 4 error page with a version,
        // 5 trickle, 6 endless headers
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << 0 << QString();
        QTest::newRow("404 with a body") << 1 << QString();
        QTest::newRow("stalled past the time-out") << 2 << QString();
        QTest::newRow("a byte every 100 ms past the deadline") << 5 << QString();
        QTest::newRow("headers without end") << 6 << QString();
        QTest::newRow("same version") << 3 << QString();
        // The one row that expects a link: a version in the body counts even when the status is
        // 404.
        QTest::newRow("error page naming a version")
            << 4 << QStringLiteral("New Version 2.0 is Available, Download Now");
    }
    // For mode 0 no server is made, and the null pointer selects the closed port below. Check()
    // itself asserts the silence and the deadline; only the link's text is left to compare.
    void silentFailures() {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        const QByteArray page = "<html><body>Not Found</body></html>";
        std::unique_ptr<CVersionServer> server;
        if (mode == 1)
            server = std::make_unique<CVersionServer>(CVersionServer::ANSWER,
                                                      Response("404 Not Found", page));
        if (mode == 2)
            server = std::make_unique<CVersionServer>(CVersionServer::STALL, QByteArray());
        if (mode == 3)
            server = std::make_unique<CVersionServer>(
                CVersionServer::ANSWER,
                Response("200 OK", "<Veltrane><version>1.0</version></Veltrane>"));
        if (mode == 5)
            server = std::make_unique<CVersionServer>(CVersionServer::TRICKLE, QByteArray());
        if (mode == 6)
            server =
                std::make_unique<CVersionServer>(CVersionServer::ENDLESS_HEADERS, QByteArray());
        if (mode == 4) // the status is not looked at
            server = std::make_unique<CVersionServer>(
                CVersionServer::ANSWER,
                Response("404 Not Found", "<Veltrane><version>2.0</version></Veltrane>"));
        // Each byte of the trickle comes well within any wait for it: only the deadline ends it.
        const int timeoutMs = mode == 2 ? 500 : mode == 5 ? 1500 : 5000;
        // The stall gets 500 ms, since its whole time-out has to run out. The endless headers get
        // 5000 ms, and Check() allows 9000 ms for them.
        Check(server ? server->Port() : ClosedPort(), timeoutMs);
        QCOMPARE(NewVersionLink()->text(), shown);
    }

    void closingTheWindowDoesNotWait() {
        CVersionServer server(CVersionServer::STALL, QByteArray());
        QSignalSpy checked(m_dlg.get(), &CQuillonDlg::versionChecked);
        m_dlg->VersionCheckThreadProc("127.0.0.1", server.Port(), 30000);
        // Closing the window tests something only while a check is under way, so this waits until
        // the server holds the whole request.
        QTRY_VERIFY_WITH_TIMEOUT(server.request.contains("\r\n\r\n"), 20000);
        QElapsedTimer clock;
        clock.start();
        m_dlg.reset();
        // Far less than the check's deadline, while the server still says nothing.
        QVERIFY(clock.elapsed() < 5000);
        // Gives a result still queued the chance to arrive; none may be reported once the window
        // is gone.
        QCoreApplication::processEvents();
        QCOMPARE(checked.count(), 0);
    }

    void bodyOverTheLimit() {
        // The published version near the start is read; one past the limit is not.
        QByteArray early = VERSION_1_1 + QByteArray(250000, ' ');
        CVersionServer first(CVersionServer::ANSWER, Response("200 OK", early));
        Check(first.Port(), 5000);
        QCOMPARE(NewVersionLink()->text(),
                 QStringLiteral("New Version 1.1 is Available, Download Now"));
        // The same window runs both checks, so the first result must be cleared or it would pass
        // for the second.
        NewVersionLink()->setText(QString());
        // Here the version comes after 210000 spaces. The body is well formed for its length, so
        // the empty link shows that reading stopped before the version.
        QByteArray late = QByteArray(210000, ' ') + VERSION_1_1;
        CVersionServer second(CVersionServer::ANSWER, Response("200 OK", late));
        Check(second.Port(), 5000);
        QCOMPARE(NewVersionLink()->text(), QString());
    }
};

QTEST_MAIN(VersionCheckTest)
#include "VersionCheckTest.moc"
