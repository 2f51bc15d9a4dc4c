/*
 * Puts the window into one state after another and compares what its buttons, the list's menu and
 * the session's rule offer with the set of commands that state allows. A state is a method that
 * brings the window there and calls a check at the right moment, so a state that lasts only for an
 * instant, such as a load or an erase, is compared from inside the signal that announces it. The
 * mismatches are gathered as text and judged once at the end, so one run reports the failing
 * states together. A second test shows that a button goes through the same action as the menu
 * item.
 */
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"
#include "history/Sqlite.h"
#include "session/CHistorySession.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The commands a state allows.
enum : unsigned {
    // One bit for each command, so that a state's allowed commands are a plain OR of them. ON_ROWS
    // (4 + 32 + 64 + 128 = 228) and SHOWN (795) share no bit and together give 1023, all ten
    // commands.
    SHOW = 1 << 0,
    REPORT = 1 << 1,
    REMOVE = 1 << 2,
    REMOVE_ALL = 1 << 3,
    BY_DATE = 1 << 4,
    FORGET = 1 << 5,
    OPEN = 1 << 6,
    COPY = 1 << 7,
    SORT = 1 << 8,
    ABOUT = 1 << 9,
    // The commands that need a selected row; a state without a selection leaves them out.
    ON_ROWS = REMOVE | FORGET | OPEN | COPY,
    SHOWN = SHOW | REPORT | REMOVE_ALL | BY_DATE | SORT | ABOUT,
};

// Where the window offers a command: its button, its item in the list's
// menu, or both; and the session's command that says when it may run.
struct CCommandView {
    const char* name;
    unsigned bit;
    std::optional<Command> command; // none: always allowed
    int button;                     // -1: none
    // The index into the menu's actions, where separators count too: "Sort by" is 6 and "About" is
    // 8 because separators stand at 5 and 7.
    int menuItem;                   // -1: none
    // The session's rule alone decides: no history or site needed beyond it.
    bool ruleAlone;
};

// The indices follow the order in which the menu is built, so an item added or moved there must be
// moved here too. Remove All and Erase by Date ask the session about the same command. Where the
// last value is false the window may switch the command off although the rule allows it, and only
// the opposite counts as a mismatch.
const CCommandView COMMANDS[] = {
    {"Show History", SHOW, Command::Load, CQuillonDlg::IDC_SHOW_HISTORY, -1, true},
    {"Report", REPORT, Command::Report, CQuillonDlg::IDC_REPORT, -1, false},
    {"Remove", REMOVE, Command::Remove, CQuillonDlg::IDC_REMOVE, 2, true},
    {"Remove All", REMOVE_ALL, Command::RemoveAll, CQuillonDlg::IDC_REMOVE_ALL, -1, false},
    {"Erase by Date", BY_DATE, Command::RemoveAll, CQuillonDlg::IDC_ERASE_BY_DATE, 4, false},
    {"Forget This Site", FORGET, Command::ForgetSite, -1, 3, false},
    {"Open in Browser", OPEN, Command::OpenInBrowser, -1, 0, true},
    {"Copy Address", COPY, Command::CopyAddress, -1, 1, true},
    {"Sort by", SORT, Command::Sort, -1, 6, true},
    {"About", ABOUT, std::nullopt, -1, 8, true},
};

// Another program's read of a file in WAL mode: the erased pages stay in the log.
class CReader {
public:
    // BEGIN alone takes no lock in SQLite; the SELECT starts the read, and the transaction stays
    // open so that the log cannot be emptied while this object lives.
    explicit CReader(const std::string& path) {
        sqlite3_open(path.c_str(), &m_db);
        sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM moz_places;", nullptr, nullptr, nullptr);
    }
    ~CReader() { sqlite3_close(m_db); }
    // A copy would close the same connection a second time.
    CReader(const CReader&) = delete;
    CReader& operator=(const CReader&) = delete;

private:
    sqlite3* m_db = nullptr;
};

} // namespace

class CommandStatesTest : public QObject {
    Q_OBJECT

    using Reach = void (CommandStatesTest::*)(const std::function<void()>& check);
    struct CState {
        const char* name;
        Reach reach;
        unsigned allowed;
    };

private:
    CScratchDir m_dir;
    std::string m_path;
    std::unique_ptr<CQuillonDlg> m_dlg;
    // Set by OpenScriptedWindow for each window it opens, so it is valid only while that window is
    // the current one.
    CScriptedDialogs* m_dialogs = nullptr;

