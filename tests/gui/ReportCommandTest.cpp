/*
 * Presses the report button of the real main window and checks the file written, the viewer it is
 * handed to and the folder the save dialog opens in. One history, built once, is loaded into a new
 * window before each test, and a replaced shell opener notes the files in m_opened instead of
 * starting programs. A test must put its answer into the script before the click, because the
 * dialog is answered while the command runs; afterwards it reads m_dialogs, m_opened and the
 * scratch folder.
 */
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/AppSettings.h"
#include "app/CQuillonDlg.h"
#include "app/DialogFolders.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"
#include "platform/Shell.h"
#include "report/CsvReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <memory>

// Qt Test calls init() and cleanup() around each data row as well, so rows share the history file
// and the folders but not the window.
class ReportCommandTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    std::unique_ptr<CQuillonDlg> m_dlg;
    // Owned by the window in m_dlg, so it dangles once cleanup() has run; init() points it at the
    // next script.
    CScriptedDialogs* m_dialogs = nullptr;
    QStringList m_opened;
    QString m_documents;

    CEnhancedListCtrl* List() const {
        return FindControl<CEnhancedListCtrl>(*m_dlg, CQuillonDlg::IDC_HISTORY_LIST);
    }
    // A failing QVERIFY here returns from this helper alone, so the calling test still goes on to
    // its own checks.
    void Report(const std::string& chosen, int filterIndex) {
        m_dialogs->nextFile = {true, QString::fromStdString(chosen), filterIndex};
        QVERIFY(RunCommand(*m_dlg, FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_REPORT)));
    }

