#include "HistoryFixtures.h"
#include "ProductSettings.h"
#include "ProgramRun.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "app/CQuillonDlg.h"
#include "controls/CxShadeButton.h"
#include "platform/Shell.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

// Rows that exercise every writer's quoting, a bookmarked place and a
// non-web address (both left out), and a NULL date.
const char FIXTURE_ROWS[] =
    "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES"
    " (1, 'https://a.example/?q=1&r=<2>', 'Ampersand & <angle> \"quotes\", commas', 3,"
    "  1700000000000000),"
    " (2, 'http://b.example/', 'Ünïcödé — 日本語', 1, 1690000000000000),"
    " (3, 'ftp://files.example/pub', '', 0, NULL),"
    " (4, 'https://bookmarked.example/', 'Kept', 5, 1710000000000000),"
    " (5, 'about:config', 'Not web', 1, 1710000000000000),"
    " (6, 'https://c.example/path,with,commas', 'Line' || char(10) || 'break', 2,"
    "  1695000000000000),"
    " (7, 'HTTPS://UPPER.example/', 'T', 1, 1680000000000000);"
    "INSERT INTO moz_bookmarks (id, type, fk, parent) VALUES (1, 1, 4, 0);";

const char* const FORMATS[] = {"html", "txt", "xml", "csv"};

// A profile folder with a history file of its own under home.
void MakeProfile(const QString& iniFolder, const QString& profileFolder) {
    QDir().mkpath(profileFolder);
    std::string error;
    ExecSql((profileFolder + "/places.sqlite").toStdString(),
            std::string(CURRENT_SCHEMA) + FIXTURE_ROWS, error);
    QDir().mkpath(iniFolder);
}