    CEnhancedListCtrl* List() const {
        return FindControl<CEnhancedListCtrl>(*m_dlg, CQuillonDlg::IDC_HISTORY_LIST);
    }
    QAbstractButton* Button(int id) const { return FindControl<CxShadeButton>(*m_dlg, id); }
    // Writes a fresh file in the given journal mode. The old file goes first, since the tables are
    // created anew and would clash with those already there.
    void MakeHistory(int rows, const std::string& journal = "DELETE") {
        std::filesystem::remove(U8(m_path));
        std::string error;
        QVERIFY2(ExecSql(m_path,
                         "PRAGMA journal_mode=" + journal + ";" + CURRENT_SCHEMA + PlacesSql(rows),
                         error),
                 error.c_str());
    }
    void Load(int rows, const std::string& journal = "DELETE") {
        MakeHistory(rows, journal);
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_path)));
    }
    // Makes the given rows the whole selection: the old one is cleared, then each row is added
    // with Select, which keeps the rows chosen before it.
    void SelectRows(std::initializer_list<int> rows) {
        List()->clearSelection();
        for (const int row : rows)
            List()->selectionModel()->select(List()->model()->index(row, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    }

    // What the window's buttons and menu offer, where they differ from
    // allowed or the session's rule would refuse them.
    QString Mismatches(unsigned allowed) {
        const CHistorySession& session = m_dlg->Session();
        // While a load runs the selection counts as none, whatever the list has selected.
        const int selected =
            session.IsLoading() ? 0 : static_cast<int>(List()->GetSelectedRows().size());
        // The caller owns the menu. It is made for each check, so its items are read as they stand
        // at that moment.
        const std::unique_ptr<QMenu> menu(m_dlg->CreateHistoryListMenu());
        QString wrong;
        for (const CCommandView& c : COMMANDS) {
            const bool expected = (allowed & c.bit) != 0;
            // A command without a session rule, About, counts as allowed.
            const bool rule = !c.command || session.CanRun(*c.command, selected);
            QStringList offered;
            if (c.button >= 0 && Button(c.button)->isEnabled() != expected)
                offered << QStringLiteral("button");
            if (c.menuItem >= 0 && menu->actions()[c.menuItem]->isEnabled() != expected)
                offered << QStringLiteral("menu");
            // Offering what the session would refuse is wrong for each command; a rule that allows
            // more than the window offers is wrong only where the rule alone decides.
            if (expected && !rule)
                offered << QStringLiteral("refused by the session");
            if (c.ruleAlone && rule != expected)
                offered << QStringLiteral("the session's rule says %1").arg(rule);
            if (!offered.isEmpty())
                wrong += QStringLiteral("%1 (%2): %3; ")
                             .arg(QLatin1String(c.name), expected ? "on" : "off",
                                  offered.join(QStringLiteral(", ")));
        }
        return wrong;
    }

    // The states, each reached and then checked once at its moment.
    void NothingShown(const std::function<void()>& check) { check(); }
    // Checks at the first batch of rows, while the load is still under way; 20000 rows make it
    // long enough to be seen.
    void Loading(const std::function<void()>& check) {
        MakeHistory(20000);
        bool checked = false;
        const QMetaObject::Connection watch =
            connect(List()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
                // The exchange returns the old value, so only the first signal runs the check.
                if (!std::exchange(checked, true))
                    check();
            });
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_path)));
        // The handler refers to locals of this method, so it must not outlive them.
        disconnect(watch);
        QVERIFY(checked);
    }
    void Loaded(const std::function<void()>& check) {
        Load(5);
        check();
    }
    void OneSelected(const std::function<void()>& check) {
        Load(5);
        SelectRows({1});
        check();
    }
    void SeveralSelected(const std::function<void()>& check) {
        Load(5);
        SelectRows({0, 2, 3});
        check();
    }
    // Differs from a fresh load in that the row commands were on and have to go off again.
    void SelectionCleared(const std::function<void()>& check) {
        Load(5);
        SelectRows({0, 2});
        List()->clearSelection();
        check();
    }
    void FilterHidesEveryRow(const std::function<void()>& check) {
        Load(5);
        SelectRows({0});
        FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_FILTER)->setText("no.such.site");
        // The filter may take a moment to apply, hence the retry. The list then counts 0 visible
        // rows while all 5 stay stored, and the hidden selected row no longer enables the row
        // commands.
        QTRY_COMPARE(List()->GetItemCount(), 0);
        QCOMPARE(List()->GetStoredCount(), 5);
        check();
    }
    void BusyErasing(const std::function<void()>& check) {
        Load(5);
        SelectRows({0, 1});
        bool checked = false;
        const QMetaObject::Connection watch = connect(
            &m_dlg->Session(), &CHistorySession::busyChanged, this, [&](BusyWork work, bool busy) {
                // The check runs as the erase begins. Two rows are selected then, yet only About
                // may be offered.
                if (work == BusyWork::Removing && busy && !std::exchange(checked, true))
                    check();
            });
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        disconnect(watch);
        QVERIFY(checked);
        QCOMPARE(List()->GetItemCount(), 3);
    }
    // In WAL mode an erase can go through beside an open reader, but the log cannot be emptied.
    // The reader is opened before the erase and lives until after the check, so the remainder
    // cannot be finished off in between.
    void RemainderRetried(const std::function<void()>& check) {
        Load(5, "WAL");
        SelectRows({0});
        const CReader reader(m_path);
        QVERIFY(RunCommand(*m_dlg, Button(CQuillonDlg::IDC_REMOVE)));
        QCOMPARE(List()->GetItemCount(), 4);
        QVERIFY(m_dlg->Session().HasRemainder());
        check();
    }