private slots:
    void initTestCase() {
        platform::SetShellOpener([this](const std::string& target, platform::Viewer viewer) {
            m_opened << QString::fromStdString(target) +
                            (viewer == platform::Viewer::Browser ? " in browser" : " in editor");
            return 1;
        });
        const std::string path = m_dir.File("places.sqlite");
        std::string error;
        QVERIFY(ExecSql(path, std::string(CURRENT_SCHEMA) + PlacesSql(12), error));
        const QString home = QString::fromStdString(m_dir.File("home"));
        QDir().mkpath(home);
        UseHomeFolder(home.toStdString());
        m_documents = PrepareDocumentsFolder(home);
        // Started from a shortcut, the working folder is the program's own.
        const QString work = QString::fromStdString(m_dir.File("work"));
        QDir().mkpath(work);
        // Kept apart from Documents and from the reports folder, so that a save dialog falling
        // back to the working folder can be told from a right answer.
        QVERIFY(QDir::setCurrent(work));
    }
    void cleanupTestCase() { platform::SetShellOpener(nullptr); }
    void init() {
        // A report saved by an earlier test leaves its folder in the settings, which would change
        // where the next save dialog opens.
        ForgetDialogFolders();
        m_opened.clear();
        m_dlg = OpenScriptedWindow(m_dialogs);
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_dir.File("places.sqlite"))));
    }
    void cleanup() { m_dlg.reset(); }

    // filterIndex counts from 0 through the dialog's filters. The chosen type replaces what
    // follows the last dot, so "a.b.c" with 2 becomes "a.b.xml", while "list" without a dot just
    // gains ".html".
    void savesAndOpensEachType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("viewer");
        QTest::newRow("html") << "list" << 0 << "list.html"
                              << "browser";
        QTest::newRow("text replaces .csv") << "list.csv" << 1 << "list.txt"
                                            << "editor";
        QTest::newRow("xml") << "a.b.c" << 2 << "a.b.xml"
                             << "editor";
        QTest::newRow("csv") << "my.report" << 3 << "my.csv"
                             << "editor";
    }
    void savesAndOpensEachType() {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, saved);
        QFETCH(QString, viewer);
        const std::string savedPath = m_dir.File(saved.toStdString());
        WriteBytes(savedPath, std::string(100000, 'o')); // replaced without a question
        Report(m_dir.File(typed.toStdString()), filterIndex);
        const CFileDialogRequest& request = m_dialogs->lastRequest;
        QVERIFY(request.save);
        QCOMPARE(request.initialName, QStringLiteral("FirefoxHistoryList"));
        QCOMPARE(request.filters, (QStringList{"HTML File (*.html)", "Text File (*.txt)",
                                               "XML File (*.xml)", "CSV File (*.csv)"}));
        // This is what the window asked for, not the script's answer: it proposes HTML even after
        // earlier rows chose other types.
        QCOMPARE(request.filterIndex, 0);
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(m_opened, QStringList{QString::fromStdString(savedPath) + " in " + viewer});
        const std::string bytes = ReadBytes(savedPath);
        // The filler is longer than the report, so a file overwritten without being cut short
        // would still have 100000 bytes.
        QVERIFY(bytes.size() < 100000);
        QVERIFY(bytes.find("https://site12.example/page") != std::string::npos);
    }

    // Documents at first, then the folder the last report went to while it is
    // there; never the working folder or the program's own.
    void saveDialogOpensInDocumentsThenTheLastFolder_data() {
        QTest::addColumn<QString>("remembered"); // $REPORTS: a report written there first
        QTest::addColumn<QString>("expected");   // $DOCS: the Documents folder
        QTest::newRow("nothing yet") << ""
                                     << "$DOCS";
        QTest::newRow("the last report's folder") << "$REPORTS"
                                                  << "$REPORTS";
        QTest::newRow("a folder since removed") << "$DIR/gone"
                                                << "$DOCS";
        QTest::newRow("the program's folder") << "$APP"
                                              << "$DOCS";
    }
    void saveDialogOpensInDocumentsThenTheLastFolder() {
        QFETCH(QString, remembered);
        QFETCH(QString, expected);
        const QString reports = QString::fromStdString(m_dir.File("reports"));
        QDir().mkpath(reports);
        // Takes text by value because replace() edits in place. With a scratch folder /tmp/x,
        // "$DIR/gone" becomes "/tmp/x/gone", a folder that is not made.
        const auto place = [&](QString text) {
            return QDir::toNativeSeparators(
                text.replace("$REPORTS", reports)
                    .replace("$DIR", QString::fromStdString(m_dir.Path()))
                    .replace("$APP", QCoreApplication::applicationDirPath())
                    .replace("$DOCS", m_documents));
        };
        // A real save has to store its folder by itself; the other rows write the setting
        // directly.
        if (remembered == "$REPORTS")
            Report(m_dir.File("reports") + SEPARATOR + "list", 3);
        else if (!remembered.isEmpty())
            OpenSettings()->setValue(QString::fromLatin1(SETTING_REPORT_FOLDER), place(remembered));
        // The script repeats its last answer until told otherwise, so without this the second
        // dialog would save a report again instead of being cancelled.
        m_dialogs->nextFile = {};
        QVERIFY(RunCommand(*m_dlg, FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_REPORT)));
        QCOMPARE(m_dialogs->lastRequest.directory, place(expected));
        QVERIFY(m_dialogs->lastRequest.directory != QDir::toNativeSeparators(QDir::currentPath()));
    }

    // The dialog hands back "/" on every system; the file handed to the
    // viewer (a title bar shows it) has the system's separators only.
    void pathHandedOnIsAsTheSystemWritesIt() {
        // Where the system's separator is "/" already, both conversions change nothing and the
        // added ".txt" is what remains to check.
        const QString chosen =
            QDir::fromNativeSeparators(QString::fromStdString(m_dir.File("seen")));
        m_dialogs->nextFile = {true, chosen, 1};
        QVERIFY(RunCommand(*m_dlg, FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_REPORT)));
        QCOMPARE(m_opened, QStringList{QDir::toNativeSeparators(
                                           QString::fromStdString(m_dir.File("seen.txt"))) +
                                       " in editor"});
    }

    void rowsInTheOrderShown() {
        List()->OnColumnClick(2); // visits, descending
        List()->OnColumnClick(2); // ascending: site1 first
        Report(m_dir.File("sorted"), 3);
        const std::string csv = ReadBytes(m_dir.File("sorted.csv"));
        const size_t first = csv.find("https://site1.example/page");
        const size_t second = csv.find("https://site2.example/page");
        // npos is the largest size_t, so a missing site2 would otherwise pass the comparison
        // below.
        QVERIFY(first != std::string::npos && second != std::string::npos);
        QVERIFY(first < second);
    }

    void cancelWritesNothing() {
        m_dialogs->nextFile = {};
        QVERIFY(RunCommand(*m_dlg, FindControl<CxShadeButton>(*m_dlg, CQuillonDlg::IDC_REPORT)));
        QCOMPARE(m_dialogs->fileDialogs, 1);
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    void unwritableFolderSaysSo() {
        // The folder "missing" is not made beforehand, and the command must not make it either.
        Report(m_dir.File("missing/list"), 3);
        QCOMPARE(m_dialogs->messages,
                 (QList<CShownMessage>{{QString::fromLatin1(CSV_REPORT_ERROR_TEXT), "Veltrane",
                                        MB_OK | MB_ICONERROR}}));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!std::filesystem::exists(m_dir.File("missing")));
    }
};

QTEST_MAIN(ReportCommandTest)
#include "ReportCommandTest.moc"