void WriteText(const QString& path, const QString& text) {
    WriteBytes(path.toStdString(), text.toStdString());
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    QString m_db;                           // the fixture
    QString m_home;                         // a home without Firefox
    QString m_tmp;                          // the program's temporary folder
    std::map<QString, QByteArray> m_window; // the window's report bytes by format

    QString Path(const QString& name) const {
        return QString::fromStdString(m_dir.File(name.toStdString()));
    }
    QString Expand(QString text) const {
        return text.replace(QStringLiteral("$DIR"), QString::fromStdString(m_dir.Path()))
            .replace(QStringLiteral("$DB"), m_db);
    }
    QStringList Expand(const QStringList& list) const {
        QStringList expanded;
        for (const QString& item : list)
            expanded << Expand(item);
        return expanded;
    }
    // What a "=window:FORMAT" expectation stands for; other texts as they are.
    QByteArray Expected(const QString& expectation) const {
        if (expectation.startsWith(QStringLiteral("=window:")))
            return m_window.at(expectation.mid(8));
        return Expand(expectation).toUtf8();
    }

    // The window's own Report of the fixture, for each format.
    void ReportsFromTheWindow() {
        platform::SetShellOpener([](const std::string&, platform::Viewer) { return 1; });
        CScriptedDialogs* dialogs = nullptr;
        std::unique_ptr<CQuillonDlg> dlg = OpenScriptedWindow(dialogs);
        QVERIFY(ShowHistoryOf(*dlg, m_db));
        for (int type = 0; type < 4; ++type) {
            const QString path = Path(QStringLiteral("window.") + FORMATS[type]);
            dialogs->nextFile = {true, path, type};
            QVERIFY(RunCommand(*dlg, dlg->findChild<CxShadeButton*>(QStringLiteral("1011"))));
            m_window[FORMATS[type]] = QByteArray::fromStdString(ReadBytes(path.toStdString()));
            QVERIFY(!m_window[FORMATS[type]].isEmpty());
        }
        QVERIFY(dialogs->messages.isEmpty());
        platform::SetShellOpener(nullptr);
    }

private slots:
    void initTestCase() {
        m_db = Path(QStringLiteral("places.sqlite"));
        m_home = Path(QStringLiteral("home"));
        m_tmp = Path(QStringLiteral("tmp"));
        QDir().mkpath(m_home);
        QDir().mkpath(m_tmp);
        std::string error;
        QVERIFY2(ExecSql(m_db.toStdString(), std::string(CURRENT_SCHEMA) + FIXTURE_ROWS, error),
                 error.c_str());
        WriteText(Path(QStringLiteral("notdb.sqlite")), QStringLiteral("not a database\n"));
        ReportsFromTheWindow();
        // The window's reports hold the rows it loaded, and only those.
        QVERIFY(m_window["csv"].contains("https://a.example/?q=1&r=<2>"));
        QVERIFY(!m_window["csv"].contains("bookmarked.example"));
    }

    void invocations_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // exact, "^" for a start, "=window:F" for a report
        QTest::addColumn<QString>("err");  // exact
        QTest::addColumn<QString>("file"); // $DIR/out: "=window:F", or empty for none
        const QString tryHelp = QStringLiteral("Try 'veltrane --help' for more information.\n");
        const QString usage = QStringLiteral("^Usage: veltrane [OPTION]... [FILE]\n");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << ""
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << ""
                            << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << 0
            << QStringLiteral("Veltrane " PRODUCT_VERSION "\n" PRODUCT_LEGAL_NOTICE "\n") << ""
            << "";
        for (const char* format : FORMATS) {
            const QString window = QStringLiteral("=window:") + format;
            QTest::addRow("%s to a file", format)
                << QStringList{"--export", format, "--output", "$DIR/out", "$DB"} << 0 << ""
                << "" << window;
            QTest::addRow("%s to standard output", format)
                << QStringList{"--export", format, "-o", "-", "$DB"} << 0 << window << ""
                << "";
        }
        QTest::newRow("format in capitals, attached values")
            << QStringList{"--export=CSV", "--output=-", "$DB"} << 0 << "=window:csv"
            << ""
            << "";
        QTest::newRow("missing file")
            << QStringList{"--export", "csv", "-o", "$DIR/out", "$DIR/missing.sqlite"} << 1 << ""
            << "veltrane: $DIR/missing.sqlite: no such file\n"
            << "";
        QTest::newRow("non-database file")
            << QStringList{"--export", "csv", "-o", "$DIR/out", "$DIR/notdb.sqlite"} << 1 << ""
            << "veltrane: $DIR/notdb.sqlite: not a Firefox history file\n"
            << "";
        QTest::newRow("a folder named as the file")
            << QStringList{"--export", "csv", "-o", "$DIR/out", "$DIR"} << 1 << ""
            << "veltrane: $DIR: cannot read it: it is a folder\n"
            << "";
        QTest::newRow("unknown format")
            << QStringList{"--export", "pdf", "-o", "$DIR/out", "$DB"} << 2 << ""
            << "veltrane: unknown format 'pdf' (use html, txt, xml or csv)\n" + tryHelp << "";
        QTest::newRow("export without output")
            << QStringList{"--export", "csv", "$DB"} << 2 << ""
            << "veltrane: --export needs --output OUT (- for standard output)\n" + tryHelp << "";
        QTest::newRow("output without export")
            << QStringList{"-o", "$DIR/out", "$DB"} << 2 << ""
            << "veltrane: --output needs --export\n" + tryHelp << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << "veltrane: Unknown option 'bogus'.\n" + tryHelp << "";
        QTest::newRow("two files")
            << QStringList{"--export", "csv", "-o", "-", "$DB", "$DB"} << 2 << ""
            << "veltrane: only one FILE may be given\n" + tryHelp << "";
        QTest::newRow("output over the history file")
            << QStringList{"--export", "csv", "-o", "$DB", "$DB"} << 1 << ""
            << "veltrane: $DB: would overwrite the history file; choose another output\n"
            << "";
        QTest::newRow("output folder missing")
            << QStringList{"--export", "csv", "-o", "$DIR/no/out", "$DB"} << 1 << ""
            << "veltrane: $DIR/no/out: cannot write the report\n"
            << "";
        QTest::newRow("no file and no profile")
            << QStringList{"--export", "csv", "-o", "$DIR/out"} << 1 << ""
            << "veltrane: no default Firefox profile found; name the history file (see "
               "--list-profiles)\n"
            << "";
#ifndef Q_OS_WIN
        // Windows always has a display.
        QTest::newRow("window without a display")
            << QStringList{"$DB"} << 1 << ""
            << "veltrane: no display to open the window on; --export writes a report without "
               "one (see --help)\n"
            << "";
#endif
        QTest::newRow("export and list profiles")
            << QStringList{"--export", "csv", "-o", "$DIR/out", "--list-profiles"} << 2 << ""
            << "veltrane: --export and --list-profiles exclude each other\n" + tryHelp << "";
        QTest::newRow("list profiles and export, with a file")
            << QStringList{"--list-profiles", "--export=txt", "--output=-", "$DB"} << 2 << ""
            << "veltrane: --export and --list-profiles exclude each other\n" + tryHelp << "";
        QTest::newRow("profiles with a file")
            << QStringList{"--list-profiles", "$DB"} << 2 << ""
            << "veltrane: --list-profiles takes no FILE\n" + tryHelp << "";
    }
    void invocations() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, file);
        QFile::remove(Path(QStringLiteral("out")));
        const std::string before = ReadBytes(m_db.toStdString());

        const CProgramRun run = RunProgram(Expand(arguments), ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err), Expand(err));
        QCOMPARE(run.exitCode, exitCode);
        if (out.startsWith(QLatin1Char('^')))
            QVERIFY2(run.out.startsWith(Expected(out.mid(1))), run.out.constData());
        else
            QCOMPARE(run.out, Expected(out));
        const QString written = Path(QStringLiteral("out"));
        if (file.isEmpty())
            QVERIFY(!QFile::exists(written));
        else
            QCOMPARE(QByteArray::fromStdString(ReadBytes(written.toStdString())), Expected(file));
        // The history file is never changed, and no copy of it is left behind.
        QVERIFY(ReadBytes(m_db.toStdString()) == before);
        QCOMPARE(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Every profiles.ini of the user's, in folder order; the default marked.
#ifdef _WIN32
    // The roaming folder's, then the Microsoft Store build's; paths as Windows writes them.
    void listProfiles() {
        const QString home = Path(QStringLiteral("profiles-home"));
        const QString roaming = home + "/AppData/Roaming/Mozilla/Firefox";
        const QString store = home +
                              "/AppData/Local/Packages/Mozilla.Firefox_n80bbvh6b1yt2/LocalCache/"
                              "Roaming/Mozilla/Firefox";
        const QString elsewhere = QDir::toNativeSeparators(Path(QStringLiteral("elsewhere/work")));
        MakeProfile(roaming, roaming + "/Profiles/a.default-release");
        MakeProfile(roaming, roaming + "/Profiles/b.esr");
        MakeProfile(roaming, elsewhere);
        MakeProfile(store, store + "/Profiles/s.default");
        // Two installs; the first install's default is the one in use.
        WriteText(roaming + "/profiles.ini",
                  "[Install308046B0AF4A39CB]\r\nDefault=Profiles/b.esr\r\nLocked=1\r\n\r\n"
                  "[Install11457493C5A56847]\r\nDefault=Profiles/a.default-release\r\n\r\n"
                  "[Profile2]\r\nName=work\r\nIsRelative=0\r\nPath=" +
                      elsewhere +
                      "\r\n\r\n"
                      "[Profile1]\r\nName=default-release\r\nIsRelative=1\r\n"
                      "Path=Profiles/a.default-release\r\n\r\n"
                      "[Profile0]\r\nName=esr\r\nIsRelative=1\r\nPath=Profiles/b.esr\r\n"
                      "Default=1\r\n");
        WriteText(store + "/profiles.ini",
                  "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/s.default\r\n");

        const CProgramRun run = RunProgram({"--list-profiles"}, ProgramEnvironment(home, m_tmp));

        const QString nativeRoaming = QDir::toNativeSeparators(roaming);
        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromUtf8(run.out),
                 "  work\t" + elsewhere + "\\places.sqlite\n" + "  default-release\t" +
                     nativeRoaming +
                     "\\Profiles\\a.default-release\\places.sqlite\n"
                     "* esr\t" +
                     nativeRoaming + "\\Profiles\\b.esr\\places.sqlite\n" + "  default\t" +
                     QDir::toNativeSeparators(store) + "\\Profiles\\s.default\\places.sqlite\n");
#else
    void listProfiles() {
        const QString home = Path(QStringLiteral("profiles-home"));
        const QString xdg = home + "/.config/mozilla/firefox";
        const QString classic = home + "/.mozilla/firefox";
        const QString snap = home + "/snap/firefox/common/.mozilla/firefox";
        const QString flatpak = home + "/.var/app/org.mozilla.firefox/.mozilla/firefox";
        const QString elsewhere = Path(QStringLiteral("elsewhere/work"));
        MakeProfile(xdg, xdg + "/Profiles/a.default-release");
        MakeProfile(xdg, xdg + "/Profiles/b.esr");
        MakeProfile(classic, elsewhere);
        MakeProfile(snap, snap + "/s.default");
        MakeProfile(flatpak, flatpak + "/f.default");
        // Two installs; the first install's default is the one in use.
        WriteText(xdg + "/profiles.ini",
                  "[Install4F96D1932A9F858E]\nDefault=Profiles/b.esr\nLocked=1\n\n"
                  "[Install11457493C5A56847]\nDefault=Profiles/a.default-release\n\n"
                  "[Profile1]\nName=default-release\nIsRelative=1\n"
                  "Path=Profiles/a.default-release\n\n"
                  "[Profile0]\nName=esr\nIsRelative=1\nPath=Profiles/b.esr\nDefault=1\n\n"
                  "[General]\nStartWithLastProfile=1\nVersion=2\n");
        WriteText(classic + "/profiles.ini",
                  "[Profile0]\nName=work\nIsRelative=0\nPath=" + elsewhere + "\n");
        WriteText(snap + "/profiles.ini",
                  "[Profile0]\nName=default\nIsRelative=1\nPath=s.default\n");
        WriteText(flatpak + "/profiles.ini",
                  "[Profile0]\nName=default\nIsRelative=1\nPath=f.default\n");

        const CProgramRun run = RunProgram({"--list-profiles"}, ProgramEnvironment(home, m_tmp));

        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromUtf8(run.out), "  default-release\t" + xdg +
                                                 "/Profiles/a.default-release/places.sqlite\n"
                                                 "* esr\t" +
                                                 xdg +
                                                 "/Profiles/b.esr/places.sqlite\n"
                                                 "  work\t" +
                                                 elsewhere +
                                                 "/places.sqlite\n"
                                                 "  default\t" +
                                                 snap +
                                                 "/s.default/places.sqlite\n"
                                                 "  default\t" +
                                                 flatpak + "/f.default/places.sqlite\n");
#endif

        // Without FILE, --export reads the default profile's history.
        const CProgramRun exported =
            RunProgram({"--export", "csv", "-o", "-"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, m_window.at("csv"));
    }

    void noProfiles() {
        const CProgramRun run = RunProgram({"--list-profiles"}, ProgramEnvironment(m_home, m_tmp));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("veltrane: no Firefox profile found\n"));
    }

    // A file of which only part can be read: the rows before the damage are
    // written, and the exit status says the report is not the whole history.
    void exportOfADamagedFile_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("to a file") << "$DIR/out";
        QTest::newRow("to standard output") << "-";
    }
    void exportOfADamagedFile() {
        QFETCH(QString, output);
        const QString db = Path(QStringLiteral("damaged.sqlite"));
        std::string error;
        if (!QFile::exists(db))
            QVERIFY2(MakeDamagedDb(db.toStdString(), 2000, true, error), error.c_str());
        QFile::remove(Path(QStringLiteral("out")));
        const std::string before = ReadBytes(db.toStdString());

        const CProgramRun run = RunProgram({"--export", "csv", "-o", Expand(output), db},
                                           ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err),
                 "veltrane: " + db +
                     ": only part of the history could be read: the file is damaged\n");
        QCOMPARE(run.exitCode, 1);
        const QByteArray report =
            output == QStringLiteral("-")
                ? run.out
                : QByteArray::fromStdString(ReadBytes(Path(QStringLiteral("out")).toStdString()));
        QVERIFY(report.contains("https://"));
        QVERIFY(ReadBytes(db.toStdString()) == before);
    }

    // An output that is the history file, or a file SQLite keeps or would
    // make beside it, is refused before anything is written: a report there
    // would destroy the history or pass for its journal.
    void exportOverTheHistoryFilesOwn_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("exists"); // the output is there before the run
        QTest::newRow("the file") << "$G" << true;
        QTest::newRow("the file, spelt otherwise") << "$DIR/./guarded.sqlite" << true;
        QTest::newRow("its log, missing") << "$G-wal" << false;
        QTest::newRow("its log") << "$G-wal" << true;
        QTest::newRow("its journal, missing") << "$G-journal" << false;
        QTest::newRow("its journal") << "$G-journal" << true;
        QTest::newRow("its journal, spelt otherwise")
            << "$DIR/tmp/../guarded.sqlite-journal" << false;
        QTest::newRow("its shared memory") << "$G-shm" << false;
    }
    void exportOverTheHistoryFilesOwn() {
        QFETCH(QString, output);
        QFETCH(bool, exists);
        const QString db = Path(QStringLiteral("guarded.sqlite"));
        QFile::remove(db);
        QVERIFY(QFile::copy(m_db, db));
        output = Expand(output).replace(QStringLiteral("$G"), db);
        const std::string target = QDir::cleanPath(output).toStdString();
        const std::string companionBytes = "left as it was";
        if (exists && target != db.toStdString())
            WriteText(QString::fromStdString(target), QString::fromStdString(companionBytes));
        const std::string before = ReadBytes(target);

        const CProgramRun run =
            RunProgram({"--export", "csv", "-o", output, db}, ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err),
                 "veltrane: " + output +
                     ": would overwrite the history file; choose another output\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QFile::exists(QString::fromStdString(target)), exists);
        if (exists)
            QVERIFY(ReadBytes(target) == before);
        for (const char* companion : {"-wal", "-shm", "-journal"})
            QFile::remove(db + companion);
    }

    // While Firefox runs it holds the file under an exclusive lock, with the
    // newest rows still in its write-ahead log.
    void exportWhileTheFileIsLocked() {
        const QString db = Path(QStringLiteral("locked.sqlite"));
        std::string error;
        QVERIFY(ExecSql(db.toStdString(), std::string(CURRENT_SCHEMA) + FIXTURE_ROWS, error));
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(db.toUtf8().constData(), &holder), SQLITE_OK);
        const char* lockSql =
            "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
            "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES"
            " (8, 'https://newest.example/', 'In the log only', 1, 1720000000000000);";
        QCOMPARE(sqlite3_exec(holder, lockSql, nullptr, nullptr, nullptr), SQLITE_OK);
        const std::string file = ReadBytes(db.toStdString());
        const std::string log = ReadBytes(db.toStdString() + "-wal");
        QVERIFY(!log.empty());

        const CProgramRun run =
            RunProgram({"--export", "csv", "-o", "-", db}, ProgramEnvironment(m_home, m_tmp));

        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("https://newest.example/"));
        QVERIFY(run.out.contains("https://a.example/?q=1&r=<2>"));
        QVERIFY(ReadBytes(db.toStdString()) == file);
        QVERIFY(ReadBytes(db.toStdString() + "-wal") == log);
        sqlite3_close(holder);
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