private slots:
    void init() {
        m_path = m_dir.File("places.sqlite");
        m_dlg = OpenScriptedWindow(m_dialogs);
    }
    void cleanup() { m_dlg.reset(); }

    // Every command's button and menu item follow the session's rule of what
    // may run when, in every state the window can be in.
    void everyCommandFollowsTheSessionsRule() {
        using T = CommandStatesTest;
        // Each entry pairs a way to reach a state with the bits allowed there. While a remainder
        // is retried the row commands are on, because a row is selected again after the removal.
        const CState states[] = {
            {"nothing shown", &T::NothingShown, SHOW | SORT | ABOUT},
            {"loading", &T::Loading, ABOUT},
            {"loaded", &T::Loaded, SHOWN},
            {"one row selected", &T::OneSelected, SHOWN | ON_ROWS},
            {"several rows selected", &T::SeveralSelected, SHOWN | ON_ROWS},
            {"no selection", &T::SelectionCleared, SHOWN},
            {"a filter hiding every row", &T::FilterHidesEveryRow, SHOWN},
            {"busy erasing", &T::BusyErasing, ABOUT},
            {"a remainder being retried", &T::RemainderRetried, SHOWN | ON_ROWS},
        };
        QStringList wrong;
        for (const CState& state : states) {
            // Each state in a window of its own.
            m_dlg = OpenScriptedWindow(m_dialogs);
            // Only the check replaces this text, so a state whose method gives up early is
            // reported instead of passing unnoticed.
            QString mismatches = QStringLiteral("never reached");
            (this->*state.reach)([&] { mismatches = Mismatches(state.allowed); });
            if (!mismatches.isEmpty())
                wrong << QLatin1String(state.name) + QStringLiteral(": ") + mismatches;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // A button follows its action and runs it: the same command whichever
    // way it is given.
    void aButtonRunsItsAction() {
        Load(3);
        SelectRows({0, 1});
        // With No as the answer, the command runs up to its question and the three rows stay.
        m_dialogs->answers = {IDNO};
        std::unique_ptr<QMenu> menu(m_dlg->CreateHistoryListMenu());
        QAction* remove = menu->actions()[2];
        // The spy watches the menu's action while the button is clicked; one signal shows that the
        // click went through that action, exactly once.
        QSignalSpy triggered(remove, &QAction::triggered);
        QTest::mouseClick(Button(CQuillonDlg::IDC_REMOVE), Qt::LeftButton);
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(m_dialogs->messages.size(), 1); // asked, answered No
        QCOMPARE(List()->GetItemCount(), 3);
    }
};

// Supplies main with a Qt application. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(CommandStatesTest)
#include "CommandStatesTest.moc"
