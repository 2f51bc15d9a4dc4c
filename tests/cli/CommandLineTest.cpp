#include "BrowserHomes.h"
#include "ChromiumFixtures.h"
#include "HistoryFixtures.h"
#include "ProductSettings.h"
#include "ProgramRun.h"
#include "ScriptedDialogs.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "app/CQuillonDlg.h"
#include "cli/EraseMode.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"
#include "platform/FirefoxProfileLock.h"
#include "platform/Shell.h"
#include "rows/RowColumns.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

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

// Places of a profile's history, visited these days before now: two of the
// site example.co.uk, a bookmarked one (4), and others.
struct CVisitedPlace {
    int id;
    const char* url;
    const char* revHost;
    std::vector<double> daysAgo;
};
const CVisitedPlace VISITED_PLACES[] = {
    {1, "https://www.example.co.uk/a", "ku.oc.elpmaxe.www.", {100, 2}},
    {2, "https://example.co.uk/b", "ku.oc.elpmaxe.", {50}},
    {3, "https://other.example/c", "elpmaxe.rehto.", {40, 1.0 / 24}},
    {4, "https://bookmarked.example/", "elpmaxe.dekramkoob.", {200}},
    {5, "https://old.example/", "elpmaxe.dlo.", {400}},
};

// Firefox's cookie file, as it keeps it.
const char COOKIES_SCHEMA[] =
    "PRAGMA user_version=17;"
    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT "
    "'', name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, "
    "creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER "
    "DEFAULT 0, sameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, "
    "isPartitionedAttributeSet INTEGER DEFAULT 0, updateTime INTEGER, CONSTRAINT moz_uniqueid "
    "UNIQUE (name, host, path, originAttributes));";

// Microseconds since 1970 of a moment days before now.
std::string VisitTime(double daysAgo) {
    const double msAgo = daysAgo * 24 * 3600 * 1000;
    return std::to_string((QDateTime::currentMSecsSinceEpoch() - static_cast<qint64>(msAgo)) *
                          1000);
}

// Sites side by side under one public suffix, addresses of one network, a
// Unicode host as Firefox files it, and an intranet name, each visited once.
const CVisitedPlace NEIGHBOUR_PLACES[] = {
    {1, "https://shop.example.co.uk/", "ku.oc.elpmaxe.pohs.", {10}},
    {2, "https://other.co.uk/", "ku.oc.rehto.", {10}},
    {3, "https://alice.github.io/", "oi.buhtig.ecila.", {10}},
    {4, "https://bob.github.io/", "oi.buhtig.bob.", {10}},
    {5, "http://127.0.0.1:8080/", "1.0.0.721.", {10}},
    {6, "http://10.0.0.1/", "1.0.0.01.", {10}},
    {7, "https://xn--bcher-kva.example/", "elpmaxe.avk-rehcb--nx.", {10}},
    {8, "http://intranet/", "tenartni.", {10}},
    {9, "https://news.com/", "moc.swen.", {10}},
};

template <size_t N> std::string PlacesSql(const CVisitedPlace (&places)[N]) {
    std::string sql = "PRAGMA journal_mode=WAL;" + std::string(FIREFOX_PLACES_SCHEMA);
    for (const CVisitedPlace& place : places) {
        const std::string id = std::to_string(place.id);
        sql += "INSERT INTO moz_places (id, url, rev_host, visit_count, last_visit_date, guid) "
               "VALUES (" +
               id + ", '" + place.url + "', '" + place.revHost + "', " +
               std::to_string(place.daysAgo.size()) + ", " + VisitTime(place.daysAgo.back()) +
               ", 'guid" + id + "');";
        for (const double days : place.daysAgo)
            sql += "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (" +
                   id + ", " + VisitTime(days) + ", 1);";
    }
    return sql;
}

std::string VisitedPlacesSql() {
    return PlacesSql(VISITED_PLACES) +
           "INSERT INTO moz_bookmarks (id, type, fk, parent) VALUES (1, 1, 4, 0);";
}

// A profile folder as Firefox leaves it, its files in write-ahead log mode:
// the history of VISITED_PLACES, and cookies of example.co.uk and another
// site. Returns the history file's path.
QString MakeVisitedProfile(const QString& folder) {
    QDir().mkpath(folder);
    const std::string places = QDir(folder).filePath(QStringLiteral("places.sqlite")).toStdString();
    std::string error;
    if (!ExecSql(places, VisitedPlacesSql(), error) ||
        !ExecSql(QDir(folder).filePath(QStringLiteral("cookies.sqlite")).toStdString(),
                 std::string("PRAGMA journal_mode=WAL;") + COOKIES_SCHEMA +
                     "INSERT INTO moz_cookies (name, value, host, path) VALUES"
                     " ('a', '1', '.example.co.uk', '/'), ('b', '2', 'www.example.co.uk', '/'),"
                     " ('c', '3', 'other.example', '/');",
                 error))
        qWarning("%s", error.c_str());
    return QString::fromStdString(places);
}

// A profile folder of NEIGHBOUR_PLACES, with a cookie of each site but the
// intranet's. Returns the history file's path.
QString MakeNeighbourProfile(const QString& folder) {
    QDir().mkpath(folder);
    const std::string places = QDir(folder).filePath(QStringLiteral("places.sqlite")).toStdString();
    std::string error;
    if (!ExecSql(places, PlacesSql(NEIGHBOUR_PLACES), error) ||
        !ExecSql(QDir(folder).filePath(QStringLiteral("cookies.sqlite")).toStdString(),
                 std::string(COOKIES_SCHEMA) +
                     "INSERT INTO moz_cookies (name, value, host, path) VALUES"
                     " ('a', '1', '.example.co.uk', '/'), ('b', '2', 'other.co.uk', '/'),"
                     " ('c', '3', 'alice.github.io', '/'), ('d', '4', 'bob.github.io', '/'),"
                     " ('e', '5', '127.0.0.1', '/'), ('f', '6', '10.0.0.1', '/'),"
                     " ('g', '7', 'xn--bcher-kva.example', '/'), ('h', '8', '.news.com', '/');",
                 error))
        qWarning("%s", error.c_str());
    return QString::fromStdString(places);
}

// The places a history file keeps, and how many visits: "1 2 3 4 5 / 7".
QString PlacesAndVisits(const QString& history) {
    return QString::fromStdString(
        QueryColumn(history.toStdString(),
                    "SELECT (SELECT group_concat(id, ' ') FROM (SELECT id FROM moz_places ORDER "
                    "BY id)) || ' / ' || (SELECT count(*) FROM moz_historyvisits)"));
}

// Every file under folder, by its relative path, with its bytes.
std::map<QString, QByteArray> FolderContents(const QString& folder) {
    std::map<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents[QDir(folder).relativeFilePath(path)] =
            QByteArray::fromStdString(ReadBytes(path.toStdString()));
    }
    return contents;
}

QStringList Names(const std::map<QString, QByteArray>& contents) {
    QStringList names;
    for (const auto& entry : contents)
        names << entry.first;
    return names;
}

bool StartsWith(const QByteArray& text, const QString& start) {
    return QString::fromUtf8(text).left(start.size()) == start;
}

