/*
 * Runs the commands that remove history through the real window against small SQLite files, with
 * the answers to its message boxes prepared beforehand. A test typically writes a file, shows it,
 * selects rows, queues answers, runs a command, and then compares the boxes shown, the rows left
 * in the list and the rows left in the file, which is read separately. The directory is shared by
 * all tests while the window is new for each, so what a test writes beside the history file stays
 * for later ones. Commands finish asynchronously, so a test that does not go through RunCommand
 * sets its signal spy before it starts the command.
 */
#include "ChromiumFixtures.h"
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "controls/CBusyIndicator.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"
#include "history/HistoryEraser.h"
#include "history/Sqlite.h"
#include "platform/Shell.h"
#include "session/EraseTexts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

const QString CONFIRM_REMOVE = QStringLiteral(
    "Are you sure you want to permanently remove the selected Website from the Firefox history "
    "file?\n\nNote: This warning is shown first time only.");
// The text before the first blank line also opens the message for other causes;
// failedRemovalKeepsTheList cuts it there and appends the cause.
const QString REMOVE_FAILED = QStringLiteral(
    "Failed to remove the selected Website from the Firefox history file. \n\nMake sure Firefox "
    "is not running on your system. If so please close it and try again.");
const QString CONFIRM_ALL = QStringLiteral(
    "Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?");
const QString ALL_FAILED = QStringLiteral(
    "Failed to remove all the websites from the Firefox History file. \n\nMake sure Firefox is "
    "not running on your system. If so please close it and try again.");
// The cause of an erase refused because the file changed after it was shown.
const QString FILE_CHANGED = QStringLiteral(
    "\n\nThe file has changed since its history was shown, and nothing was removed. Press \"Show "
    "History\" to show it again.\n\nDetails: the file is no longer the one whose history is "
    "shown.");
const QString SHOW_FIRST = QStringLiteral(
    "The path box names another file than the one whose history is shown.\n\nPress \"Show "
    "History\" to show that file's history before removing any of it.");
const QString FORGET_FAILED = QStringLiteral(
    "Failed to remove the site from the Firefox history file. \n\nMake sure Firefox is not "
    "running on your system. If so please close it and try again.");
const QString CLOSE_FIREFOX = QStringLiteral(
    "Firefox browser is running currently. We need to close it before we proceed further.\n\nDo "
    "you want us to close it and proceed?");

// Counts the places in the file itself, bookmarked ones included, so after Load(4) it gives 5
// while the list shows 4.
int CountPlaces(const std::string& path) {
    return std::stoi(QueryColumn(path, "SELECT count(*) FROM moz_places"));
}

} // namespace

class RemoveCommandsTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    std::string m_path;
    std::unique_ptr<CQuillonDlg> m_dlg;
    CScriptedDialogs* m_dialogs = nullptr;
    sqlite3* m_otherProgram = nullptr; // another program's connection, holding the file

    template <class T> T* Control(int id) const { return FindControl<T>(*m_dlg, id); }
    CEnhancedListCtrl* List() const {
        return Control<CEnhancedListCtrl>(CQuillonDlg::IDC_HISTORY_LIST);
    }
    CxShadeButton* Button(int id) const { return Control<CxShadeButton>(id); }
    // The place ids in the order the list shows them, taken from column 4 and parted by blanks,
    // such as "4 3 2 1". Rows hidden by the filter are left out, and an empty list gives an empty
    // string.
    std::string Ids() const {
        std::string ids;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            ids += (row ? " " : "") + List()->GetItemText(row, 4);
        return ids;
    }
    // Loads rows places (id 1 newest last) and one bookmarked place; journal
    // is the file's journal mode.
    void Load(int rows, const std::string& journal = "DELETE") {
        // The tables are created anew, so the file of an earlier test has to go first.
        std::filesystem::remove(m_path);
        std::string error;
        QVERIFY(
            ExecSql(m_path,
                    "PRAGMA journal_mode=" + journal + ";" + CURRENT_SCHEMA + PlacesSql(rows) +
                        "INSERT INTO moz_places (id, url) VALUES (100, 'https://kept.example/');"
                        "INSERT INTO moz_bookmarks (id, fk) VALUES (1, 100);",
                    error));
        // The blanks around the path are deliberate: the box's text must still lead to the file.
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString("  " + m_path + " ")));
        // The bookmarked place 100 is in the file but not in the list.
        QCOMPARE(List()->GetItemCount(), rows);
    }
    // Selects one row and makes sure that the selection has switched Remove on, which the tests
    // rely on before they press it.
    void Select(int row) {
        List()->selectRow(row);
        QVERIFY(Button(CQuillonDlg::IDC_REMOVE)->isEnabled());
    }
    // The texts of the boxes in the order they appeared, for tests that care about the sequence of
    // questions and not their icons.
    QStringList Texts() const {
        QStringList texts;
        for (const CShownMessage& message : m_dialogs->messages)
            texts << message.text;
        return texts;
    }

    // What the profile keeps of a.example besides its history: a cookie of a
    // host under it and a folder of its data.
    void AddSiteData() {
        // The cookie of b.example is there to survive. The table is created without a check for an
        // existing one, so this can run only once in the shared directory.
        std::string error;
        const bool made =
            ExecSql(m_dir.File("cookies.sqlite"),
                    "CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT "
                    "NOT NULL DEFAULT '', name TEXT, value TEXT, host TEXT, path TEXT, expiry "
                    "INTEGER, lastAccessed INTEGER, creationTime INTEGER, isSecure INTEGER, "
                    "isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0, sameSite INTEGER "
                    "DEFAULT 0, rawSameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0, "
                    "isPartitionedAttributeSet INTEGER DEFAULT 0, CONSTRAINT moz_uniqueid "
                    "UNIQUE (name, host, path, originAttributes));"
                    "INSERT INTO moz_cookies (name, value, host, path) VALUES "
                    "('id', 'a', '.www.a.example', '/'), ('id', 'b', 'b.example', '/');",
                    error);
        QVERIFY2(made, error.c_str());
        std::filesystem::create_directories(U8(m_dir.File("storage/default/https+++a.example")));
    }

