#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "app/MainWindowTexts.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class StartAndBrowseTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    QString m_home;
    QString m_db;
    std::unique_ptr<CQuillonDlg> m_dlg;
    CScriptedDialogs* m_dialogs = nullptr;

    void Open(const CStartOptions& options) {
        m_dlg = std::make_unique<CQuillonDlg>(options);
        auto script = std::make_unique<CScriptedDialogs>();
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
        m_db = QString::fromStdString(m_dir.File("places.sqlite"));
        std::string error;
        QVERIFY(ExecSql(m_db.toStdString(), std::string(CURRENT_SCHEMA) + PlacesSql(12), error));
    }
    void cleanup() { m_dlg.reset(); }

    void fileFromTheCommandLineLoads() {
        CStartOptions options;
        options.historyFile = m_db;
        options.noUpdateCheck = true;
        Open(options);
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
        QTRY_COMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first(), (CShownMessage{QString::fromLatin1(MSG_PATH_MISSING),
                                                             "Veltrane", MB_OK | MB_ICONERROR}));
    }

    void browseStartsWhereTheHistoryIs_data() {
        QTest::addColumn<QString>("box");      // $DIR: the scratch folder
        QTest::addColumn<bool>("firefox");     // the home holds a Firefox folder
        QTest::addColumn<QString>("expected"); // $HOME: the home folder
        QTest::newRow("the file's folder") << "$DIR/places.sqlite" << true << "$DIR";
        QTest::newRow("a missing file's existing folder") << "$DIR/gone.sqlite" << true << "$DIR";
        QTest::newRow("a folder") << "$DIR/home" << false << "$DIR/home";
        QTest::newRow("placeholder: Firefox's folder")
            << QString::fromLatin1(PATH_PLACEHOLDER) << true << "$FIREFOX";
        QTest::newRow("missing folder: Firefox's folder")
            << "$DIR/gone/places.sqlite" << true << "$FIREFOX";
        QTest::newRow("no Firefox: home") << "relative/places.sqlite" << false << "$HOME";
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
        QDir(firefoxFolder).removeRecursively();
        if (firefox) {
            QDir().mkpath(firefoxFolder);
            WriteBytes((firefoxFolder + "/profiles.ini").toStdString(),
                       "[Profile0]\nName=default\nIsRelative=1\nPath=x.default\n");
        }
        const QString dir = QString::fromStdString(m_dir.Path());
        CStartOptions options;
        options.noUpdateCheck = true;
        Open(options);
        PathBox()->setText(QString(box).replace("$DIR", dir));
        QTest::mouseClick(FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_BROWSE),
                          Qt::LeftButton);
        QCOMPARE(m_dialogs->fileDialogs, 1);
        // As the system writes paths; the home folder as Qt knows it.
        QCOMPARE(m_dialogs->lastRequest.directory,
                 QDir::toNativeSeparators(QString(expected)
                                              .replace("$DIR", dir)
                                              .replace("$FIREFOX", firefoxFolder)
                                              .replace("$HOME", QDir::homePath())));
        QVERIFY(m_dialogs->lastRequest.showHidden);
        QCOMPARE(m_dialogs->lastRequest.initialName, QStringLiteral("places.sqlite"));
    }
};

QTEST_MAIN(StartAndBrowseTest)
#include "StartAndBrowseTest.moc"