// What the program prints when Firefox holds the profile of file.
// What an erase says when another erase of its profile is under way.
constexpr char UNDER_WAY[] = "Another erase of this profile is under way";

// Whether an erase's error says that another erase holds its profile. Where
// no Restart Manager names the holder (Wine), it can only say that another
// program does.
bool SaysUnderWay(const QByteArray& err) {
#ifdef _WIN32
    if (err.contains("Another program is using the file"))
        return true;
#endif
    return err.contains(UNDER_WAY);
}

QString RefusedWhileFirefoxRuns(const QString& file) {
    return "veltrane: " + file +
           ": Firefox is running on this profile, so nothing was erased; --close-firefox closes "
           "it first\n";
}

// Another connection to a database, holding what sql takes until it goes.
class CHeldDatabase {
public:
    CHeldDatabase(const QString& path, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        m_db.reset(db);
        m_ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool Ok() const { return m_ok; }

private:
    struct CClose {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, CClose> m_db;
    bool m_ok = false;
};

// What an erase meets in the profile that it cannot change.
enum class Obstacle {
    HistoryReader,         // another program reads the history file
    HistoryLocked,         // another program holds the history file, as Firefox does
    UnreadableSessionFile, // a session file that is no session file
    DamagedCacheEntry,     // a cache entry that cannot be read, naming an erased address
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    int m_profiles = 0;                     // profiles made for erases so far
    QString m_db;                           // the fixture
    QString m_home;                         // a home without Firefox
    QString m_tmp;                          // the program's temporary folder
    std::map<QString, QByteArray> m_window; // the window's report bytes by format

    QString Path(const QString& name) const {
        return QString::fromStdString(m_dir.File(name.toStdString()));
    }
#ifdef _WIN32
    // The subsystem a Windows program's header names: 2 for a window, 3 for a console.
    static int Subsystem(const QString& program) {
        QFile file(program);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.read(4096);
        if (bytes.size() < 0x40)
            return -1;
        const quint32 header = qFromLittleEndian<quint32>(bytes.constData() + 0x3c);
        // The optional header follows the four-byte signature and the 20-byte file header.
        const qsizetype at = qsizetype(header) + 4 + 20 + 68;
        return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : -1;
    }
#endif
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

    // A new profile of VISITED_PLACES, in a folder of its own.
    QString NewVisitedProfile() {
        return MakeVisitedProfile(Path(QStringLiteral("erase%1").arg(++m_profiles)));
    }
    // $P is the history file; $SINCE a day three days ago.
    QStringList Expand(const QStringList& list, const QString& history) const {
        const QString since = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
        QStringList expanded;
        for (const QString& item : Expand(list))
            expanded << QString(item)
                            .replace(QStringLiteral("$P"), history)
                            .replace(QStringLiteral("$SINCE"), since);
        return expanded;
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
        QTest::newRow("/?, as Windows programs take it") << QStringList{"/?"} << 0 << usage << ""
                                                         << "";
        QTest::newRow("/? after other options")
            << QStringList{"--export", "csv", "/?"} << 0 << usage << ""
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

    // Every profiles.ini of the user's, in folder order; each install's default
    // and each folder's own marked.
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
                 "  Firefox\twork\t" + elsewhere + "\\places.sqlite\n" +
                     "* Firefox\tdefault-release\t" + nativeRoaming +
                     "\\Profiles\\a.default-release\\places.sqlite\n"
                     "* Firefox\tesr\t" +
                     nativeRoaming + "\\Profiles\\b.esr\\places.sqlite\n" + "* Firefox\tdefault\t" +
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
        QCOMPARE(QString::fromUtf8(run.out),
                 "* Firefox\tdefault-release\t" + xdg +
                     "/Profiles/a.default-release/places.sqlite\n"
                     "* Firefox\tesr\t" +
                     xdg + "/Profiles/b.esr/places.sqlite\n" + "  Firefox\twork\t" + elsewhere +
                     "/places.sqlite\n" + "* Firefox\tdefault\t" + snap +
                     "/s.default/places.sqlite\n" + "* Firefox\tdefault\t" + flatpak +
                     "/f.default/places.sqlite\n");
#endif

        // Without FILE, --export reads the default profile's history.
        const CProgramRun exported =
            RunProgram({"--export", "csv", "-o", "-"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, m_window.at("csv"));
    }

    // Each browser built on Firefox, with its name, in each of its folders;
    // without FILE, --export reads Firefox's default.
    void listProfilesOfEveryBrowser() {
        const QString home = Path(QStringLiteral("every-browser"));
        std::vector<CFoundProfile> profiles = MakeHomeOfEveryBrowser(home.toStdString());
        const std::vector<CFoundProfile> chromium = MakeHomeOfEveryChromium(home.toStdString());
        profiles.insert(profiles.end(), chromium.begin(), chromium.end());
        QString expected;
        for (const CFoundProfile& profile : profiles)
            expected +=
                QString::fromStdString((profile.isDefault ? "* " : "  ") + profile.browser + "\t" +
                                       profile.name + "\t" + profile.historyFile + "\n");

        const CProgramRun run = RunProgram({"--list-profiles"}, ProgramEnvironment(home, m_tmp));

        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromUtf8(run.out), expected);
        const CProgramRun exported =
            RunProgram({"--export", "csv", "-o", "-"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(profiles[2].name, std::string("default-release"));
        QVERIFY2(exported.out.contains(QByteArray::fromStdString(profiles[2].address)),
                 exported.out.constData());
    }

    // Chromium's profiles alone: listed, the last used one exported without
    // FILE, bookmarked addresses left out; every erase refused, nothing written.
    void aChromiumProfileIsListedExportedAndErased() {
        const QString home = Path(QStringLiteral("chromium-home"));
        const std::vector<CFoundProfile> profiles = MakeHomeOfEveryChromium(home.toStdString());
        QString expected;
        for (const CFoundProfile& profile : profiles)
            expected +=
                QString::fromStdString((profile.isDefault ? "* " : "  ") + profile.browser + "\t" +
                                       profile.name + "\t" + profile.historyFile + "\n");
        const CProgramRun listed = RunProgram({"--list-profiles"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(QString::fromUtf8(listed.err), QString());
        QCOMPARE(QString::fromUtf8(listed.out), expected);

        const CProgramRun exported =
            RunProgram({"--export", "csv", "-o", "-"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(QString::fromUtf8(exported.err), QString());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(profiles[1].name, std::string("Work & play"));
        QVERIFY2(exported.out.contains(QByteArray::fromStdString(profiles[1].address)),
                 exported.out.constData());
        QVERIFY(!exported.out.contains("bookmarked"));
        QCOMPARE(exported.out.count("\r\n"), 2); // the header and the one row

        const QString history = QString::fromStdString(profiles[1].historyFile);
        const auto readAll = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Its sites and dates cannot be erased yet: nothing is written.
        const QByteArray before = readAll(history);
        for (const QStringList& erase :
             {QStringList{"--erase", "site", "www.example.co.uk", history},
              QStringList{"--close-firefox", "--erase", "older-than", "1", history}}) {
            const CProgramRun run = RunProgram(erase, ProgramEnvironment(home, m_tmp));
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(QString::fromUtf8(run.out), QString());
            QCOMPARE(QString::fromUtf8(run.err),
                     "veltrane: " + QDir::toNativeSeparators(history) +
                         ": Erasing the history of this browser is not supported yet. Veltrane "
                         "can show this history and save it as a report. Nothing was erased.\n");
        }
        QCOMPARE(readAll(history), before);

        // All of it: counted first, then erased, as Firefox's.
        const CProgramRun counted =
            RunProgram({"--erase", "all", "--dry-run", history}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(QString::fromUtf8(counted.err), QString());
        QCOMPARE(counted.exitCode, 0);
        QCOMPARE(QString::fromUtf8(counted.out),
                 QStringLiteral("1 address would be removed, with all their visits. Bookmarked "
                                "addresses stay.\n"));
        QCOMPARE(readAll(history), before);
        const CProgramRun erased =
            RunProgram({"--erase", "all", history}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(QString::fromUtf8(erased.err), QString());
        QCOMPARE(erased.exitCode, 0);
        QCOMPARE(QString::fromUtf8(erased.out),
                 QStringLiteral("Removed 1 address and 2 visits from the history file.\n"));
        const CProgramRun after =
            RunProgram({"--export", "csv", "-o", "-", history}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(after.exitCode, 0);
        QCOMPARE(after.out.count("\r\n"), 1); // the header alone
        // Not a byte of the erased row's title stays in the file.
        QVERIFY(!readAll(history).contains("A page"));
    }

    // Output names in any script, and with spaces or many letters: exactly
    // that file is written, with nothing else beside it.
    void outputNamesInEveryScript_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Latin-1 letter") << QStringLiteral("f\u00fcr.csv");
        QTest::newRow("letter outside Latin-1") << QStringLiteral("\u0142za.csv");
        QTest::newRow("CJK folder and name") << QStringLiteral("\u65e5\u672c/\u5c65\u6b74.csv");
        QTest::newRow("accents in a folder") << QStringLiteral("J\u00fcrgen M\u00fcller/out.csv");
        QTest::newRow("spaces") << QStringLiteral("with space/out file.csv");
        QTest::newRow("long path")
            << QString(QStringLiteral("l%1/").arg(QString(60, QLatin1Char('o'))).repeated(2) +
                       QString(40, QChar(0x00e9)) + QStringLiteral(".csv"));
    }
    void outputNamesInEveryScript() {
        QFETCH(QString, name);
        const QString root = Path(QStringLiteral("names"));
        QDir(root).removeRecursively();
        const QString output = root + "/" + name;
        QVERIFY(QDir().mkpath(QFileInfo(output).absolutePath()));

        const CProgramRun run = RunProgram({"--export", "csv", "--output", output, m_db},
                                           ProgramEnvironment(m_home, m_tmp));

        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QByteArray::fromStdString(ReadBytes(output.toStdString())), m_window.at("csv"));
        QStringList written;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            written << QDir(root).relativeFilePath(it.next());
        QCOMPARE(written, QStringList{name});
    }

    // A user whose name has accents or is in CJK: the profiles are listed,
    // the default is read, and a message naming a path in that folder is
    // readable, all in UTF-8 on a pipe.
    void userNamesInEveryScript_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("accents") << QStringLiteral("J\u00fcrgen M\u00fcller");
        QTest::newRow("CJK") << QStringLiteral("\u5c71\u7530 \u592a\u90ce");
    }
    void userNamesInEveryScript() {
        QFETCH(QString, user);
        const QString home = Path(QStringLiteral("users/") + user);
#ifdef _WIN32
        const QString firefox = home + "/AppData/Roaming/Mozilla/Firefox";
#else
        const QString firefox = home + "/.mozilla/firefox";
#endif
        MakeProfile(firefox, firefox + "/Profiles/p.default-release");
        WriteText(firefox + "/profiles.ini", "[Profile0]\nName=default-release\nIsRelative=1\n"
                                             "Path=Profiles/p.default-release\nDefault=1\n");
        const QString history =
            QDir::toNativeSeparators(firefox + "/Profiles/p.default-release/places.sqlite");

        const CProgramRun listed = RunProgram({"--list-profiles"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(QString::fromUtf8(listed.err), QString());
        QCOMPARE(QString::fromUtf8(listed.out), "* Firefox\tdefault-release\t" + history + "\n");
        const CProgramRun exported =
            RunProgram({"--export", "csv", "-o", "-"}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.out, m_window.at("csv"));
        const QString missing = home + "/missing.sqlite";
        const CProgramRun failed =
            RunProgram({"--export", "csv", "-o", "-", missing}, ProgramEnvironment(home, m_tmp));
        QCOMPARE(failed.exitCode, 1);
        QCOMPARE(QString::fromUtf8(failed.err), "veltrane: " + missing + ": no such file\n");
    }

#ifdef _WIN32
    // veltrane.com is a console program, so that cmd waits for it when a user
    // types it; from cmd /c and from a script its exit status is the
    // program's, and its output reaches the caller.
    void consoleCompanion_data() {
        QTest::addColumn<QString>("via");
        QTest::newRow("cmd /c") << "cmd";
        QTest::newRow("a script") << "script";
    }
    void consoleCompanion() {
        QFETCH(QString, via);
        const QString companion = QDir::toNativeSeparators(
            ProgramPath().replace(QRegularExpression(QStringLiteral("\\.exe$")), ".com"));
        QCOMPARE(Subsystem(companion), 3); // IMAGE_SUBSYSTEM_WINDOWS_CUI
        QCOMPARE(Subsystem(QDir::toNativeSeparators(ProgramPath())), 2); // the window's: GUI
        QString command = QStringLiteral("\"%1\" --bogus").arg(companion);
        if (via == QStringLiteral("script")) {
            const QString script = QDir::toNativeSeparators(Path(QStringLiteral("bogus.bat")));
            WriteText(script, "@" + command + "\r\n@exit /b %ERRORLEVEL%\r\n");
            command = QStringLiteral("\"%1\"").arg(script);
        }
        QProcess cmd;
        cmd.setProcessEnvironment(ProgramEnvironment(m_home, m_tmp));
        cmd.setProgram(QStringLiteral("cmd.exe"));
        cmd.setNativeArguments(QStringLiteral("/c \"%1\"").arg(command));
        cmd.start();
        QVERIFY(cmd.waitForFinished(60000));
        QCOMPARE(cmd.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(cmd.readAllStandardError()),
                 QStringLiteral("veltrane: Unknown option 'bogus'.\n"
                                "Try 'veltrane --help' for more information.\n"));
    }
#endif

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

    // --erase does what the window does, through its session, and prints the
    // window's summary line; --dry-run prints what would go and changes
    // nothing in the profile, not even a log beside a file. "kept" is the
    // history's places and visits afterwards; empty for a profile that
    // must be left byte for byte as it was.
    void erase_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("kept");
        const QString tryHelp = QStringLiteral("Try 'veltrane --help' for more information.\n");
        const auto erased = [](const QString& what) {
            return "Removed " + what + " from the history file.\n";
        };
        // 1. Erased.
        QTest::newRow("all") << QStringList{"--erase", "all", "$P"} << 0
                             << erased("4 addresses and 6 visits") << ""
                             << "4 / 1";
        QTest::newRow("site, with its cookies")
            << QStringList{"--erase", "site", "www.example.co.uk", "$P"} << 0
            << "Removed 2 addresses and 3 visits from the history file. Also removed from the "
               "profile: cookies (2).\n"
            << ""
            << "3 4 5 / 4";
        QTest::newRow("site in capitals, verb attached")
            << QStringList{"--erase=SITE", "Example.CO.UK", "$P"} << 0
            << "Removed 2 addresses and 3 visits from the history file. Also removed from the "
               "profile: cookies (2).\n"
            << ""
            << "3 4 5 / 4";
        QTest::newRow("older than 30 days") << QStringList{"--erase", "older-than", "30", "$P"} << 0
                                            << erased("2 addresses and 5 visits") << ""
                                            << "1 3 4 / 2";
        QTest::newRow("since a day, options first")
            << QStringList{"--close-firefox", "--erase", "since", "$SINCE", "$P"} << 0
            << erased("0 addresses and 2 visits") << ""
            << "1 2 3 4 5 / 5";
        // 2. Counted only.
        QTest::newRow("all, dry run")
            << QStringList{"--erase", "all", "--dry-run", "$P"} << 0
            << "4 addresses would be removed, with all their visits. Bookmarked addresses stay.\n"
            << ""
            << "";
        QTest::newRow("site, dry run")
            << QStringList{"--dry-run", "--erase", "site", "www.example.co.uk", "$P"} << 0
            << "example.co.uk: 2 addresses, 2 cookies would be removed.\n"
            << ""
            << "";
        QTest::newRow("site of nothing, dry run")
            << QStringList{"--erase", "site", "nothing.example", "--dry-run", "$P"} << 0
            << "nothing.example: 0 addresses would be removed.\n"
            << ""
            << "";
        QTest::newRow("older than 30 days, dry run")
            << QStringList{"--erase", "older-than", "30", "--dry-run", "$P"} << 0
            << "5 visits of 5 addresses would be removed.\n"
            << ""
            << "";
        QTest::newRow("older than 0 days, dry run")
            << QStringList{"--erase", "older-than", "0", "--dry-run", "$P"} << 0
            << "7 visits of 5 addresses would be removed.\n"
            << ""
            << "";
        QTest::newRow("since a day, dry run")
            << QStringList{"--erase", "since", "$SINCE", "--dry-run", "$P"} << 0
            << "2 visits of 2 addresses would be removed.\n"
            << ""
            << "";
        QTest::newRow("since a day to come, dry run")
            << QStringList{"--erase", "since", "2999-01-01", "--dry-run", "$P"} << 0
            << "0 visits of 0 addresses would be removed.\n"
            << ""
            << "";
        // 3. Not done.
        QTest::newRow("missing file")
            << QStringList{"--erase", "all", "$DIR/missing.sqlite"} << 1 << ""
            << "veltrane: $DIR/missing.sqlite: no such file\n"
            << "";
        QTest::newRow("non-database file")
            << QStringList{"--erase", "all", "--dry-run", "$DIR/notdb.sqlite"} << 1 << ""
            << "veltrane: $DIR/notdb.sqlite: not a Firefox history file\n"
            << "";
        QTest::newRow("no file and no profile")
            << QStringList{"--erase", "older-than", "1"} << 1 << ""
            << "veltrane: no default Firefox profile found; name the history file (see "
               "--list-profiles)\n"
            << "";
        // 4. Wrong command lines.
        const struct {
            const char* name;
            QStringList arguments;
            QString error;
        } wrong[] = {
            {"unknown word",
             {"--erase", "everything", "$P"},
             "unknown erase 'everything' (use all, site HOST, older-than DAYS or since DATE)"},
            {"no word", {"--erase"}, "Missing value after '--erase'."},
            {"site without HOST", {"--erase", "site"}, "--erase site needs HOST right after it"},
            {"since without DATE", {"--erase", "since"}, "--erase since needs DATE right after it"},
            {"older-than with FILE for DAYS",
             {"--erase", "older-than", "$P"},
             "DAYS must be a whole number from 0 to 1000000, not '$P'"},
            {"FILE before HOST",
             {"$P", "--erase", "site", "example.co.uk"},
             "--erase site needs HOST right after it"},
            {"option between site and HOST",
             {"--erase", "site", "--dry-run", "example.co.uk", "$P"},
             "--erase site needs HOST right after it"},
            {"DAYS in words",
             {"--erase", "older-than", "thirty", "$P"},
             "DAYS must be a whole number from 0 to 1000000, not 'thirty'"},
            {"DAYS with a fraction",
             {"--erase", "older-than", "1.5", "$P"},
             "DAYS must be a whole number from 0 to 1000000, not '1.5'"},
            {"DAYS too many",
             {"--erase", "older-than", "1000001", "$P"},
             "DAYS must be a whole number from 0 to 1000000, not '1000001'"},
            {"DAYS below zero", {"--erase", "older-than", "-1", "$P"}, "Unknown option '1'."},
            {"DATE that is no day",
             {"--erase", "since", "2024-02-30", "$P"},
             "DATE must be a day written YYYY-MM-DD, not '2024-02-30'"},
            {"DATE written otherwise",
             {"--erase", "since", "01/02/2024", "$P"},
             "DATE must be a day written YYYY-MM-DD, not '01/02/2024'"},
            {"DATE with a time",
             {"--erase", "since", "2024-01-01T00:00", "$P"},
             "DATE must be a day written YYYY-MM-DD, not '2024-01-01T00:00'"},
            {"HOST with a path",
             {"--erase", "site", "example.co.uk/a", "$P"},
             "HOST must be a host name such as www.example.com, not 'example.co.uk/a'"},
            {"HOST of dots",
             {"--erase", "site", "..", "$P"},
             "HOST must be a host name such as www.example.com, not '..'"},
            {"with --export",
             {"--erase", "all", "--export", "csv", "-o", "-", "$P"},
             "--erase and --export exclude each other"},
            {"with --output",
             {"--erase", "all", "-o", "$DIR/out", "$P"},
             "--erase and --output exclude each other"},
            {"with --list-profiles",
             {"--list-profiles", "--erase", "all"},
             "--erase and --list-profiles exclude each other"},
            {"twice",
             {"--erase", "all", "--erase", "since", "2024-01-01", "$P"},
             "--erase may be given only once"},
            {"two files", {"--erase", "all", "$P", "$P"}, "only one FILE may be given"},
            {"--dry-run without --erase", {"--dry-run", "$P"}, "--dry-run needs --erase"},
            {"--close-firefox with --export",
             {"--close-firefox", "--export", "csv", "-o", "-", "$P"},
             "--close-firefox needs --erase"},
        };
        for (const auto& row : wrong)
            QTest::newRow(row.name) << row.arguments << 2 << ""
                                    << "veltrane: " + row.error + "\n" + tryHelp << "";
    }
    void erase() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, kept);
        const QString history = NewVisitedProfile();
        const QString profile = QFileInfo(history).path();
        const std::map<QString, QByteArray> before = FolderContents(profile);

        const CProgramRun run =
            RunProgram(Expand(arguments, history), ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err), Expand(QStringList{err}, history).front());
        QCOMPARE(QString::fromUtf8(run.out), out);
        QCOMPARE(run.exitCode, exitCode);
        if (!kept.isEmpty()) {
            QCOMPARE(PlacesAndVisits(history), kept);
        } else {
            const std::map<QString, QByteArray> after = FolderContents(profile);
            for (const auto& [name, bytes] : before)
                QVERIFY2(after.count(name) && after.at(name) == bytes, qPrintable(name));
            QCOMPARE(Names(after), Names(before));
        }
        QCOMPARE(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A site is a registrable domain, an address or a name the profile has
    // visited, and takes nothing of its neighbours. A public suffix, a part
    // of an address or a name never visited is refused (2), and the profile
    // stays as it was. "kept" is the history's places and visits and the
    // cookies' hosts afterwards; empty for a profile left byte for byte.
    void eraseTakesOneSite_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QString>("kept");
        const QString cookies = QStringLiteral(
            "Removed 1 address and 1 visit from the history file. Also removed from the "
            "profile: cookies (1).\n");
        const QString places =
            QStringLiteral("Removed 1 address and 1 visit from the history file.\n");
        // 1. One site each.
        const struct {
            const char* name;
            const char* host;
            QString out;
            const char* kept;
        } sites[] = {
            {"under a suffix of two labels", "shop.example.co.uk", cookies,
             "2 3 4 5 6 7 8 9 / 8 | .news.com 10.0.0.1 127.0.0.1 alice.github.io bob.github.io "
             "other.co.uk xn--bcher-kva.example"},
            {"under a private suffix", "alice.github.io", cookies,
             "1 2 4 5 6 7 8 9 / 8 | .example.co.uk .news.com 10.0.0.1 127.0.0.1 bob.github.io "
             "other.co.uk xn--bcher-kva.example"},
            {"an address", "127.0.0.1", cookies,
             "1 2 3 4 6 7 8 9 / 8 | .example.co.uk .news.com 10.0.0.1 alice.github.io "
             "bob.github.io other.co.uk xn--bcher-kva.example"},
            {"a Unicode host", "B\u00dccher.example", cookies,
             "1 2 3 4 5 6 8 9 / 8 | .example.co.uk .news.com 10.0.0.1 127.0.0.1 "
             "alice.github.io bob.github.io other.co.uk"},
            {"a Unicode host in ASCII", "xn--bcher-kva.example", cookies,
             "1 2 3 4 5 6 8 9 / 8 | .example.co.uk .news.com 10.0.0.1 127.0.0.1 "
             "alice.github.io bob.github.io other.co.uk"},
            {"an intranet name visited", "intranet", places,
             "1 2 3 4 5 6 7 9 / 8 | .example.co.uk .news.com 10.0.0.1 127.0.0.1 "
             "alice.github.io bob.github.io other.co.uk xn--bcher-kva.example"},
        };
        for (const auto& c : sites)
            QTest::newRow(c.name) << QStringList{"--erase", "site", QString::fromUtf8(c.host), "$P"}
                                  << 0 << c.out << "" << c.kept;
        QTest::newRow("a Unicode host, dry run")
            << QStringList{"--dry-run", "--erase", "site", "b\u00fccher.example", "$P"} << 0
            << "xn--bcher-kva.example: 1 address, 1 cookie would be removed.\n"
            << ""
            << "";
        // 2. No site.
        const QString tryHelp = QStringLiteral("Try 'veltrane --help' for more information.\n");
        const auto suffix = [](const char* name) {
            return QStringLiteral("'%1' is a public suffix that many sites share, not a site: name "
                                  "one site under it, such as example.%1")
                .arg(QLatin1String(name));
        };
        const struct {
            const char* name;
            QStringList arguments;
            QString error;
        } refused[] = {
            {"com", {"--erase", "site", "com", "$P"}, suffix("com")},
            {"co.uk", {"--erase", "site", "co.uk", "$P"}, suffix("co.uk")},
            {"uk, dry run", {"--dry-run", "--erase", "site", "uk", "$P"}, suffix("uk")},
            {"io", {"--erase", "site", "io", "$P"}, suffix("io")},
            {"github.io", {"--erase", "site", "github.io", "$P"}, suffix("github.io")},
            {"GitHub.IO.",
             {"--erase", "site", "GitHub.IO.", "$P"},
             "'GitHub.IO.' is a public suffix that many sites share, not a site: name one site "
             "under it, such as example.github.io"},
            {"a part of an address",
             {"--erase", "site", "0.0.1", "$P"},
             "'0.0.1' is not a whole IP address: name a site, or a whole address such as "
             "127.0.0.1"},
            {"an invalid IDNA label",
             {"--erase", "site", "xn--a.example", "$P"},
             "HOST must be a host name such as www.example.com, not 'xn--a.example'"},
            {"a name never visited",
             {"--erase", "site", "printer", "--close-firefox", "$P"},
             "'printer' is not a site this profile has visited: name a site such as example.com"},
        };
        for (const auto& c : refused)
            QTest::newRow(c.name) << c.arguments << 2 << ""
                                  << "veltrane: " + c.error + "\n" + tryHelp << "";
    }
    void eraseTakesOneSite() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, kept);
        const QString history =
            MakeNeighbourProfile(Path(QStringLiteral("sites%1").arg(++m_profiles)));
        const QString profile = QFileInfo(history).path();
        const std::map<QString, QByteArray> before = FolderContents(profile);

        const CProgramRun run =
            RunProgram(Expand(arguments, history), ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err), err);
        QCOMPARE(QString::fromUtf8(run.out), out);
        QCOMPARE(run.exitCode, exitCode);
        if (kept.isEmpty()) {
            QVERIFY(FolderContents(profile) == before);
            return;
        }
        const QString cookieHosts =
            QString::fromStdString(QueryColumn((profile + "/cookies.sqlite").toStdString(),
                                               "SELECT host FROM moz_cookies ORDER BY host"));
        QCOMPARE(PlacesAndVisits(history) + " | " + cookieHosts, kept);
    }

    // A Firefox that holds the profile, a stand-in of the test's own: the
    // erase is refused without --close-firefox, dry run or not; with it,
    // that Firefox is closed first.
    void eraseWhileFirefoxHoldsTheProfile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("closes"); // Firefox is closed, and the erase done
        QTest::newRow("all, refused") << QStringList{"--erase", "all"} << 3 << "" << false;
        QTest::newRow("site, refused")
            << QStringList{"--erase", "site", "example.co.uk"} << 3 << "" << false;
        QTest::newRow("range, dry run refused")
            << QStringList{"--erase", "older-than", "30", "--dry-run"} << 3 << "" << false;
        QTest::newRow("all, Firefox closed first")
            << QStringList{"--erase", "all", "--close-firefox"} << 0
            << "Removed 4 addresses and 6 visits from the history file.\n"
            << true;
        QTest::newRow("since, Firefox closed first")
            << QStringList{"--close-firefox", "--erase", "since", "$SINCE"} << 0
            << "Removed 0 addresses and 2 visits from the history file.\n"
            << true;
        QTest::newRow("dry run, Firefox left open")
            << QStringList{"--erase", "all", "--dry-run", "--close-firefox"} << 0
            << "4 addresses would be removed, with all their visits. Bookmarked addresses stay.\n"
            << false;
    }
    void eraseWhileFirefoxHoldsTheProfile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(bool, closes);
        const QString history = NewVisitedProfile();
        const QString profile = QFileInfo(history).path();
        const std::string before = ReadBytes(history.toStdString());
        CStandIn firefox(profile.toStdString(), FIREFOX_STAND_IN);
        MakeProfileLock(profile.toStdString(), firefox.Pid());
        int owner = 0;
        if (closes && platform::FindProfileOwner(profile.toStdString(), owner) ==
                          platform::ProfileUse::Unknown)
            QSKIP("The profile's lock names no process here (no Restart Manager, as under Wine): "
                  "the program would ask every Firefox it sees to close, the stand-ins of tests "
                  "running beside this one too.");

        const CProgramRun run =
            RunProgram(Expand(arguments << "$P", history), ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err),
                 exitCode == 3 ? RefusedWhileFirefoxRuns(history) : QString());
        QCOMPARE(QString::fromUtf8(run.out), out);
        QCOMPARE(run.exitCode, exitCode);
        if (closes) {
            QCOMPARE(firefox.HowItEnded(), CStandIn::CLOSED);
        } else {
            QVERIFY(firefox.Running());
            QVERIFY(ReadBytes(history.toStdString()) == before);
        }
    }

    // A word for sh, in single quotes.
    static QString ShellQuoted(QString word) {
        return "'" + word.replace("'", "'\\''") + "'";
    }

    // An erase that takes more than a second (here a Firefox that will not
    // close is waited for, then ended) tells its steps on a terminal, in a
    // line written over in place and blanked before the summary; with
    // standard error anything else, nothing but the summary is printed.
    void aLongEraseTellsItsStepsOnATerminalOnly() {
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        for (const bool terminal : {false, true}) {
            if (terminal && script.isEmpty())
                QSKIP("No script(1) here to give the program a terminal.");
            const QString history = NewVisitedProfile();
            const QString profile = QFileInfo(history).path();
            CStandIn firefox(profile.toStdString(), FIREFOX_STAND_IN, CStandIn::IGNORES_CLOSE);
            MakeProfileLock(profile.toStdString(), firefox.Pid());
            int owner = 0;
            if (platform::FindProfileOwner(profile.toStdString(), owner) ==
                platform::ProfileUse::Unknown)
                QSKIP("The profile's lock names no process here: the program would ask every "
                      "Firefox it sees to close.");
            const QStringList arguments{"--erase", "all", "--close-firefox", history};
            const QString summary =
                QStringLiteral("Removed 4 addresses and 6 visits from the history file.");
            if (!terminal) {
                const CProgramRun run = RunProgram(arguments, ProgramEnvironment(m_home, m_tmp));
                QVERIFY(run.finished);
                QCOMPARE(run.exitCode, 0);
                QCOMPARE(QString::fromUtf8(run.err), QString());
                QCOMPARE(QString::fromUtf8(run.out), summary + "\n");
                continue;
            }
            // script runs the program on a terminal of its own and copies what it shows.
            QString command = ShellQuoted(ProgramPath());
            for (const QString& argument : arguments)
                command += " " + ShellQuoted(argument);
            QProcess process;
            process.setProcessEnvironment(ProgramEnvironment(m_home, m_tmp));
            process.start(script, {"-qec", command, "/dev/null"});
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 0);
            const QString shown = QString::fromUtf8(process.readAllStandardOutput());
            const qsizetype step = shown.indexOf("\rFinding what to remove... (1/6)");
            const qsizetype blanked = shown.indexOf(QRegularExpression("\r {20,}\r"));
            QVERIFY2(step >= 0, qPrintable(shown));
            QVERIFY2(blanked > step, qPrintable(shown));
            QVERIFY2(shown.indexOf(summary) > blanked, qPrintable(shown));
        }
    }

