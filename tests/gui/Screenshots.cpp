// veltrane_screenshots: pictures of the real window for people to look at,
// made offscreen into screenshots/ beside the program; nothing is compared.
// readme.png is the README's picture (a history loaded from the command line,
// one row selected), which docs/update-screenshot copies into docs/; under
// LANGUAGE=de each picture is made in German, as readme-de.png and so on.
#include "BrowserHomes.h"
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CAboutDlg.h"
#include "app/CProfileChooser.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/WinFont.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Sites of the reserved .example domain, visited on a December afternoon.
const char README_ROWS[] =
    "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES"
    " (1, 'https://news.example/world/2026/12/16/winter-storm', 'Winter storm reaches the "
    "coast - News Example', 2, 1797436800000000),"
    " (2, 'https://mail.example/inbox', 'Inbox (3) - Example Mail', 41, 1797439500000000),"
    " (3, 'https://shop.example/cart', 'Your cart - Example Shop', 5, 1797431400000000),"
    " (4, 'https://maps.example/route?from=home&to=station', 'Route to the station - Maps', 3,"
    "  1797425100000000),"
    " (5, 'https://recipes.example/soup/pumpkin', 'Pumpkin soup in 30 minutes', 1,"
    "  1797418800000000),"
    " (6, 'https://video.example/watch?v=a1b2c3', 'Learning the cello, lesson 4', 7,"
    "  1797411600000000),"
    " (7, 'https://weather.example/forecast/oslo', 'Oslo: 10-day forecast', 12,"
    "  1797404400000000),"
    " (8, 'https://bank.example/login', 'Sign in - Example Bank', 9, 1797397200000000),"
    " (9, 'https://forum.example/t/cmake-install-rules/4812', 'CMake install rules - Forum', 2,"
    "  1797390000000000),"
    " (10, 'https://travel.example/trains/oslo-bergen', 'Oslo to Bergen by train', 4,"
    "  1797382800000000),"
    " (11, 'https://bookmarked.example/', 'Bookmarked: never listed', 30, 1797440000000000);"
    "INSERT INTO moz_bookmarks (id, type, fk, parent) VALUES (1, 1, 11, 0);";

} // namespace

class Screenshots : public QObject {
    Q_OBJECT

private:
    // Shared by the slots, which therefore use different names in it: places.sqlite, look.sqlite
    // and home.
    CScratchDir m_dir;

    QString m_language; // empty for English

    // name.png, or name-LANGUAGE.png for a window in another language.
    QString ShotPath(QString name) const {
        QDir folder(QCoreApplication::applicationDirPath());
        folder.mkpath(QStringLiteral("screenshots"));
        if (!m_language.isEmpty())
            name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('-') + m_language);
        return folder.filePath(QStringLiteral("screenshots/") + name);
    }

private slots:
    void initTestCase() {
        SubstituteWindowsFaces();
        // The system's language, as the program takes it (LANGUAGE=de and so on).
        m_language = platform::InstallTranslations();
    }

    void windowWithHistory() {
        const std::string db = m_dir.File("places.sqlite");
        std::string error;
        QVERIFY(ExecSql(db, std::string(CURRENT_SCHEMA) + README_ROWS, error));
        CStartOptions options;
        options.historyFile = QString::fromStdString(db);
        // Keeps the window from asking a server for the version while the picture is made.
        options.noUpdateCheck = true;
        CQuillonDlg dlg(options);
        // A box that comes up unexpectedly is answered by the script; a real one would wait for a
        // person.
        dlg.SetDialogSeam(std::make_unique<CScriptedDialogs>());
        QSignalSpy loaded(&dlg, &CQuillonDlg::historyLoaded);
        dlg.show();
        // wait() counts only a signal that arrives while it runs, so this relies on the load
        // ending after show() has returned.
        QVERIFY(loaded.wait(20000));
        auto* list = FindControl<CEnhancedListCtrl>(dlg, CQuillonDlg::IDC_HISTORY_LIST);
        // Eleven pages are inserted, and the one with a bookmark is left out, which gives 10.
        QCOMPARE(list->GetItemCount(), 10);
        list->selectRow(2);
        list->setFocus();
        // Where a user's history lies, instead of the test's scratch folder.
        FindControl<QLineEdit>(dlg, CQuillonDlg::IDC_PATH)
            ->setText(QStringLiteral("/home/alex/.mozilla/firefox/k3x9q2vd.default-release/"
                                     "places.sqlite"));
        // Lets the event loop deal with pending repaints before the window is grabbed.
        QTest::qWait(50);
        QVERIFY(dlg.grab().save(ShotPath(QStringLiteral("readme.png"))));
    }

    // The window at start and with rows, and the About box.
    void windowAndAboutBox() {
        const std::string history = m_dir.File("look.sqlite");
        std::string error;
        QVERIFY(ExecSql(history, std::string(CURRENT_SCHEMA) + PlacesSql(30), error));
        CQuillonDlg dlg(OfflineStart());
        dlg.SetDialogSeam(std::make_unique<CScriptedDialogs>());
        dlg.show();
        // Has to come before the load, as the same window is filled for the next picture.
        QVERIFY(dlg.grab().save(ShotPath(QStringLiteral("main-window-start.png"))));
        QVERIFY(ShowHistoryOf(dlg, QString::fromStdString(history)));
        QVERIFY(dlg.grab().save(ShotPath(QStringLiteral("main-window-loaded.png"))));
        CAboutDlg about;
        about.show();
        QVERIFY(about.grab().save(ShotPath(QStringLiteral("about-box.png"))));
    }

    // The path box's list open, over a home with every browser's profiles.
    void profileChooser() {
        // The home folder and its profiles are in place before the window is built, so they are
        // there whenever the chooser looks for them.
        UseHomeFolder(m_dir.File("home"));
        MakeHomeOfEveryBrowser(m_dir.File("home"));
        CQuillonDlg dlg(OfflineStart());
        dlg.SetDialogSeam(std::make_unique<CScriptedDialogs>());
        dlg.show();
        dlg.ProfileChooser().Open();
        QMenu* menu = dlg.ProfileChooser().Menu();
        QVERIFY(menu);
        QTest::qWait(50);
        // An open menu is a window of its own and is missing from the dialog's grab, so it is
        // painted on afterwards. Its position is in screen coordinates: with the dialog's corner
        // at (100, 80) and the menu at (130, 140), it is drawn at (30, 60).
        QPixmap shot = dlg.grab();
        QPainter painter(&shot);
        painter.drawPixmap(dlg.mapFromGlobal(menu->pos()), menu->grab());
        // The painter must let go of the pixmap before it is saved.
        painter.end();
        QVERIFY(shot.save(ShotPath(QStringLiteral("profile-chooser.png"))));
    }
};

QTEST_MAIN(Screenshots)
#include "Screenshots.moc"
