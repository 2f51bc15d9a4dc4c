/*
 * Drives the main window through its start options, its Browse button and its profile chooser, and
 * checks what reaches the path box, the message boxes and the file dialog's request. Tests that
 * need a window call Open, which gives the window a scripted dialog seam and keeps a plain pointer
 * to it, so that a test can set the next answer and read what was asked. One home, one working
 * folder and one history file are made once and shared. Tests that switch to another home rely on
 * cleanup to switch back, and init forgets the folders remembered from earlier dialogs.
 */
#include "BrowserHomes.h"
#include "ChromiumFixtures.h"
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CProfileChooser.h"
#include "app/CQuillonDlg.h"
#include "app/MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class StartAndBrowseTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    QString m_home;
    QString m_documents;
    QString m_db;
    // Owns the window and, through it, the script; m_dialogs may be used only while this holds the
    // window that Open made.
    std::unique_ptr<CQuillonDlg> m_dlg;
    CScriptedDialogs* m_dialogs = nullptr;

    // The script goes in after the constructor has run, so it answers only boxes that come up
    // later.
    void Open(const CStartOptions& options) {
        m_dlg = std::make_unique<CQuillonDlg>(options);
        auto script = std::make_unique<CScriptedDialogs>();
        // The move below empties script, so the plain pointer has to be taken first.
        m_dialogs = script.get();
        m_dlg->SetDialogSeam(std::move(script));
        m_dlg->show();
    }
    QLineEdit* PathBox() const { return FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_PATH); }