    // A browser built on Firefox holds the profile: the erase closes it,
    // whatever its program is, and a browser of another profile (here Zen's
    // default) runs on.
    void eraseClosesTheBrowserOfTheProfileAlone() {
        const QString home = Path(QStringLiteral("every-browser"));
        std::string work, zen;
        for (const CFoundProfile& profile : MakeHomeOfEveryBrowser(home.toStdString())) {
            if (profile.browser == "LibreWolf" && profile.name == "Work")
                work = profile.historyFile;
            if (profile.browser == "Zen" && profile.isDefault && zen.empty())
                zen = profile.historyFile;
        }
        const std::string workFolder = QFileInfo(QString::fromStdString(work)).path().toStdString();
        const std::string zenFolder = QFileInfo(QString::fromStdString(zen)).path().toStdString();
#ifdef _WIN32
        CStandIn librewolf(workFolder, "librewolf.exe");
        CStandIn zenBrowser(zenFolder, "zen.exe");
#else
        CStandIn librewolf(workFolder, "librewolf");
        CStandIn zenBrowser(zenFolder, "zen");
#endif
        MakeProfileLock(workFolder, librewolf.Pid());
        MakeProfileLock(zenFolder, zenBrowser.Pid());
        int owner = 0;
        if (platform::FindProfileOwner(workFolder, owner) == platform::ProfileUse::Unknown)
            QSKIP("The profile's lock names no process here (no Restart Manager, as under Wine): "
                  "the program would ask every LibreWolf it sees to close, the stand-ins of "
                  "tests running beside this one too.");

        const CProgramRun run =
            RunProgram({"--erase", "all", "--close-firefox", QString::fromStdString(work)},
                       ProgramEnvironment(home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(QString::fromUtf8(run.err), QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(librewolf.HowItEnded(), CStandIn::CLOSED);
        QVERIFY(zenBrowser.Running());
        QCOMPARE(QueryColumn(work, "SELECT count(*) FROM moz_places"), std::string("0"));
        QCOMPARE(QueryColumn(zen, "SELECT count(*) FROM moz_places"), std::string("1"));
    }

    // Two erases of one profile at once: one erases, the other changes
    // nothing and says why (exit status 1); nothing is ended, the file stays
    // whole. First the window, which holds the profile from its count while it
    // asks whether to forget the site: the command line's erase meanwhile
    // meets another program's hold (here the test, not a second Veltrane).
    void twoErasesOfOneProfileAtOnce() {
        const QString history = NewVisitedProfile();
        CScriptedDialogs* dialogs = nullptr;
        std::unique_ptr<CQuillonDlg> dlg = OpenScriptedWindow(dialogs);
        QVERIFY(ShowHistoryOf(*dlg, history));
        auto* list =
            dlg->findChild<CEnhancedListCtrl*>(QString::number(CQuillonDlg::IDC_HISTORY_LIST));
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, COL_URL) == "https://example.co.uk/b")
                list->selectRow(row);
        QCOMPARE(list->GetSelectedRows().size(), size_t(1));
        CProgramRun meanwhile;
        dialogs->whenAsked = [&](const QString&) {
            meanwhile = RunProgram({"--erase", "all", "--close-firefox", history},
                                   ProgramEnvironment(m_home, m_tmp));
        };
        QSignalSpy finished(dlg.get(), &CQuillonDlg::commandFinished);
        dlg->OnForgetSite();
        QVERIFY(finished.count() > 0 || finished.wait(30000));
        QVERIFY(meanwhile.finished);
        QCOMPARE(meanwhile.exitCode, 1);
        QVERIFY2(meanwhile.err.contains("is using the file") || meanwhile.err.contains(UNDER_WAY),
                 meanwhile.err.constData());
        QCOMPARE(PlacesAndVisits(history), QStringLiteral("3 4 5 / 4"));
        QCOMPARE(
            QString::fromStdString(QueryColumn(history.toStdString(), "PRAGMA integrity_check")),
            QStringLiteral("ok"));
    }

    // Two command lines at once on a history large enough to overlap: the
    // second waits for the first, or says that it is under way.
    void twoCommandLineErasesAtOnce() {
        const QString history = NewVisitedProfile();
        std::string error;
        QVERIFY2(ExecSql(history.toStdString(),
                         "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE "
                         "i < 30100) INSERT INTO moz_places (id, url, rev_host, guid) SELECT i, "
                         "'https://bulk.example/' || i, 'elpmaxe.klub.', 'bulk' || i FROM n;"
                         "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) "
                         "SELECT id, 1000000, 1 FROM moz_places WHERE id >= 100;",
                         error),
                 error.c_str());
        std::vector<std::unique_ptr<QProcess>> erases;
        for (int i = 0; i < 2; ++i) {
            erases.push_back(std::make_unique<QProcess>());
            erases.back()->setProcessEnvironment(ProgramEnvironment(m_home, m_tmp));
            erases.back()->start(ProgramPath(), {"--erase", "all", "--close-firefox", history});
        }
        int erased = 0;
        for (const auto& erase : erases) {
            QVERIFY(erase->waitForFinished(120000));
            const QByteArray err = erase->readAllStandardError();
            QCOMPARE(erase->exitStatus(), QProcess::NormalExit);
            QVERIFY2(erase->exitCode() == 0 || (erase->exitCode() == 1 && SaysUnderWay(err)),
                     err.constData());
            erased += erase->exitCode() == 0 ? 1 : 0;
        }
        QVERIFY(erased >= 1);
        QCOMPARE(PlacesAndVisits(history), QStringLiteral("4 / 1"));
        QCOMPARE(
            QString::fromStdString(QueryColumn(history.toStdString(), "PRAGMA integrity_check")),
            QStringLiteral("ok"));
    }

    // What another program holds, or a store that cannot be read: an erase
    // that cannot start changes nothing (1); one that is done but leaves
    // something says so, on both outputs (4).
    void eraseMeetsWhatItCannotChange_data() {
        QTest::addColumn<int>("obstacle");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // its start
        QTest::addColumn<QString>("err"); // its start
        QTest::addColumn<QString>("kept");
        QTest::newRow("a reader keeps the history's log")
            << int(Obstacle::HistoryReader) << 4
            << "Removed 4 addresses and 6 visits. Their old text stays in the history file's log "
               "until another program that is using it lets go.\n"
            << "veltrane: erased, but not all of it is gone: its old text is still in the "
               "history file's log\n"
            << "4 / 1";
        QTest::newRow("the history held as Firefox holds it")
            << int(Obstacle::HistoryLocked) << 1 << ""
            << "veltrane: Failed to remove all the websites from the Firefox History file. \n\n"
               "Another program is using the file. Close that program and try again.\n\n"
               "Details: "
            << "1 2 3 4 5 / 7";
        QTest::newRow("a session file that cannot be read")
            << int(Obstacle::UnreadableSessionFile) << 4
            << "Removed 4 addresses and 6 visits from the history file. Left as they were: the "
               "session files (sessionstore.jsonlz4"
            << "veltrane: erased, but not all of it is gone: left as they were: the session "
               "files ("
            << "4 / 1";
        QTest::newRow("a damaged cache entry")
            << int(Obstacle::DamagedCacheEntry) << 4
            << "Removed 4 addresses and 6 visits from the history file. Left as they were: the "
               "cache (1 entry could not be read).\n"
            << "veltrane: erased, but not all of it is gone: left as they were: the cache (1 "
               "entry could not be read)\n"
            << "4 / 1";
    }
    void eraseMeetsWhatItCannotChange() {
        QFETCH(int, obstacle);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, kept);
        const QString history = NewVisitedProfile();
        const QString profile = QFileInfo(history).path();
        std::unique_ptr<CHeldDatabase> held;
        switch (Obstacle(obstacle)) {
        case Obstacle::HistoryReader:
            held =
                std::make_unique<CHeldDatabase>(history, "BEGIN; SELECT count(*) FROM moz_places;");
            break;
        case Obstacle::HistoryLocked:
            held = std::make_unique<CHeldDatabase>(
                history, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
            break;
        case Obstacle::UnreadableSessionFile:
            WriteText(profile + "/sessionstore.jsonlz4", QStringLiteral("no session file"));
            break;
        case Obstacle::DamagedCacheEntry:
            QVERIFY(QDir(profile).mkpath(QStringLiteral("cache2/entries")));
            WriteText(profile + "/cache2/entries/0A1B",
                      QStringLiteral("a,:https://site2.example/page\n damaged"));
            break;
        }
        QVERIFY(!held || held->Ok());

        const CProgramRun run =
            RunProgram({"--erase", "all", history}, ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QVERIFY2(StartsWith(run.err, err), run.err.constData());
        QVERIFY2(StartsWith(run.out, out), run.out.constData());
        QCOMPARE(run.out.isEmpty(), out.isEmpty());
        QCOMPARE(run.exitCode, exitCode);
        held.reset();
        QCOMPARE(PlacesAndVisits(history), kept);
    }

    // Whatever the erase left is named, each file, on both outputs, and the
    // cache's entries that could not be read are counted (4).
    void eraseNamesEverythingItLeaves() {
        const QString history = NewVisitedProfile();
        const QString profile = QFileInfo(history).path();
        QVERIFY(QDir(profile).mkpath(QStringLiteral("sessionstore-backups")));
        QVERIFY(QDir(profile).mkpath(QStringLiteral("cache2/entries")));
        QStringList names, paths;
        for (int i = 1; i <= 13; ++i) {
            names << QStringLiteral("previous%1.jsonlz4").arg(i, 2, 10, QLatin1Char('0'));
            paths << QDir::toNativeSeparators(profile + "/sessionstore-backups/" + names.last());
            WriteText(paths.last(), QStringLiteral("no session file"));
        }
        // Entries no longer whole, one of which still names an address.
        WriteText(profile + "/cache2/entries/0A1B",
                  QStringLiteral("a,:https://site1.example/page\n damaged"));
        WriteText(profile + "/cache2/entries/2C3D", QStringLiteral("damaged, naming nothing"));

        const CProgramRun run =
            RunProgram({"--erase", "all", history}, ProgramEnvironment(m_home, m_tmp));

        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(QString::fromUtf8(run.out),
                 "Removed 4 addresses and 6 visits from the history file. Left as they were: the "
                 "session files (" +
                     names.join(QStringLiteral(", ")) +
                     ": not a mozLz4 file); the cache (1 entry could not be read).\n");
        QCOMPARE(QString::fromUtf8(run.err),
                 "veltrane: erased, but not all of it is gone: left as they were: the session "
                 "files (" +
                     paths.join(QStringLiteral(", ")) +
                     ": not a mozLz4 file), the cache (1 entry could not be read)\n");
    }

    // The statuses of erases the tests cannot bring about with a real
    // Firefox or file.
    void exitStatusOfUnreachableErases() {
        CEraseReport stillRunning;
        stillRunning.result = EraseResult::BrowserStillRunning;
        QCOMPARE(ExitStatusOf(stillRunning), EXIT_BROWSER_RUNNING);
        // A Firefox started between the check and the erase.
        CEraseReport takenMeanwhile;
        takenMeanwhile.outcome.failure = EraseFailure::BrowserRunning;
        QCOMPARE(ExitStatusOf(takenMeanwhile), EXIT_BROWSER_RUNNING);
        CEraseReport iconsKept;
        iconsKept.result = EraseResult::Done;
        iconsKept.outcome.iconFailure = EraseFailure::NotWritable;
        QCOMPARE(ExitStatusOf(iconsKept), EXIT_LEFT);
    }

    void helpDescribesTheErase() {
        const CProgramRun run = RunProgram({"--help"}, ProgramEnvironment(m_home, m_tmp));
        const QString help = QString::fromUtf8(run.out);
        QCOMPARE(run.exitCode, 0);
        for (const char* text :
             {"  or:  veltrane --erase all|site HOST|older-than DAYS|since DATE "
              "[--close-firefox] [--dry-run] [FILE]\n",
              "--erase <WHAT>", "--close-firefox", "--dry-run", "\nExit status:\n", "\n  0  ",
              "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "})
            QVERIFY2(help.contains(QLatin1String(text)), text);
    }

    // The help, Qt's own words in it and a usage error in the user's language,
    // with the same exit statuses; a language without a catalogue stays English.
    void speaksTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("error");
        QTest::newRow("de") << "de_DE"
                            << "Optionen:\n  -h, --help          Diese Hilfe anzeigen"
                            << "veltrane: DAYS muss eine ganze Zahl von 0 bis 1000000 sein, nicht "
                               "„x“\n„veltrane --help“ gibt weitere Informationen.\n";
        QTest::newRow("fr") << "fr:de"
                            << "Options :\n  -h, --help          Afficher cette aide"
                            << "veltrane: DAYS doit être un nombre entier de 0 à 1000000, pas "
                               "«\u00a0x\u00a0»\nEssayez «\u00a0veltrane --help\u00a0» pour plus "
                               "d'informations.\n";
        QTest::newRow("es") << "es_ES.UTF-8"
                            << "Opciones:\n  -h, --help          Mostrar esta ayuda"
                            << "veltrane: DAYS debe ser un número entero de 0 a 1000000, no «x»\n"
                               "Pruebe «veltrane --help» para más información.\n";
        QTest::newRow("English first")
            << "en:de"
            << "Options:\n  -h, --help          Show this help"
            << "veltrane: DAYS must be a whole number from 0 to 1000000, "
               "not 'x'\nTry 'veltrane --help' for more information.\n";
        QTest::newRow("no catalogue") << "ja"
                                      << "Options:\n  -h, --help          Show this help"
                                      << "veltrane: DAYS must be a whole number from 0 to 1000000, "
                                         "not 'x'\nTry 'veltrane --help' for more information.\n";
    }
    void speaksTheUsersLanguage() {
#ifdef Q_OS_WIN
        // Wine sets a program's UI language from the Unix locale it starts
        // with, which a program started from Windows inherits from its parent:
        // tests/cli/CMakeLists.txt runs veltrane.com in each language instead.
        QSKIP("the language of a child follows its parent's under Wine");
#endif
        QFETCH(QString, language);
        QFETCH(QString, help);
        QFETCH(QString, error);
        QProcessEnvironment environment = ProgramEnvironment(m_home, m_tmp);
        environment.insert(QStringLiteral("LANGUAGE"), language);
        const CProgramRun helped = RunProgram({"--help"}, environment);
        QCOMPARE(helped.exitCode, 0);
        QVERIFY2(QString::fromUtf8(helped.out).contains(help), helped.out.constData());
        const CProgramRun wrong = RunProgram({"--erase", "older-than", "x", m_db}, environment);
        QCOMPARE(wrong.exitCode, 2);
        QCOMPARE(QString::fromUtf8(wrong.err), error);
        QVERIFY(wrong.out.isEmpty());
    }

    // Reports for people speak the user's language; the CSV and XML ones,
    // which scripts read, keep every byte.
    void reportsForPeopleSpeakTheUsersLanguage() {
#ifdef Q_OS_WIN
        QSKIP("the language of a child follows its parent's under Wine");
#endif
        QProcessEnvironment german = ProgramEnvironment(m_home, m_tmp);
        german.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        const QProcessEnvironment english = ProgramEnvironment(m_home, m_tmp);
        const auto report = [this](const char* format, const QProcessEnvironment& environment) {
            const CProgramRun run = RunProgram({"--export", format, "-o", "-", m_db}, environment);
            return run.exitCode == 0 ? run.out
                                     : QByteArray("exit ") + QByteArray::number(run.exitCode);
        };
        for (const char* format : {"csv", "xml"})
            QCOMPARE(report(format, german), report(format, english));
        const QString html = QString::fromUtf8(report("html", german));
        for (const char* text :
             {"<title>Bericht über die Firefox-Chronik von Veltrane</title>",
              ">Titel der Website</th>", ">Adresse der Website</th>",
              "Bericht erstellt mit der Anwendung <b>„Veltrane“</b> (Version " PRODUCT_VERSION
              ") von <a href="})
            QVERIFY2(html.contains(QString::fromUtf8(text)), text);
        const QString text = QString::fromUtf8(report("txt", german));
        QVERIFY2(text.contains(QStringLiteral("\r\n Titel der Website: ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\r\n Erstellt mit Veltrane von " MAKER_SITE_URL)));
        // The dates stay in their fixed form.
        const auto dates = [](const QByteArray& report, const char* label) {
            return QString::fromUtf8(report).count(QRegularExpression(
                QString::fromUtf8(label) + QStringLiteral(" \\d\\d-\\d\\d-\\d{4}  \\d\\d:")));
        };
        const int englishDates = dates(report("txt", english), "Visited Date:");
        QVERIFY(englishDates > 0);
        QCOMPARE(dates(text.toUtf8(), "Besucht am:"), englishDates);
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