private slots:
    // The path is the same for every test, but the window is new, so the warning shown only the
    // first time is due again in each.
    void init() {
        m_path = m_dir.File("places.sqlite");
        m_dlg = OpenScriptedWindow(m_dialogs);
    }
    void cleanup() { m_dlg.reset(); }

    void warnsOnceThenRemovesWithAFlash() {
        Load(4); // ids 4 3 2 1
        // No selection: nothing is asked, and the warning is still due.
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QVERIFY(m_dialogs->messages.isEmpty());

        // Row 1 of "4 3 2 1" is id 3.
        Select(1);
        m_dialogs->answers = {IDNO};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(m_dialogs->messages,
                 (QList<CShownMessage>{
                     {CONFIRM_REMOVE, "Veltrane", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2}}));
        // After No the list and the file are untouched: 4 listed places and the bookmarked one
        // make 5. The warning counts as given all the same.
        QCOMPARE(Ids(), std::string("4 3 2 1"));
        QCOMPARE(CountPlaces(m_path), 5);

        // The next one goes ahead without asking; the row shows red first.
        std::string flashed;
        // The removal recolours the row before it takes it away, and that change is the only trace
        // of the flash. The handler keeps the id with columns 5 and 6 of the last change, so
        // "3:255:0" also proves that the right row flashed.
        connect(List()->model(), &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex& from) {
                    flashed = List()->GetItemText(from.row(), 4) + ":" +
                              List()->GetItemText(from.row(), 5) + ":" +
                              List()->GetItemText(from.row(), 6);
                });
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        // Still the one box from before, so this removal asked nothing.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(flashed, std::string("3:255:0"));
        QCOMPARE(Ids(), std::string("4 2 1"));
        QCOMPARE(CountPlaces(m_path), 4);
        // The selection stays at row 1, which now holds id 2, the row that followed the removed
        // one.
        QCOMPARE(List()->GetSelectedRow(), 1);
        // Row 2 shows id 1, yet its item data is 2: the data matches the row's position after the
        // removal, not the place's id.
        QCOMPARE(List()->GetItemData(2), int64_t(2));
        QVERIFY(Button(CQuillonDlg::IDC_REMOVE)->isEnabled());
    }

    // A Chromium browser's history: Remove takes the row from the list and
    // the file; Forget This Site and Erase by Date say at once, before any
    // question, that they cannot be done yet, and the file stays as it was.
    void aChromiumHistorysRowsAreRemovedButNotItsSitesOrDates() {
        // Three pages are written and two are listed, newest first: the one in the Bookmarks file
        // is left out, as a bookmarked place is in a Firefox history.
        const std::string history = m_dir.File("History");
        QVERIFY(MakeChromiumHistory(
            history, {{"https://a.example/1", "One", 2, ChromiumTime(1700000000)},
                      {"https://a.example/kept", "Kept", 1, ChromiumTime(1700000100)},
                      {"https://b.example/", "Two", 1, ChromiumTime(1700000200)}}));
        WriteBytes(m_dir.File("Bookmarks"), ChromiumBookmarksJson({"https://a.example/kept"}));
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(history)));
        QCOMPARE(List()->GetItemCount(), 2);
        QCOMPARE(List()->GetItemText(0, 0), std::string("https://b.example/"));
        QCOMPARE(List()->GetItemText(1, 2), std::string("2"));

        m_dialogs->answers = {IDYES};
        Select(1);
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(m_dialogs->messages,
                 (QList<CShownMessage>{
                     {CONFIRM_REMOVE, "Veltrane", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2}}));
        QCOMPARE(List()->GetItemCount(), 1);
        QCOMPARE(List()->GetItemText(0, 0), std::string("https://b.example/"));
        // Showing the file again proves that the row left the file and not just the list.
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(history)));
        QCOMPARE(List()->GetItemCount(), 1);

        // The whole file is compared byte for byte at the end, so even a write that changes no row
        // would be noticed.
        const std::string before = ReadBytes(history);
        const QList<CShownMessage> refused{
            {MSG_ERASE_NOT_SUPPORTED, "Veltrane", MB_OK | MB_ICONINFORMATION}};
        Select(0);
        m_dialogs->messages.clear();
        // The refusal comes before any file work, so it is there as soon as the call returns and
        // nothing has to be waited for.
        m_dlg->OnForgetSite();
        QCOMPARE(m_dialogs->messages, refused);
        m_dialogs->messages.clear();
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_ERASE_BY_DATE)));
        QCOMPARE(m_dialogs->messages, refused);
        QCOMPARE(List()->GetItemCount(), 1);
        QCOMPARE(ReadBytes(history), before);
    }

    // The file work and the red flash run while the window goes on answering.
    void theWindowAnswersDuringARemoval() {
        // A 5 ms timer ticks in the window's own event loop, so the longest gap between two ticks
        // is the longest time the window was stuck. Ticks at 5, 10 and 130 ms would give 120 and
        // fail.
        Load(3);
        m_dialogs->answers = {IDYES};
        Select(0);
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, this, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        ticks.start(5);
        clock.start();
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        // Without this bound a removal that skipped the flash would pass the test for short gaps
        // trivially.
        QVERIFY(clock.elapsed() >= 400); // the flash lasted
        QVERIFY2(longest < 100, QByteArray::number(longest));
        QCOMPARE(Ids(), std::string("2 1"));
    }

    void removingTheLastAndTheOnlyRow() {
        Load(2);
        m_dialogs->answers = {IDYES};
        // Row 1 is the last one, so no row moves up into its place and the selection goes to row 0
        // instead.
        Select(1);
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(Ids(), std::string("2"));
        QCOMPARE(List()->GetSelectedRow(), 0);
        // Needs no new selection and no answer: row 0 is selected already and the warning has been
        // given.
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(List()->GetItemCount(), 0);
        // A list emptied row by row still shows its file: Remove goes off for want of a row, but
        // Remove All stays on and the report button stays visible, unlike after Remove All.
        QVERIFY(!Button(CQuillonDlg::IDC_REMOVE)->isEnabled());
        QVERIFY(Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled());
        QVERIFY(!Button(CQuillonDlg::IDC_REPORT)->isHidden());
        // What remains is the bookmarked place.
        QCOMPARE(CountPlaces(m_path), 1);
    }

    void removalsActOnlyOnTheFileShown() {
        Load(3);
        Select(0);
        // The box names another file now, whose rows the list does not show.
        const std::string other = m_dir.File("other.sqlite");
        std::string error;
        QVERIFY(ExecSql(other, std::string(CURRENT_SCHEMA) + PlacesSql(3), error));
        // Only the text of the box changes here; the list still holds the rows of the first file.
        Control<QLineEdit>(CQuillonDlg::IDC_PATH)->setText(QString::fromStdString(other));
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        const CShownMessage refused{SHOW_FIRST, "Veltrane", MB_OK | MB_ICONWARNING};
        // Both commands stop at the same box and neither gets as far as its own question.
        QCOMPARE(m_dialogs->messages, (QList<CShownMessage>{refused, refused}));
        QCOMPARE(CountPlaces(other), 3);
        // Three listed places and the bookmarked one: the file shown was not touched either.
        QCOMPARE(CountPlaces(m_path), 4);
        QCOMPARE(Ids(), std::string("3 2 1"));

        // Back to the file shown, blanks around it: the warning is still due.
        Control<QLineEdit>(CQuillonDlg::IDC_PATH)
            ->setText(QString::fromStdString(" " + m_path + "  "));
        m_dialogs->answers = {IDYES};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        // The refusals did not use up the first-time warning, so it appears now, and blanks around
        // the path do not make it another file.
        QCOMPARE(m_dialogs->messages.last().text, CONFIRM_REMOVE);
        QCOMPARE(Ids(), std::string("2 1"));
        QCOMPARE(Control<QLabel>(CQuillonDlg::IDC_STATUS)->text(),
                 QStringLiteral("Removed 1 address and 0 visits from the history file."));
    }

    void failedRemovalKeepsTheList() {
        Load(3);
        m_dialogs->answers = {IDYES};
        Select(0);
        // The file is gone since it was loaded: the message says so, not Firefox.
        std::filesystem::remove(m_path);
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        const QString title = QCoreApplication::applicationName();
        // Keeps "Failed to remove ... history file. " up to the blank line and puts the
        // changed-file cause where the advice about Firefox would stand.
        const QString removeChanged =
            REMOVE_FAILED.left(REMOVE_FAILED.indexOf("\n\n")) + FILE_CHANGED;
        QCOMPARE(m_dialogs->messages.last(), (CShownMessage{removeChanged, title, MB_OK}));
        QCOMPARE(Ids(), std::string("3 2 1"));

        // Remove All asks first and fails afterwards, so its question needs an answer even though
        // the file is gone.
        m_dialogs->answers = {IDYES};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        const QString allChanged = ALL_FAILED.left(ALL_FAILED.indexOf("\n\n")) + FILE_CHANGED;
        QCOMPARE(m_dialogs->messages.last(), (CShownMessage{allChanged, title, MB_OK}));
        QCOMPARE(Ids(), std::string("3 2 1"));
        QVERIFY(Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled());
        // A failed erase leaves no summary behind.
        QVERIFY(Control<QLabel>(CQuillonDlg::IDC_STATUS)->isHidden());
        // SQLite can create a missing file when it opens one, so this makes sure that the failed
        // erases did not leave an empty history in its place.
        QVERIFY(!std::filesystem::exists(m_path));
    }

    // A reader holds the erased pages in the file's log: the summary says so,
    // then says when they are gone.
    void theSummaryTellsWhatIsLeftUntilItIsGone() {
        // Only in WAL mode can the erase succeed while another connection reads; the reader's open
        // transaction keeps the log from being emptied.
        Load(9, "WAL");
        auto reader = std::make_unique<CSqliteDb>();
        reader->Open(m_path, SQLITE_OPEN_READWRITE);
        // The SELECT is what starts the read, since BEGIN alone locks nothing. It has to come
        // before the erase, so that the reader still needs the old pages.
        reader->Exec("BEGIN; SELECT count(*) FROM moz_places;");
        m_dialogs->answers = {IDYES};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        auto* status = Control<QLabel>(CQuillonDlg::IDC_STATUS);
        QCOMPARE(status->text(), QStringLiteral("Removed 9 addresses and 0 visits. Their old text "
                                                "stays in the history file's log until another "
                                                "program that is using it lets go."));
        // Closing the connection ends its read. No command is given after this: the window has to
        // notice by itself and change the summary, hence the long wait.
        reader.reset();
        QTRY_COMPARE_WITH_TIMEOUT(
            status->text(),
            QStringLiteral("Removed 9 addresses and 0 visits from the history file. What was left "
                           "of them is gone now too."),
            20000);
    }

    void removeAllAsksEveryTime() {
        Load(9);
        m_dialogs->answers = {IDNO};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        QCOMPARE(List()->GetItemCount(), 9);
        // The 9 listed places and the bookmarked one.
        QCOMPARE(CountPlaces(m_path), 10);

        m_dialogs->answers = {IDYES};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        // Two questions for two runs: here a No does not silence the next question, unlike the
        // warning before Remove.
        QCOMPARE(Texts(), (QStringList{CONFIRM_ALL, CONFIRM_ALL}));
        QCOMPARE(m_dialogs->messages[0].type, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        QCOMPARE(List()->GetItemCount(), 0);
        QCOMPARE(CountPlaces(m_path), 1); // the bookmarked place
        QCOMPARE(Control<QLabel>(CQuillonDlg::IDC_STATUS)->text(),
                 QStringLiteral("Removed 9 addresses and 0 visits from the history file."));
        // With everything removed the window goes back to its look without a history: the column
        // has its width of 210, the download label is visible, the report button is hidden and
        // both remove buttons are off.
        QCOMPARE(List()->GetColumnWidth(1), 210);
        QVERIFY(!Control<QLabel>(CQuillonDlg::IDC_DOWNLOAD)->isHidden());
        QVERIFY(Button(CQuillonDlg::IDC_REPORT)->isHidden());
        QVERIFY(!Button(CQuillonDlg::IDC_REMOVE)->isEnabled());
        QVERIFY(!Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled());
    }

    // An erase of more than a second names its steps in the busy line, the
    // bar filling, while the window goes on answering; the line goes at the
    // end. Each statement of the erase is made slow.
    void aLongEraseShowsItsSteps() {
        Load(9);
        m_dialogs->answers = {IDYES};
        // The tracer is called for each statement of the erase. Sleeping 60 ms there stretches a
        // tiny erase until the busy line appears.
        SetEraseTracer(
            [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
        auto* busy = Control<CBusyIndicator>(CQuillonDlg::IDC_BUSY);
        auto* bar = busy->findChild<QProgressBar*>();
        QVERIFY(bar);
        QStringList shown;
        int filled = 0;
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer ticks;
        // Each tick measures the gap since the last one and samples the busy line: each new text
        // once, and the highest value the bar reached while it was visible.
        connect(&ticks, &QTimer::timeout, this, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
            if (busy->isVisible() && !shown.contains(busy->Text()))
                shown << busy->Text();
            if (busy->isVisible())
                filled = std::max(filled, bar->value());
        });
        ticks.start(5);
        clock.start();
        // The result is kept and the tracer taken off before it is checked, because a failing
        // QVERIFY returns at once and would leave later erases slowed down.
        const bool ran = RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL));
        SetEraseTracer(nullptr);
        QVERIFY(ran);
        QVERIFY2(shown.contains(QStringLiteral("Removing the addresses...")),
                 qPrintable(shown.join('|')));
        QVERIFY(filled > 0 && filled <= bar->maximum());
        // The sleeps must not run on the window's thread: two of them in a row would already make
        // a gap of 120 ms.
        QVERIFY2(longest < 100, QByteArray::number(longest));
        QVERIFY(busy->isHidden());
        QCOMPARE(Control<QLabel>(CQuillonDlg::IDC_STATUS)->text(),
                 QStringLiteral("Removed 9 addresses and 0 visits from the history file."));
    }

    void removeAllClosesFirefoxOnlyWhenAllowed() {
        Load(3);
        // A stand-in of the test's own holds the profile, as Firefox's lock says.
        CStandIn firefox(m_dir.Path(), FIREFOX_STAND_IN);
        const CListedProcesses listed({firefox.Pid()});
        MakeProfileLock(m_dir.Path(), firefox.Pid());
        // The first answer is for the question about removing everything, the second for the one
        // about closing Firefox.
        m_dialogs->answers = {IDYES, IDNO};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        // Refusing to close Firefox ends in the usual failure text, the one that names Firefox,
        // since here it really is the cause.
        QCOMPARE(Texts(), (QStringList{CONFIRM_ALL, CLOSE_FIREFOX, ALL_FAILED}));
        QCOMPARE(m_dialogs->messages[1].type, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        QVERIFY(firefox.Running());
        QCOMPARE(CountPlaces(m_path), 4);
        QCOMPARE(List()->GetItemCount(), 3);

        m_dialogs->messages.clear();
        m_dialogs->answers = {IDYES, IDYES};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE_ALL)));
        QCOMPARE(Texts(), (QStringList{CONFIRM_ALL, CLOSE_FIREFOX}));
        QCOMPARE(firefox.HowItEnded(), CStandIn::CLOSED);
        QCOMPARE(CountPlaces(m_path), 1);
        QCOMPARE(List()->GetItemCount(), 0);
    }

    // Pages of two sites, newest (id 6) first; page 6 of a.example is bookmarked.
    void LoadSites() {
        // The column rev_host holds the host backwards with a dot at its end, so a.example is
        // 'elpmaxe.a.'. Ids 1, 2, 4 and 6 belong to a.example and differ in scheme, case and port,
        // which a match by site has to see through.
        std::filesystem::remove(m_path);
        std::string error;
        QVERIFY(ExecSql(
            m_path,
            std::string(CURRENT_SCHEMA) +
                "INSERT INTO moz_places (id, url, rev_host, last_visit_date) VALUES"
                " (1, 'https://a.example/1', 'elpmaxe.a.', 1), (2, 'http://a.example/2', "
                "'elpmaxe.a.', 2), (3, 'https://b.example/3', 'elpmaxe.b.', 3),"
                " (4, 'https://A.example:443/4', 'elpmaxe.a.', 4), (5, 'https://b.example/5', "
                "'elpmaxe.b.', 5), (6, 'https://a.example/6', 'elpmaxe.a.', 6);"
                "INSERT INTO moz_bookmarks (id, fk) VALUES (1, 6);",
            error));
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_path)));
        // Page 6 is bookmarked and so not listed: row 0 is id 5 and row 1 is id 4.
        QCOMPARE(Ids(), std::string("5 4 3 2 1"));
    }
    // Clears first and then adds row by row, so the given rows are the whole selection. They count
    // as the list shows them now, after any filter or removal.
    void SelectRows(std::initializer_list<int> rows) {
        List()->clearSelection();
        for (const int row : rows)
            List()->selectionModel()->select(List()->model()->index(row, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    }

    // Several rows go after one question, in one erase; the row where the
    // first of them was is selected afterwards.
    void severalRowsAtOnce() {
        LoadSites();
        // Rows 1 and 3 of "5 4 3 2 1" are ids 4 and 2.
        SelectRows({1, 3});
        m_dialogs->answers = {IDNO};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(Texts(), QStringList{QStringLiteral("Remove 2 sites from the Firefox history?")});
        QCOMPARE(Ids(), std::string("5 4 3 2 1"));
        m_dialogs->answers = {IDYES};
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(m_dialogs->messages.size(), 2);
        QCOMPARE(Ids(), std::string("5 3 1"));
        // The file keeps page 6 too, which the list does not show.
        QCOMPARE(QueryColumn(m_path, "SELECT id FROM moz_places ORDER BY id"),
                 std::string("1 3 5 6"));
        // The first removed row was row 1, and id 3 has moved up into it.
        QCOMPARE(List()->GetSelectedRows(), std::vector<int>{1});
        // The Delete key in the list does the same.
        SelectRows({0, 2});
        m_dialogs->answers = {IDYES};
        // The key press bypasses RunCommand, so the end of the command is watched for here; the
        // spy has to exist before the key is pressed.
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        QTest::keyClick(List(), Qt::Key_Delete);
        QVERIFY(finished.wait(10000));
        QCOMPARE(m_dialogs->messages.last().text,
                 QStringLiteral("Remove 2 sites from the Firefox history?"));
        // Rows 0 and 2 of "5 3 1" are ids 5 and 1.
        QCOMPARE(Ids(), std::string("3"));
    }

    // Every address of the selected row's host goes, under both schemes and
    // whatever the filter shows; its bookmarked page and other sites stay.
    void forgetsAWholeSite() {
        LoadSites();
        // Only id 4 contains "/4", so the other pages of the site are out of sight when the
        // command runs.
        FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_FILTER)->setText(QStringLiteral("/4"));
        QCOMPARE(Ids(), std::string("4"));
        Select(0);
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        m_dialogs->answers = {IDYES};
        m_dlg->OnForgetSite();
        QVERIFY(finished.wait(10000));
        // The question counts 3 addresses, ids 1, 2 and 4, though one row is visible. Page 6 is
        // not counted, as its bookmark keeps it.
        QCOMPARE(Texts(),
                 QStringList{QStringLiteral(
                     "Forget a.example?\n\nThis removes 3 addresses of the site from the Firefox "
                     "profile, with its permissions, cache and closed tabs, as Firefox's \"Forget "
                     "About This Site\" does. Addresses that a bookmark keeps stay.")});
        QCOMPARE(QueryColumn(m_path, "SELECT id FROM moz_places ORDER BY id"),
                 std::string("3 5 6"));
        // The filter is still on and its only match is gone; clearing it brings back the pages of
        // b.example.
        QCOMPARE(Ids(), std::string(""));
        FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_FILTER)->clear();
        QCOMPARE(Ids(), std::string("5 3"));
    }

    // Sites under one public suffix are neighbours: each is forgotten alone,
    // and a row of the suffix itself is of no site, so it offers none.
    void forgettingASiteLeavesItsNeighbours() {
        std::filesystem::remove(m_path);
        std::string error;
        QVERIFY(ExecSql(m_path,
                        std::string(CURRENT_SCHEMA) +
                            "INSERT INTO moz_places (id, url, rev_host, last_visit_date) VALUES"
                            " (1, 'https://shop.example.co.uk/', 'ku.oc.elpmaxe.pohs.', 1),"
                            " (2, 'https://other.co.uk/', 'ku.oc.rehto.', 2),"
                            " (3, 'https://alice.github.io/', 'oi.buhtig.ecila.', 3),"
                            " (4, 'https://bob.github.io/', 'oi.buhtig.bob.', 4),"
                            " (5, 'https://github.io/', 'oi.buhtig.', 5);",
                        error));
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_path)));
        QCOMPARE(Ids(), std::string("5 4 3 2 1"));
        // The menu is made anew for each question, so that item 3, Forget This Site, is read for
        // the current selection.
        const auto forgetIsOffered = [this] {
            const std::unique_ptr<QMenu> menu(m_dlg->CreateHistoryListMenu());
            return menu->actions()[3]->isEnabled();
        };
        // 1. github.io: not offered, and refused when asked all the same.
        SelectRows({0});
        QVERIFY(!forgetIsOffered());
        // Called directly, past the disabled item: the command checks for itself and shows its box
        // before it returns.
        m_dlg->OnForgetSite();
        QCOMPARE(Texts(), QStringList{QStringLiteral(
                              "'github.io' is a public suffix that many sites share, not a site, "
                              "so it cannot be forgotten.\n\nTo remove its addresses, select "
                              "them and press Remove.")});
        QCOMPARE(m_dialogs->messages[0].type, unsigned(MB_OK | MB_ICONINFORMATION));
        QCOMPARE(CountPlaces(m_path), 5);
        // 2. Each site goes without its neighbour.
        const struct {
            int row;
            const char* site;
            // The rows are those at the time of each round. Row 2 of "5 4 3 2 1" is id 3,
            // alice.github.io; the list is then "5 4 2 1", whose row 3 is id 1,
            // shop.example.co.uk. The ids named are those left in the file afterwards.
            const char* left;
        } sites[] = {{2, "alice.github.io", "1 2 4 5"}, {3, "example.co.uk", "2 4 5"}};
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        for (const auto& c : sites) {
            // Emptied for each round, so that the first text is that round's question.
            m_dialogs->messages.clear();
            SelectRows({c.row});
            QVERIFY(forgetIsOffered());
            m_dialogs->answers = {IDYES};
            m_dlg->OnForgetSite();
            QVERIFY(finished.wait(10000));
            // A site is the name directly below its public suffix: shop.example.co.uk belongs to
            // example.co.uk, while alice.github.io is a site itself because github.io is a suffix.
            QVERIFY(Texts().value(0).startsWith(QStringLiteral("Forget %1?").arg(c.site)));
            QCOMPARE(QueryColumn(m_path, "SELECT id FROM moz_places ORDER BY id"),
                     std::string(c.left));
        }
        QCOMPARE(Ids(), std::string("5 4 2"));
    }

    void forgettingASiteClosesFirefoxOnlyWhenAllowed() {
        LoadSites();
        AddSiteData();
        Select(0);
        // Beside the addresses this question names one cookie and the site's data, which
        // AddSiteData put into the profile.
        const QString question = QStringLiteral(
            "Forget a.example?\n\nThis removes 3 addresses, 1 cookie, site data of the site from "
            "the Firefox profile, with its permissions, cache and closed tabs, as Firefox's "
            "\"Forget About This Site\" does. Addresses that a bookmark keeps stay.");
        CStandIn firefox(m_dir.Path(), FIREFOX_STAND_IN);
        const CListedProcesses listed({firefox.Pid()});
        MakeProfileLock(m_dir.Path(), firefox.Pid());
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        // Row 1 is id 4, a page of a.example; the row selected before belongs to b.example.
        SelectRows({1});
        m_dialogs->answers = {IDNO};
        m_dlg->OnForgetSite();
        // The command may end before the call returns or later, and wait() sees only signals still
        // to come, so the count is looked at first.
        QVERIFY(finished.count() > 0 || finished.wait(10000));
        // Firefox goes first: it holds the file, which the count reads.
        QCOMPARE(Texts(), (QStringList{CLOSE_FIREFOX, FORGET_FAILED}));
        QVERIFY(firefox.Running());
        // Refusing leaves everything in place: all six pages and both cookies.
        QCOMPARE(QueryColumn(m_path, "SELECT count(*) FROM moz_places"), std::string("6"));
        QCOMPARE(QueryColumn(m_dir.File("cookies.sqlite"), "SELECT count(*) FROM moz_cookies"),
                 std::string("2"));

        m_dialogs->messages.clear();
        // Firefox is asked about first and the site second, the other way round from Remove All,
        // where the erase is confirmed before Firefox is mentioned.
        m_dialogs->answers = {IDYES, IDYES};
        m_dlg->OnForgetSite();
        QVERIFY(finished.wait(20000));
        QCOMPARE(Texts(), (QStringList{CLOSE_FIREFOX, question}));
        QCOMPARE(firefox.HowItEnded(), CStandIn::CLOSED);
        QCOMPARE(QueryColumn(m_path, "SELECT id FROM moz_places ORDER BY id"),
                 std::string("3 5 6"));
        QCOMPARE(QueryColumn(m_dir.File("cookies.sqlite"), "SELECT host FROM moz_cookies"),
                 std::string("b.example"));
        QVERIFY(!std::filesystem::exists(U8(m_dir.File("storage/default/https+++a.example"))));
        QCOMPARE(Ids(), std::string("5 3"));
        QVERIFY(Control<QLabel>(CQuillonDlg::IDC_STATUS)
                    ->text()
                    .endsWith(QStringLiteral("Also removed from the profile: cookies (1), site "
                                             "data (1).")));
    }

    // A count that fails for another cause says so, and never blames Firefox.
    void aSiteThatCannotBeCountedSaysWhy() {
        const struct {
            const char* name;
            // Runs after the file is loaded and a row selected, so the cause arises between
            // showing the history and counting the site's addresses.
            std::function<void()> spoil;
            const char* cause;
        } cases[] = {
            {"deleted after the load", [this] { std::filesystem::remove(U8(m_path)); },
             "The file has changed since its history was shown"},
            {"held by another program",
             [this] {
                 sqlite3_open(m_path.c_str(), &m_otherProgram);
                 // The transaction stays open and exclusive, so other connections cannot even read
                 // the file, let alone change it.
                 sqlite3_exec(m_otherProgram, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                              nullptr, nullptr, nullptr);
             },
             "Another program is using the file"},
        };
        for (const auto& c : cases) {
            LoadSites();
            Select(0);
            c.spoil();
            m_dialogs->messages.clear();
            QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
            m_dlg->OnForgetSite();
            QVERIFY2(finished.wait(10000), c.name);
            // The lock must go before the next round replaces the file. Exchanging the pointer
            // prevents a second close, and closing null, as in the first case, does nothing in
            // SQLite.
            sqlite3_close(std::exchange(m_otherProgram, nullptr));
            // The failure is the only box: without a count the question about the site is not
            // asked.
            QCOMPARE(m_dialogs->messages.size(), 1);
            const QString text = m_dialogs->messages[0].text;
            QVERIFY2(text.startsWith(QStringLiteral(
                         "Failed to remove the site from the Firefox history file. \n\n")),
                     c.name);
            QVERIFY2(text.contains(QLatin1String(c.cause)), qPrintable(text));
            // The advice to close Firefox would mislead here, since Firefox is not the cause.
            QVERIFY2(!text.contains(QStringLiteral("Make sure Firefox")), qPrintable(text));
        }
    }

    // The list's menu holds the commands on the selected rows; Enter and a
    // double click open the row in the browser, only a web address.
    void theListsMenuActsOnTheSelection() {
        LoadSites();
        std::unique_ptr<QMenu> menu(m_dlg->CreateHistoryListMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The order matters beyond its looks, because tests reach the items by index, separators
        // included: 0 opens, 1 copies, 2 removes, 3 forgets.
        QCOMPARE(texts, (QStringList{"&Open in Browser", "&Copy Address", "&Remove",
                                     "&Forget This Site", QStringLiteral("Erase by &Date\u2026"),
                                     "-", "Sort &by", "-", "&About Veltrane..."}));
        QVERIFY(!menu->actions()[0]->isEnabled()); // nothing selected yet

        SelectRows({0, 2});
        menu.reset(m_dlg->CreateHistoryListMenu());
        QVERIFY(menu->actions()[0]->isEnabled());
        // Rows 0 and 2 are ids 5 and 3; their addresses are copied in the list's order, one to a
        // line.
        menu->actions()[1]->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("https://b.example/5\nhttps://b.example/3"));

        std::vector<std::string> opened;
        // Takes the place of the system's opener, so that no browser starts and the addresses are
        // collected instead.
        platform::SetShellOpener([&](const std::string& target, platform::Viewer) {
            opened.push_back(target);
            return 1;
        });
        QSignalSpy loads(m_dlg.get(), &CQuillonDlg::historyLoaded);
        List()->setFocus();
        // Two rows are selected, but Enter opens just one address, that of id 5.
        QTest::keyClick(List(), Qt::Key_Return);
        SelectRows({1});
        const QRect cell = List()->visualRect(List()->model()->index(1, 0));
        // A double click follows a press on the same row.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, cell.center());
        // Changes only the text in the list. The menu's Open on this row must then open nothing,
        // because it is no web address.
        List()->SetItemText(1, 0, "javascript:alert(1)");
        menu.reset(m_dlg->CreateHistoryListMenu());
        menu->actions()[0]->trigger();
        // The opener refers to a local vector, so it is taken off before the comparisons, which
        // may leave the method early.
        platform::SetShellOpener(nullptr);
        std::string joined;
        for (const std::string& url : opened)
            joined += url + " ";
        // Three attempts and two addresses: Enter gave id 5, the double click id 4, and the script
        // address was held back.
        QCOMPARE(QString::fromStdString(joined),
                 QStringLiteral("https://b.example/5 https://A.example:443/4 "));
        QCOMPARE(loads.count(), 0); // Enter did not press "Show History"
    }

    void selectionDuringALoadIsIgnored() {
        std::filesystem::remove(m_path);
        std::string error;
        // So many rows arrive in the list while the event loop runs, which gives the handler below
        // its chance to interfere.
        QVERIFY(ExecSql(m_path, std::string(CURRENT_SCHEMA) + PlacesSql(20000), error));
        Control<QLineEdit>(CQuillonDlg::IDC_PATH)->setText(QString::fromStdString(m_path));
        bool enabledWhileLoading = false;
        // Runs inside the load at each insertion: it selects a row, notes whether Remove was on at
        // any time, and presses Delete.
        connect(List()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            List()->selectRow(0);
            enabledWhileLoading =
                enabledWhileLoading || Button(CQuillonDlg::IDC_REMOVE)->isEnabled();
            // Nor does the Delete key remove a row while the rows arrive.
            List()->setFocus();
            QTest::keyClick(List(), Qt::Key_Delete);
        });
        // Set before the click, so the end of the load cannot be missed.
        QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
        QTest::mouseClick(Button(CQuillonDlg::IDC_SHOW_HISTORY), Qt::LeftButton);
        QVERIFY(loaded.wait(20000));
        QVERIFY(!enabledWhileLoading);
        // No question came up, so the Delete key did not even start a removal.
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(List()->GetItemCount(), 20000);
        // The file has all 20000 places as well; this one holds no bookmarked place, so both
        // counts are equal.
        QCOMPARE(CountPlaces(m_path), 20000);
    }
};

QTEST_MAIN(RemoveCommandsTest)
#include "RemoveCommandsTest.moc"