private slots:
    void initTestCase() {
        m_home = QString::fromStdString(m_dir.File("home"));
        QDir().mkpath(m_home);
        UseHomeFolder(m_home.toStdString());
        // Expects the home to be switched already; the result replaces $DOCS in the browse rows.
        m_documents = PrepareDocumentsFolder(m_home);
        // Started from a shortcut, the working folder is the program's own.
        const QString work = QString::fromStdString(m_dir.File("work"));
        QDir().mkpath(work);
        // A folder that no browse row expects, so a dialog that merely opens in the working folder
        // is noticed.
        QVERIFY(QDir::setCurrent(work));
        m_db = QString::fromStdString(m_dir.File("places.sqlite"));
        std::string error;
        // The 12 places are the count that fileFromTheCommandLineLoads expects in the list.
        QVERIFY(ExecSql(m_db.toStdString(), std::string(CURRENT_SCHEMA) + PlacesSql(12), error));
    }
    // Qt Test runs this before each test function and each data row, so a folder remembered in one
    // cannot decide the result of the next.
    void init() { ForgetDialogFolders(); }
    // Runs even after a failed check, which returns early from the test, so the home is put back
    // here and not at the end of the tests that change it. The window goes first, while its own
    // home is still in force.
    void cleanup() {
        m_dlg.reset();
        UseHomeFolder(m_home.toStdString());
    }

    void fileFromTheCommandLineLoads() {
        CStartOptions options;
        options.historyFile = m_db;
        options.noUpdateCheck = true;
        Open(options);
        // The spy sees only signals sent from here on, so the load must not end within Open. The
        // wait below runs the event loop in which it ends, for at most 20 seconds.
        QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
        QCOMPARE(PathBox()->text(), m_db);
        QVERIFY(loaded.wait(20000));
        QCOMPARE(
            FindControl<CEnhancedListCtrl>(*m_dlg, CQuillonDlg::IDC_HISTORY_LIST)->GetItemCount(),
            12);
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void missingFileFromTheCommandLineSaysSo() {
        CStartOptions options;
        options.historyFile = QString::fromStdString(m_dir.File("missing.sqlite"));
        options.noUpdateCheck = true;
        Open(options);
        // Polls while events run, as the box need not have come up by the time Open returns.
        QTRY_COMPARE(m_dialogs->messages.size(), 1);
        // The extra parentheses keep the commas within the braces from splitting the macro's
        // arguments.
        QCOMPARE(m_dialogs->messages.first(), (CShownMessage{QString::fromLatin1(MSG_PATH_MISSING),
                                                             "Veltrane", MB_OK | MB_ICONERROR}));
    }

    // The rows walk down the order of choice: the folder of the path in the box while it exists,
    // then Firefox's folder, then Documents.
    void browseStartsWhereTheHistoryIs_data() {
        QTest::addColumn<QString>("box");      // $DIR: the scratch folder
        QTest::addColumn<bool>("firefox");     // the home holds a Firefox folder
        QTest::addColumn<QString>("expected"); // $DOCS: the Documents folder
        QTest::newRow("the file's folder") << "$DIR/places.sqlite" << true << "$DIR";
        QTest::newRow("a missing file's existing folder") << "$DIR/gone.sqlite" << true << "$DIR";
        QTest::newRow("a folder") << "$DIR/home" << false << "$DIR/home";
        QTest::newRow("placeholder: Firefox's folder")
            << QString::fromLatin1(PATH_PLACEHOLDER) << true << "$FIREFOX";
        QTest::newRow("missing folder: Firefox's folder")
            << "$DIR/gone/places.sqlite" << true << "$FIREFOX";
        // A relative path whose folder is not there must lead to Documents, not to the working
        // folder it would be resolved against.
        QTest::newRow("no Firefox: Documents") << "relative/places.sqlite" << false << "$DOCS";
        QTest::newRow("empty, no Firefox: Documents") << "" << false << "$DOCS";
    }
    void browseStartsWhereTheHistoryIs() {
        QFETCH(QString, box);
        QFETCH(bool, firefox);
        QFETCH(QString, expected);
#ifdef Q_OS_WIN
        const QString firefoxFolder = m_home + "/AppData/Roaming/Mozilla/Firefox";
#else
        const QString firefoxFolder = m_home + "/.mozilla/firefox";
#endif
        // The rows share one home, so the folder written by an earlier row is removed first; "a
        // folder", for one, expects no Firefox but follows a row that made it.
        QDir(firefoxFolder).removeRecursively();
        if (firefox) {
            QDir().mkpath(firefoxFolder);
            // The profile folder x.default is named here but not made, so the rows expect
            // Firefox's own folder and not a profile's.
            WriteBytes((firefoxFolder + "/profiles.ini").toStdString(),
                       "[Profile0]\nName=default\nIsRelative=1\nPath=x.default\n");
        }
        const QString dir = QString::fromStdString(m_dir.Path());
        CStartOptions options;
        options.noUpdateCheck = true;
        Open(options);
        // Set after Open, because the window writes a text of its own into the box at start.
        PathBox()->setText(QString(box).replace("$DIR", dir));
        QTest::mouseClick(FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_BROWSE),
                          Qt::LeftButton);
        QCOMPARE(m_dialogs->fileDialogs, 1);
        // As the system writes paths.
        QCOMPARE(m_dialogs->lastRequest.directory,
                 QDir::toNativeSeparators(QString(expected)
                                              .replace("$DIR", dir)
                                              .replace("$FIREFOX", firefoxFolder)
                                              .replace("$DOCS", m_documents)));
        QVERIFY(m_dialogs->lastRequest.directory != QDir::toNativeSeparators(QDir::currentPath()));
        QVERIFY(m_dialogs->lastRequest.showHidden);
        QCOMPARE(m_dialogs->lastRequest.initialName, QStringLiteral("places.sqlite"));
    }

    // With nothing in the box, browsing starts where it last ended, while
    // that folder is there.
    void browseStartsInTheFolderLastBrowsedTo() {
        const QString elsewhere = QString::fromStdString(m_dir.File("elsewhere"));
        QDir().mkpath(elsewhere);
        CStartOptions options;
        options.noUpdateCheck = true;
        Open(options);
        auto* browse = FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_BROWSE);
        // The file is given with forward slashes and the box must show it with the system's
        // separators. Only the folder is made, not the file.
        m_dialogs->nextFile = {true, QDir::fromNativeSeparators(elsewhere) + "/places.sqlite", 0};
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(PathBox()->text(), QDir::toNativeSeparators(elsewhere + "/places.sqlite"));
        // With the box empty its path no longer decides, so only the remembered folder can lead
        // back to elsewhere.
        PathBox()->clear();
        m_dialogs->nextFile = {};
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(m_dialogs->lastRequest.directory, QDir::toNativeSeparators(elsewhere));
        // A remembered folder that is gone must not be proposed again; which folder takes its
        // place is left open here.
        QDir(elsewhere).removeRecursively();
        QTest::mouseClick(browse, Qt::LeftButton);
        QVERIFY(m_dialogs->lastRequest.directory != QDir::toNativeSeparators(elsewhere));
    }

    // Without Firefox, browsing starts in the folder of the browser built on it.
    void browseStartsInTheFolderOfABrowserBuiltOnFirefox() {
        // A home of its own keeps this browser's folder out of the shared home, where the rows
        // without Firefox expect Documents.
        const QString home = QString::fromStdString(m_dir.File("librewolf-home"));
#ifdef Q_OS_WIN
        const QString librewolf = home + "/AppData/Roaming/librewolf";
#else
        const QString librewolf = home + "/.librewolf";
#endif
        QDir().mkpath(librewolf);
        WriteBytes((librewolf + "/profiles.ini").toStdString(),
                   "[Profile0]\nName=Work\nIsRelative=1\nPath=w.Work\n");
        UseHomeFolder(QDir::toNativeSeparators(home).toStdString());
        CStartOptions options;
        options.noUpdateCheck = true;
        Open(options);
        // The folder w.Work is not made, so there is no history file to fill in and the box shows
        // the placeholder.
        QCOMPARE(PathBox()->text(), QString::fromLatin1(PATH_PLACEHOLDER));
        QTest::mouseClick(FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_BROWSE),
                          Qt::LeftButton);
        QCOMPARE(m_dialogs->lastRequest.directory, QDir::toNativeSeparators(librewolf));
    }

    // The path box's list names every profile found, of each browser, with a
    // mark for defaults; choosing one fills the box, which stays editable,
    // and Show History then shows that profile's rows.
    void theProfileChooserOffersEveryBrowsersProfiles() {
        const std::string home = m_dir.File("every-browser");
        // Must come before Open, which fills the path box from the profiles in this home.
        UseHomeFolder(home);
        std::vector<CFoundProfile> profiles = MakeHomeOfEveryBrowser(home);
        const std::vector<CFoundProfile> chromium = MakeHomeOfEveryChromium(home);
        // The order matters: line i of the chooser is compared with profiles[i], so the Chromium
        // profiles must be listed after the others.
        profiles.insert(profiles.end(), chromium.begin(), chromium.end());
        CStartOptions options;
        options.noUpdateCheck = true;
        Open(options);
        // At start: Firefox's default.
        QCOMPARE(PathBox()->text(),
                 QDir::toNativeSeparators(QString::fromStdString(profiles[2].historyFile)));
        // Compared again after the loop: choosing profiles and loading them must neither move nor
        // resize the box.
        const QRect designed = PathBox()->geometry();
        auto* list = FindControl<CEnhancedListCtrl>(*m_dlg, CQuillonDlg::IDC_HISTORY_LIST);
        for (size_t i = 0; i < profiles.size(); ++i) {
            const CFoundProfile& profile = profiles[i];
            // 1. Alt+Down opens the list, as on a drop-down list.
            PathBox()->setFocus();
            QTest::keyClick(PathBox(), Qt::Key_Down, Qt::AltModifier);
            QMenu* menu = m_dlg->ProfileChooser().Menu();
            QVERIFY(menu);
            QTRY_VERIFY(menu->isVisible());
            const QList<QAction*> lines = menu->actions();
            QCOMPARE(lines.size(), static_cast<int>(profiles.size()));
            QString expected =
                QString::fromStdString(profile.browser + " \xE2\x80\x93 " + profile.name);
            if (profile.isDefault)
                expected += QStringLiteral(" (default)");
            // A menu text doubles an ampersand that belongs to a name, so the pair is made single
            // again before comparing. text() returns a copy, which leaves the action as it is.
            QCOMPARE(lines[static_cast<int>(i)]->text().replace("&&", "&"), expected);
            // 2. The chosen profile fills the box.
            lines[static_cast<int>(i)]->trigger();
            QCOMPARE(PathBox()->text(),
                     QDir::toNativeSeparators(QString::fromStdString(profile.historyFile)));
            QVERIFY(!PathBox()->isReadOnly());
            // 3. Its rows.
            QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
            QTest::mouseClick(FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_SHOW_HISTORY),
                              Qt::LeftButton);
            QVERIFY(loaded.wait(20000));
            QCOMPARE(list->GetItemCount(), 1);
            // The address in the first column shows that this profile's file was loaded, which the
            // count of one row alone would not.
            QCOMPARE(list->GetItemText(0, 0), profile.address);
        }
        QCOMPARE(PathBox()->geometry(), designed);
    }

    // The mark that names a key stays a character in a profile's name.
    void aProfilesLineKeepsItsAmpersand() {
        CFirefoxProfile profile;
        profile.browser = "Floorp";
        profile.name = "Flat & Co";
        // "Flat & Co" must come out as "Flat && Co"; a single "&" would be taken as the key mark
        // and not be drawn.
        QCOMPARE(CProfileChooser::LineOf(profile),
                 QString::fromUtf8("Floorp \xE2\x80\x93 Flat && Co"));
        // Without a name the line falls back to the folder that holds the history file, here
        // k.flat.
        profile.name.clear();
        profile.historyFile = "/home/u/.floorp/k.flat/places.sqlite";
        profile.isDefault = true;
        QCOMPARE(CProfileChooser::LineOf(profile),
                 QString::fromUtf8("Floorp \xE2\x80\x93 k.flat (default)"));
    }
};

// Makes the QApplication that widgets need and runs the slots in the order declared. The generated
// .moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(StartAndBrowseTest)
#include "StartAndBrowseTest.moc"
