#include "HistoryFixtures.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Stands in for every web server: the program's requests reach it as their
// proxy. It counts the connections and answers none of them.
class CConnectionCounter : public QObject {
public:
    CConnectionCounter() {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { requests += socket->readAll(); });
            }
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections = 0;
    QByteArray requests;

private:
    QTcpServer m_server;
};

// A window that is up this long without a request makes none.
constexpr int QUIET_MS = 3000;
// The check's request comes at start-up, well within this.
constexpr int REQUEST_MS = 15000;

} // namespace

class VersionCheckOffTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    QString m_db;

private slots:
    void initTestCase() {
        m_db = QString::fromStdString(m_dir.File("places.sqlite"));
        std::string error;
        QVERIFY(ExecSql(m_db.toStdString(), std::string(CURRENT_SCHEMA) + PlacesSql(3), error));
    }

    void requestsMade_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offInSettings");
        QTest::addColumn<bool>("request");
        // VELTRANE_CHECK_BUILT=0: the program under test was built without the check.
        const bool built = qEnvironmentVariable("VELTRANE_CHECK_BUILT") != QStringLiteral("0");
        QTest::newRow("on, as it starts") << QStringList() << false << built;
        QTest::newRow("--no-update-check") << QStringList{"--no-update-check"} << false << false;
        QTest::newRow("off in the settings") << QStringList() << true << false;
        QTest::newRow("export") << QStringList{"--export", "csv", "-o", "-", m_db} << false
                                << false;
    }
    void requestsMade() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, offInSettings);
        QFETCH(bool, request);
        const QString home = QString::fromStdString(m_dir.File(QTest::currentDataTag()));
        const QString tmp = home + "/tmp";
        QDir().mkpath(tmp);
        if (offInSettings) {
            QDir().mkpath(home + "/.config/Orvexa");
            WriteBytes((home + "/.config/Orvexa/Veltrane.conf").toStdString(),
                       "[Updates]\ncheckAtStartup=false\n");
        }
        CConnectionCounter counter;
        QProcessEnvironment environment = ProgramEnvironment(home, tmp);
        // The window draws nowhere, with the platform plugin the tests are given.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")));
        environment.insert(QStringLiteral("http_proxy"), counter.Url());
        environment.insert(QStringLiteral("HTTP_PROXY"), counter.Url());

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(ProgramPath(), arguments);
        QVERIFY(program.waitForStarted());
#ifdef Q_OS_WIN
        // Under Wine the request of a window this test starts never reaches
        // the test's server, though it does when a shell starts the window.
        if (request)
            QSKIP("the request is not seen under Wine from a program the test starts");
#endif
        if (request)
            QTRY_VERIFY_WITH_TIMEOUT(counter.connections > 0, REQUEST_MS);
        else
            QTest::qWait(QUIET_MS);
        // A window is still up; an export has ended by itself.
        const bool exporting = arguments.contains(QStringLiteral("--export"));
        QCOMPARE(program.state() == QProcess::Running, !exporting);
        program.kill();
        program.waitForFinished();

        if (request)
            QTRY_VERIFY(counter.requests.contains("/product_versions.xml"));
        else
            QCOMPARE(counter.connections, 0);
    }
};

QTEST_GUILESS_MAIN(VersionCheckOffTest)
#include "VersionCheckOffTest.moc"
