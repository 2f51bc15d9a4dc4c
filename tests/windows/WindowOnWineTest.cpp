// veltrane.exe as a Windows user starts it: its own window, drawn by Qt's
// windows platform plugin (under Wine, on the tests' private display), with
// a Firefox profile in %APPDATA%. Its history is shown, and a picture of the
// screen is kept in the build folder for people to look at.
#include "HistoryFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <windows.h>

namespace {

constexpr wchar_t WINDOW_TITLE[] = L"Veltrane - www.orvexa.example";
constexpr int ROWS = 40;

HWND WaitForWindow(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (HWND window = FindWindowW(nullptr, WINDOW_TITLE); window && IsWindowVisible(window))
            return window;
        QThread::msleep(100);
    }
    return nullptr;
}

// A profile as Firefox leaves it: profiles.ini naming it, and its history.
QString MakeProfile(const QString& appData) {
    const QString firefox = appData + QStringLiteral("/Mozilla/Firefox");
    const QString profile = firefox + QStringLiteral("/Profiles/abcd1234.default-release");
    QDir().mkpath(profile);
    QFile ini(firefox + QStringLiteral("/profiles.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return {};
    ini.write("[Install4F96D1932A9F858E]\r\nDefault=Profiles/abcd1234.default-release\r\n\r\n"
              "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\n"
              "Path=Profiles/abcd1234.default-release\r\n");
    const QString places = profile + QStringLiteral("/places.sqlite");
    std::string error;
    if (!ExecSql(places.toStdString(), std::string(CURRENT_SCHEMA) + PlacesSql(ROWS), error))
        return {};
    return QDir::toNativeSeparators(places);
}

} // namespace

class WindowOnWineTest : public QObject {
    Q_OBJECT
private slots:
    void ShowsTheDefaultProfilesHistory() {
        // 1. A profile in a fresh %APPDATA%.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString places = MakeProfile(home.path() + QStringLiteral("/Roaming"));
        QVERIFY(!places.isEmpty());
        // 2. The program, on the real platform plugin, loading that file.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("APPDATA"),
                           QDir::toNativeSeparators(home.path() + QStringLiteral("/Roaming")));
        environment.insert(QStringLiteral("LOCALAPPDATA"),
                           QDir::toNativeSeparators(home.path() + QStringLiteral("/Local")));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/veltrane.exe"),
                      {QStringLiteral("--no-update-check"), places});
        QVERIFY(program.waitForStarted());
        // 3. Its window, once the rows are in.
        HWND window = WaitForWindow(30000);
        QVERIFY2(window, "no window of veltrane.exe appeared");
        QThread::msleep(3000);
        RECT frame{};
        QVERIFY(GetWindowRect(window, &frame));
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QVERIFY(!shot.isNull());
        shot.save(QStringLiteral(VELTRANE_SCREENSHOT_PATH));
        // 4. Something is drawn there: the banner, the buttons and the rows
        // have many colours, a blank or black window one or two.
        QSet<QRgb> colours;
        for (int y = std::max<int>(frame.top, 0); y < std::min<int>(frame.bottom, shot.height());
             y += 3)
            for (int x = std::max<int>(frame.left, 0); x < std::min<int>(frame.right, shot.width());
                 x += 3)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 64, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
        // 5. Closed as a user closes it.
        PostMessageW(window, WM_CLOSE, 0, 0);
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the window did not close on WM_CLOSE");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_MAIN(WindowOnWineTest)
#include "WindowOnWineTest.moc"
