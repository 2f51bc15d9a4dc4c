// The window on a 1280x800 screen at 100%, 150% and 200%: the whole of it on
// the work area, every control inside it and apart from the others. A scale
// is the screen's own from the start of a process, so each one runs the
// window in a process of its own (this program with SHOW_WINDOW), which
// prints where everything is. On Linux the offscreen platform gets the
// screen; on Windows (under Wine) the real platform shows the window at the
// DPI of the user's settings, on the display the test session has.
#include "ScriptedDialogs.h"
#include "app/CQuillonDlg.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char SHOW_WINDOW[] = "--show-window";
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 800;
const QSize DESIGNED(742, 541);

QString Line(const QString& name, const QRect& rect) {
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(name)
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The child's side: the window shown, then where it and its controls are, in
// the screen's logical pixels.
int ShowWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    CQuillonDlg dlg(OfflineStart());
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg))
        return 2;
    // A window manager may place the window once more after it is shown.
    QTest::qWait(500);
    QString report;
    report += Line(QStringLiteral("screen"), dlg.screen()->geometry());
    report += Line(QStringLiteral("available"), dlg.screen()->availableGeometry());
    report += Line(QStringLiteral("frame"), dlg.frameGeometry());
    report += Line(QStringLiteral("client"), dlg.geometry());
    report += Line(QStringLiteral("minimum"), QRect(QPoint(), dlg.minimumSize()));
    // The controls, without the banner and the frame that lie under others.
    for (QWidget* control : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool numbered = false;
        const int id = control->objectName().toInt(&numbered);
        if (numbered && id > CQuillonDlg::IDC_BANNER && control->isVisible())
            report += Line(control->objectName(),
                           QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    }
    std::fputs(report.toUtf8().constData(), stdout);
    return 0;
}

// The rectangles a child printed, by name.
QHash<QString, QRect> Parse(const QByteArray& output) {
    QHash<QString, QRect> rects;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 5)
            rects.insert(
                QString::fromLatin1(fields[0]),
                QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt()));
    }
    return rects;
}

#ifdef Q_OS_WIN
constexpr char LOG_PIXELS[] = "LogPixels";

// The user's DPI setting, which a process reads as it starts; put back as it
// was when this ends.
class CDpiSetting {
public:
    explicit CDpiSetting(int dpi)
        : m_desktop(QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop"),
                    QSettings::NativeFormat),
          m_old(m_desktop.value(LOG_PIXELS)) {
        m_desktop.setValue(LOG_PIXELS, dpi);
        m_desktop.sync();
    }
    ~CDpiSetting() {
        if (m_old.isValid())
            m_desktop.setValue(LOG_PIXELS, m_old);
        else
            m_desktop.remove(LOG_PIXELS);
    }
    CDpiSetting(const CDpiSetting&) = delete;
    CDpiSetting& operator=(const CDpiSetting&) = delete;
    bool IsSet() const { return m_desktop.status() == QSettings::NoError; }

private:
    QSettings m_desktop;
    const QVariant m_old;
};
#endif

QString Describe(const QHash<QString, QRect>& rects) {
    QString text;
    for (auto it = rects.begin(); it != rects.end(); ++it)
        text += Line(it.key(), it.value());
    return text;
}

} // namespace

class ScreenScalesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Runs the window at dpi in a process of its own; what it printed.
    QHash<QString, QRect> RunWindow(int dpi) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
        // The real platform, at the DPI the user's settings name.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const CDpiSetting setting(dpi);
        if (!setting.IsSet())
            return {};
#else
        const QString config = m_dir.filePath(QStringLiteral("screen-%1.json").arg(dpi));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                                  "\"width\": %1, \"height\": %2, \"logicalDpi\": %3, "
                                  "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                       .arg(SCREEN_WIDTH)
                       .arg(SCREEN_HEIGHT)
                       .arg(dpi)
                       .toUtf8());
        file.close();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), "offscreen:configfile=" + config);
#endif
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SHOW_WINDOW)});
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            child.kill();
            child.waitForFinished();
            qWarning("%s", child.readAllStandardError().constData());
            return {};
        }
        return Parse(child.readAllStandardOutput());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
    }

    void theWindowFitsTheWorkArea_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("100%") << 96;
        QTest::newRow("150%") << 144;
        QTest::newRow("200%") << 192;
    }
    void theWindowFitsTheWorkArea() {
        QFETCH(int, dpi);
        QHash<QString, QRect> rects = RunWindow(dpi);
        QVERIFY2(rects.contains(QStringLiteral("frame")), "the window did not report");
        const QString all = Describe(rects);
        const QRect screen = rects.take(QStringLiteral("screen"));
        const QRect available = rects.take(QStringLiteral("available"));
        const QRect frame = rects.take(QStringLiteral("frame"));
        const QRect client = rects.take(QStringLiteral("client"));
        const QSize minimum = rects.take(QStringLiteral("minimum")).size();
        const QSize room = available.size() - (frame.size() - client.size());
#ifndef Q_OS_WIN
        QCOMPARE(screen.size(), QSize(SCREEN_WIDTH, SCREEN_HEIGHT) * 96 / dpi);
#endif
        // On a 1280x800 screen (under Wine, a display at least that large).
        const bool largeEnough = screen.width() * dpi / 96 >= SCREEN_WIDTH - 1 &&
                                 screen.height() * dpi / 96 >= SCREEN_HEIGHT - 1;
        // 1. Where the designed size fits, it is that; else the largest that fits.
        if (largeEnough) {
            QVERIFY2(available.contains(frame), qPrintable(all));
            QCOMPARE(client.size(), DESIGNED.boundedTo(room));
        } else {
            // A smaller screen may be too small: the title bar stays on it.
            QVERIFY2(available.contains(frame) || frame.topLeft() == available.topLeft(),
                     qPrintable(all));
            QCOMPARE(client.size(), DESIGNED.boundedTo(room).expandedTo(minimum));
        }
        // 2. Every control inside the window and apart from the others, the
        // removals among them.
        QVERIFY(rects.contains(QString::number(CQuillonDlg::IDC_REMOVE)));
        QVERIFY(rects.contains(QString::number(CQuillonDlg::IDC_REMOVE_ALL)));
        QVERIFY(rects.size() >= 10);
        const QList<QString> names = rects.keys();
        for (const QString& name : names) {
            QVERIFY2(client.contains(rects[name]), qPrintable(name + "\n" + all));
            if (largeEnough)
                QVERIFY2(available.contains(rects[name]), qPrintable(name + "\n" + all));
            for (const QString& other : names)
                QVERIFY2(name == other || !rects[name].intersects(rects[other]),
                         qPrintable(name + " / " + other + "\n" + all));
        }
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], SHOW_WINDOW) == 0)
        return ShowWindow(argc, argv);
    QApplication app(argc, argv);
    ScreenScalesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenScalesTest.moc"
