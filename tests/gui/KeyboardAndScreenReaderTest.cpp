// The window worked without a mouse, and as a screen reader sees it.
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CDialogSeam.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CFocusMark.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "controls/ListAccessibility.h"
#include "controls/WinFont.h"
#include "platform/Shell.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Three places; visits and dates in different orders, so that each sort shows.
const char ROWS[] = "INSERT INTO moz_places (id, url, title, visit_count, last_visit_date) VALUES"
                    " (101, 'https://alpha.example/', 'Alpha', 5, 1600000000000000),"
                    " (102, 'https://beta.example/', 'Beta', 12, 1700000000000000),"
                    " (103, 'https://gamma.example/', 'Gamma', 9, 1650000000000000);";

// Both prompts are compared word for word with what the scripted dialogs recorded, line breaks
// included, so rewording the window's text means changing it here too.
const QString CONFIRM_REMOVE = QStringLiteral(
    "Are you sure you want to permanently remove the selected Website from the Firefox history "
    "file?\n\nNote: This warning is shown first time only.");
const QString CONFIRM_ALL = QStringLiteral(
    "Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?");

// WCAG's contrast ratio of two colours.
double Luminance(QRgb rgb) {
    // Turns one sRGB channel from 0..255 into linear light from 0 to 1; very dark values take the
    // straight part of the curve, the rest the power part.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, and black with white gives (1 + 0.05) / (0 + 0.05) = 21, the largest value.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Runs action, which opens a menu or a modal window, and closes that window
// once it shows; returns "menu" or the window's title, empty for nothing.
QString ClosedAfter(const std::function<void()>& action) {
    QString shown;
    // The timer has to be set before action runs: a menu or modal box keeps action from returning,
    // and the timer fires inside the event loop that it starts.
    QTimer::singleShot(0, [&] {
        // An open menu is a popup, not a modal widget, so the popup is asked for first.
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* window = popup ? popup : QApplication::activeModalWidget();
        if (!window)
            return;
        shown = popup && popup->inherits("QMenu") ? QStringLiteral("menu") : window->windowTitle();
        // Closing the window ends its event loop; without this, action would never return.
        window->close();
    });
    action();
    return shown;
}

} // namespace

// Each test works on a new window with scripted dialogs and a recording shell opener, made ready
// by init. Tests that need rows call Load first. Keys go to the widget that has the focus, and
// results are read back through the list, through Qt's accessible interfaces or from what the
// dialogs and the opener recorded.
class KeyboardAndScreenReaderTest : public QObject {
    Q_OBJECT

private:
    // Shared by the tests of one run, since the test object outlives each of them.
    CScratchDir m_dir;
    std::unique_ptr<CQuillonDlg> m_dlg;
    // Set by OpenScriptedWindow and not deleted here. A test puts its answers in before it
    // triggers a question, then reads the messages that were shown.
    CScriptedDialogs* m_dialogs = nullptr;
    // Addresses handed to the shell, in the order they came; init empties it.
    QStringList m_opened;

    // Stops the whole run when the id is missing or the control has another type, so callers use
    // the result without a null check. QVERIFY cannot do this, as it returns without a value.
    template <class T> T* Control(int id) const {
        T* control = FindControl<T>(*m_dlg, id);
        if (!control)
            qFatal("no control %d", id);
        return control;
    }
    CEnhancedListCtrl* List() const {
        return Control<CEnhancedListCtrl>(CQuillonDlg::IDC_HISTORY_LIST);
    }
    // Looks the control up as a plain QWidget, so that one helper serves buttons, links and the
    // list alike. Qt keeps the interface it returns; the caller must not delete it.
    QAccessibleInterface* Accessible(int id) const {
        return QAccessible::queryAccessibleInterface(Control<QWidget>(id));
    }
    // Gives the object name, which compares directly with ControlName(id), or an empty string
    // while no child has the focus.
    QString Focused() const {
        return m_dlg->focusWidget() ? m_dlg->focusWidget()->objectName() : QString();
    }
    void Load() {
        const std::string path = m_dir.File("places.sqlite");
        // The file of an earlier test may still be there. Removing it lets the schema and the
        // fixed row ids go into an empty database every time.
        std::filesystem::remove(path);
        std::string error;
        // Schema and rows run as one script, the tables first because the insert needs moz_places.
        QVERIFY2(ExecSql(path, std::string(CURRENT_SCHEMA) + ROWS, error), error.c_str());
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(path)));
        QCOMPARE(List()->GetItemCount(), 3);
    }
    // Reads the column from top to bottom in the order now shown; with Visits sorted upwards,
    // Column(2) is "5", "9", "12".
    QStringList Column(int col) const {
        QStringList texts;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            texts << QString::fromStdString(List()->GetItemText(row, col));
        return texts;
    }
    // Where the sort arrow is and which way it points, as "column:up" or "column:down".
    QString Arrow() const {
        // Collects the arrows of all columns rather than stopping at the first. An old arrow left
        // behind by a sort on another column gives something like "0:up2:down" and fails the
        // comparison.
        QString arrows;
        for (int col = 0; col < List()->GetColumnCount(); ++col) {
            const int format = List()->m_HeaderCtrl->GetItemFormat(col);
            // The bitmap flag says that there is an arrow but not which way it points, so in that
            // case the direction comes from the list.
            const bool up =
                (format & HDF_SORTUP) || ((format & HDF_BITMAP) && List()->SortAscending());
            if (format & (HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP))
                arrows += QString::number(col) + (up ? ":up" : ":down");
        }
        return arrows;
    }

private slots:
    void initTestCase() {
        SubstituteWindowsFaces();
        // Records the address in place of opening anything, and returns 1 as its result.
        platform::SetShellOpener([this](const std::string& target, platform::Viewer) {
            m_opened << QString::fromStdString(target);
            return 1;
        });
    }
    // The opener holds a pointer to this object, so it is taken out before the object goes.
    void cleanupTestCase() { platform::SetShellOpener(nullptr); }
    void init() {
        m_opened.clear();
        m_dlg = OpenScriptedWindow(m_dialogs);
        m_dlg->activateWindow();
        // Focus changes and window shortcuts depend on the window being active, so no test starts
        // before it is.
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    }
    // A new window for the next test also means that pointers from List() or Accessible() must not
    // be kept from one test to another.
    void cleanup() { m_dlg.reset(); }

    void tabWalksTheTemplateThenTheLinks() {
        Load();
        // Remove is greyed while no row is selected, and Tab passes over disabled buttons; with a
        // row selected it takes its place in the cycle.
        List()->selectRow(0);
        // Forward from the path box: the template's order, the filter before the list,
        // the list taken once, then the links; the hidden download link and the empty
        // new-version label are skipped.
        QStringList cycle;
        // The path box stands at both ends, so the comparison also proves that Tab wraps round: 12
        // names, reached with 11 key presses.
        for (const int id :
             {CQuillonDlg::IDC_PATH, CQuillonDlg::IDC_REPORT, CQuillonDlg::IDC_BROWSE,
              CQuillonDlg::IDC_REMOVE, CQuillonDlg::IDC_FILTER, CQuillonDlg::IDC_HISTORY_LIST,
              CQuillonDlg::IDC_REMOVE_ALL, CQuillonDlg::IDC_ERASE_BY_DATE, CQuillonDlg::IDC_HELP,
              CQuillonDlg::IDC_ABOUT, CQuillonDlg::IDC_SHOW_HISTORY, CQuillonDlg::IDC_PATH})
            cycle << ControlName(id);
        Control<QLineEdit>(CQuillonDlg::IDC_PATH)->setFocus(Qt::TabFocusReason);
        // The starting point is noted before any key is pressed, which is why the loop below
        // counts from 1.
        QStringList forward{Focused()};
        for (int i = 1; i < cycle.size(); ++i) {
            // The focused widget is asked for again at each step, because the key before has moved
            // the focus.
            QTest::keyClick(m_dlg->focusWidget(), Qt::Key_Tab);
            forward << Focused();
        }
        QCOMPARE(forward, cycle);
        // Back again with Shift+Tab.
        QStringList backward{Focused()};
        for (int i = 1; i < cycle.size(); ++i) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
            QTest::keyClick(m_dlg->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << Focused();
        }
        // Walked backwards and then turned round, the names must match the same list as the
        // forward walk.
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, cycle);
        // Ctrl+Tab leaves the list too; arrows stay in it.
        List()->setFocus(Qt::TabFocusReason);
        // Row 0 was selected above, so one Down must land on row 1 while the focus stays where it
        // is.
        QTest::keyClick(List(), Qt::Key_Down);
        QCOMPARE(Focused(), ControlName(CQuillonDlg::IDC_HISTORY_LIST));
        QCOMPARE(List()->GetSelectedRow(), 1);
        // Remove All follows the list in the cycle above, so Ctrl+Tab must go where a plain Tab
        // goes.
        QTest::keyClick(List(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), ControlName(CQuillonDlg::IDC_REMOVE_ALL));
    }

    void screenReadersHearOnlyTheShownColumns() {
        Load();
        QAccessibleInterface* list = Accessible(CQuillonDlg::IDC_HISTORY_LIST);
        QCOMPARE(list->role(), QAccessible::Table);
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        const QStringList captions = {"Website URL", "Website Title", "Visits", "Visited Date"};
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->rowCount(), 3);
        // The column headers count as children too: 4 columns times 3 rows and one header line
        // make 16.
        QCOMPARE(list->childCount(), 4 * (3 + 1));
        for (int col = 0; col < 4; ++col) {
            QCOMPARE(table->columnDescription(col), captions[col]);
            // Children 0 to 3 are the headers, and the cells follow row by row.
            QAccessibleInterface* header = list->child(col);
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            QCOMPARE(header->text(QAccessible::Name), captions[col]);
            QVERIFY(header->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
        // A row: its four cells as shown, its name its address and title.
        QStringList cells;
        for (int col = 0; col < 4; ++col) {
            QAccessibleInterface* cell = table->cellAt(0, col);
            QCOMPARE(cell->role(), QAccessible::Cell);
            // With the header line first, a cell is child (row + 1) * 4 + column, so the cell in
            // row 0 and column 2 is child 6.
            QCOMPARE(list->indexOfChild(cell), 4 + col);
            cells << cell->text(QAccessible::Name);
        }
        // The date is taken from the list itself, so the test does not depend on how a date is
        // written.
        QCOMPARE(cells, (QStringList{"https://beta.example/", "Beta", "12",
                                     QString::fromStdString(List()->GetItemText(0, 3))}));
        QCOMPARE(table->rowDescription(0), QStringLiteral("https://beta.example/, Beta"));
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("3 websites"));
        // No hidden cell anywhere: not the row id, not a colour, not their headers.
        const QStringList hidden = {
            "101", "102", "103", "16777215", "0", "", "Back Color Code", "Text Color Code"};
        // The child number is turned back into a row by i / 4 - 1: children 4 to 7 give row 0,
        // child 15 gives row 2, and the headers give -1, for which a description is asked as well.
        // The empty string among the hidden texts means that no child may go without a name.
        for (int i = 0; i < list->childCount(); ++i) {
            QVERIFY(!hidden.contains(list->child(i)->text(QAccessible::Name)));
            QVERIFY(!table->rowDescription(i / 4 - 1).contains(QStringLiteral("102")));
        }
        // Columns moved by the user are heard in their new order.
        List()->horizontalHeader()->moveSection(2, 0);
        // The table counts columns by where they stand. Visits, moved from place 2 to place 0, is
        // now column 0, and the first row reads 12 there; the second move puts it back for the
        // checks that follow.
        QCOMPARE(table->columnDescription(0), QStringLiteral("Visits"));
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("12"));
        List()->horizontalHeader()->moveSection(0, 2);
        // Under a filter, the rows shown are the rows heard.
        QSignalSpy filtered(List(), &CEnhancedListCtrl::filterApplied);
        Control<QLineEdit>(CQuillonDlg::IDC_FILTER)->setText(QStringLiteral("gamma"));
        QVERIFY(filtered.size() > 0 || filtered.wait(5000));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("https://gamma.example/"));
        // A single row takes the singular form.
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("1 website"));
        Control<QLineEdit>(CQuillonDlg::IDC_FILTER)->clear();
        // There is no wait here: once the box is emptied, all three rows must be back by the time
        // clear() returns.
        QCOMPARE(table->rowCount(), 3);

        // The buttons by their names, greyed as they are.
        const struct {
            int id;
            const char* name;
            bool enabled;
        } buttons[] = {{CQuillonDlg::IDC_SHOW_HISTORY, "Show History", true},
                       {CQuillonDlg::IDC_REPORT, "Report", true},
                       {CQuillonDlg::IDC_REMOVE, "Remove", false},
                       {CQuillonDlg::IDC_REMOVE_ALL, "Remove All", true}};
        // Remove is expected to be greyed because nothing has been selected so far in this test.
        for (const auto& b : buttons) {
            QCOMPARE(Accessible(b.id)->text(QAccessible::Name), QString::fromLatin1(b.name));
            QCOMPARE(!Accessible(b.id)->state().disabled, b.enabled);
        }
        List()->selectRow(1);
        // Selecting a row must reach the accessible state as well as the button.
        QVERIFY(!Accessible(CQuillonDlg::IDC_REMOVE)->state().disabled);

        // Focus and selection are told by the table's own numbering of cells;
        // a hidden column's cell stands for its row's first shown one.
        for (int col : {0, 4, 6})
            QCOMPARE(list->child(AccessibleCellIndex(*List(), 1, col))->text(QAccessible::Name),
                     QStringLiteral("https://gamma.example/"));
    }

    void linksWorkFromTheKeyboardAndForScreenReaders() {
        const QString press = QAccessibleActionInterface::pressAction();
        for (int id : {CQuillonDlg::IDC_HELP, CQuillonDlg::IDC_ABOUT, CQuillonDlg::IDC_DOWNLOAD}) {
            QAccessibleInterface* link = Accessible(id);
            QCOMPARE(link->role(), QAccessible::Link);
            // Pressing must be the first action offered.
            QCOMPARE(link->actionInterface()->actionNames().value(0), press);
            QVERIFY(link->state().focusable);
        }
        QCOMPARE(Accessible(CQuillonDlg::IDC_HELP)->text(QAccessible::Name),
                 QStringLiteral("Help"));

        // Enter and Space open a link that has the focus, as a click does.
        const QString help = Control<CStaticHyperLink>(CQuillonDlg::IDC_HELP)->LinkUrl();
        const QString download = Control<CStaticHyperLink>(CQuillonDlg::IDC_DOWNLOAD)->LinkUrl();
        Control<QWidget>(CQuillonDlg::IDC_HELP)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_dlg->focusWidget(), Qt::Key_Return);
        Control<QWidget>(CQuillonDlg::IDC_DOWNLOAD)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_dlg->focusWidget(), Qt::Key_Space);
        Accessible(CQuillonDlg::IDC_HELP)->actionInterface()->doAction(press);
        // The three ways in turn were Return on Help, Space on the download link and the press
        // action on Help. The different address in the middle shows that Space opened its own
        // link.
        QCOMPARE(m_opened, (QStringList{help, download, help}));
        // The About link opens the About box, by key and by the screen reader's action.
        Control<QWidget>(CQuillonDlg::IDC_ABOUT)->setFocus(Qt::TabFocusReason);
        const QString about = QStringLiteral("About Veltrane");
        // Key_Enter is the Enter of the number pad; Key_Return, the main one, was used for Help
        // above.
        QCOMPARE(ClosedAfter([&] { QTest::keyClick(m_dlg->focusWidget(), Qt::Key_Enter); }), about);
        QCOMPARE(ClosedAfter([&] {
                     Accessible(CQuillonDlg::IDC_ABOUT)->actionInterface()->doAction(press);
                 }),
                 about);
        // Still three addresses: the About link opens a box and hands nothing to the shell.
        QCOMPARE(m_opened.size(), 3);
    }

    // The menu, a header's action and a click on the header take turns; each
    // turns the one direction and moves the arrow.
    void sortWithoutAMouse() {
        Load();
        // The menu comes for the Menu key (what Qt makes of it), Shift+F10 and a right
        // click, and offers the four columns.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(),
                                  List()->mapToGlobal(QPoint()));
        // The keyboard event goes to the list itself, while the mouse event below goes to its
        // viewport, the widget that gets real clicks.
        QCOMPARE(ClosedAfter([&] { QApplication::sendEvent(List(), &menuKey); }),
                 QStringLiteral("menu"));
        QCOMPARE(ClosedAfter([&] { QTest::keyClick(List(), Qt::Key_F10, Qt::ShiftModifier); }),
                 QStringLiteral("menu"));
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                List()->mapToGlobal(QPoint(20, 20)));
        QCOMPARE(ClosedAfter([&] { QApplication::sendEvent(List()->viewport(), &click); }),
                 QStringLiteral("menu"));
        // The menu returned belongs to the caller, so it is held here until the test ends, as the
        // first of the ways below uses its actions.
        std::unique_ptr<QMenu> listMenu(m_dlg->CreateHistoryListMenu());
        QMenu* sortBy = nullptr;
        for (QAction* action : listMenu->actions())
            if (action->text() == QStringLiteral("Sort &by"))
                sortBy = action->menu();
        QVERIFY(sortBy);
        QStringList offered;
        for (QAction* action : sortBy->actions())
            offered << action->text();
        QCOMPARE(offered, (QStringList{"Website URL", "Website Title", "Visits", "Visited Date"}));

        QAccessibleInterface* visitsHeader = Accessible(CQuillonDlg::IDC_HISTORY_LIST)->child(2);
        const QHeaderView* header = List()->horizontalHeader();
        // A point 5 pixels into the Visits section and half way down the header, in the
        // coordinates of the header's viewport, where the click is sent.
        const QPoint visitsAt(header->sectionViewportPosition(2) + 5, header->height() / 2);
        const std::function<void()> ways[] = {
            [&] { sortBy->actions()[2]->trigger(); },
            [&] {
                visitsHeader->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            },
            [&] {
                QTest::mouseClick(List()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                                  visitsAt);
            },
        };
        for (const auto& sort : ways) {
            // The direction is carried over from one way to the next, so each is checked against
            // what the one before left, not against a fixed value.
            const bool before = List()->SortAscending();
            sort();
            QCOMPARE(List()->SortAscending(), !before);
            // Visits must be sorted as numbers; sorted as text, 12 would come before 5.
            const QStringList ascending = {"5", "9", "12"};
            const QStringList descending = {"12", "9", "5"};
            QCOMPARE(Column(2), List()->SortAscending() ? ascending : descending);
            // The whole string has to match, so an arrow on any other column fails too.
            QCOMPARE(Arrow(), QStringLiteral("2:") + (List()->SortAscending() ? "up" : "down"));
        }
    }

    // The list's menu, opened from the keyboard, as a screen reader finds it:
    // named, under the window, its items named, each acting when pressed.
    void theListsMenuReachesScreenReaders() {
        Load();
        List()->selectRow(0);
        List()->setFocus();
        // These are filled while the menu is open and checked after it has closed. A failing check
        // inside the timer would leave that function early, before the loop that closes the menu.
        QString name;
        QAccessible::Role role = QAccessible::NoRole;
        bool underWindow = false;
        QStringList items, sortItems, sorted;
        QString forgotten;
        // Finds a menu item by its accessible name, null when there is none. The cast on the last
        // return gives both returns the same type, which the lambda needs.
        const auto item = [](QAccessibleInterface* menu, const QString& itemName) {
            for (int i = 0; i < menu->childCount(); ++i)
                if (menu->child(i)->text(QAccessible::Name) == itemName)
                    return menu->child(i);
            return static_cast<QAccessibleInterface*>(nullptr);
        };
        // Waits in the event queue until the key press further down opens the menu, then runs
        // inside the menu's event loop.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
            name = shown->text(QAccessible::Name);
            role = shown->role();
            // Climbs from the menu through its accessible parents; the window may be any number of
            // steps up.
            for (QAccessibleInterface* up = shown->parent(); up; up = up->parent())
                underWindow = underWindow || up->object() == m_dlg.get();
            for (int i = 0; i < shown->childCount(); ++i)
                items << shown->child(i)->text(QAccessible::Name);
            // "Sort by" opens its menu, whose items sort.
            QAccessibleInterface* sortBy = item(shown, QStringLiteral("Sort by"));
            // An item that opens a menu has that menu as its one child.
            if (sortBy && sortBy->childCount() == 1) {
                sortBy->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
                QAccessibleInterface* columns = sortBy->child(0);
                for (int i = 0; i < columns->childCount(); ++i)
                    sortItems << columns->child(i)->text(QAccessible::Name);
                if (QAccessibleInterface* visits = item(columns, QStringLiteral("Visits")))
                    visits->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                // Read straight after the press, so the sort must be done by then.
                sorted = Column(2);
            }
            // "Forget This Site" asks about the selected row's site.
            const int selected = List()->GetSelectedRow();
            forgotten = QUrl(QString::fromStdString(List()->GetItemText(selected, 0))).host();
            if (QAccessibleInterface* forget = item(shown, QStringLiteral("Forget This Site")))
                forget->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // Closes whatever is still open, submenu and menu; a menu left open would keep the key
            // press below from returning.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        // The answer has to be in place before the key press, since the question can come while
        // the menu is being worked.
        m_dialogs->answers = {IDNO};
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        // Does not return until the timer above has done its work and the menus are closed.
        QTest::keyClick(List(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(role, QAccessible::PopupMenu);
        QCOMPARE(name, QStringLiteral("Website Actions"));
        QVERIFY(underWindow);
        // Names come without the ampersand that marks a shortcut letter: "Sort &by" is heard as
        // "Sort by". The two empty names are the separators.
        QCOMPARE(items, (QStringList{"Open in Browser", "Copy Address", "Remove",
                                     "Forget This Site", QStringLiteral("Erase by Date\u2026"), "",
                                     "Sort by", "", "About Veltrane..."}));
        QCOMPARE(sortItems,
                 (QStringList{"Website URL", "Website Title", "Visits", "Visited Date"}));
        const QStringList ascending = {"5", "9", "12"};
        const QStringList descending = {"12", "9", "5"};
        // The direction that the press ends in is not fixed here, so the expected order follows
        // what the list reports.
        QCOMPARE(sorted, List()->SortAscending() ? ascending : descending);
        // The command may finish before or after the key press returns; the count covers the first
        // case and the wait the second.
        QVERIFY(finished.count() > 0 || finished.wait(10000));
        QCOMPARE(m_dialogs->messages.size(), 1);
        // The site's command ran: it told about the selected row's site.
        QVERIFY(!forgotten.isEmpty());
        QVERIFY2(m_dialogs->messages[0].text.contains(forgotten),
                 qPrintable(m_dialogs->messages[0].text));
        // The question was answered with No, so no row may be gone.
        QCOMPARE(List()->GetItemCount(), 3);
    }

    void removalsHaveTheirOwnKeysAndNoAsTheDefault() {
        Load();
        // Without a selected row Remove is disabled, and Alt+R would ask nothing.
        List()->selectRow(0);
        // The ampersand stands before the A, which leaves Alt+R to Remove and gives Alt+A to this
        // button.
        QCOMPARE(Control<QAbstractButton>(CQuillonDlg::IDC_REMOVE_ALL)->text(),
                 QStringLiteral("Remove &All"));
        // One answer for each of the two questions, both No.
        m_dialogs->answers = {IDNO, IDNO};
        QTest::keyClick(m_dlg.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(m_dialogs->messages.size(), 1);
        // A window's keys reach it only while it is the active one.
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
        QTest::keyClick(m_dlg.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(m_dialogs->messages.size(), 2);
        // MB_DEFBUTTON2 makes the second button the default, which in a Yes/No box is No.
        const unsigned confirm = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
        QCOMPARE(m_dialogs->messages[0], (CShownMessage{CONFIRM_REMOVE, "Veltrane", confirm}));
        QCOMPARE(m_dialogs->messages[1], (CShownMessage{CONFIRM_ALL, "Veltrane", confirm}));
        QCOMPARE(List()->GetItemCount(), 3);

        // The box itself: No is what Enter answers.
        const struct {
            unsigned type;
            // The second case leaves out MB_DEFBUTTON2 and must fall back to Yes, the first
            // button; it shows that the flag, not the box, brings No.
            QMessageBox::StandardButton defaultButton;
        } boxes[] = {{confirm, QMessageBox::No}, {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes}};
        for (const auto& b : boxes) {
            // Stays NoButton when no message box appears, and that fails the comparison.
            QMessageBox::StandardButton shown = QMessageBox::NoButton;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                shown = box->standardButton(box->defaultButton());
                box->close();
            });
            // A plain CDialogSeam shows a real message box, unlike the scripted one in the window,
            // so the timer above must already be waiting to close it.
            CDialogSeam().MessageBox(m_dlg.get(), CONFIRM_ALL, QStringLiteral("Veltrane"), b.type);
            QCOMPARE(shown, b.defaultButton);
        }
    }

    // Each focus ring, measured on screenshots with and without the focus.
    void focusShowsWithContrast() {
        Load();
        List()->selectRow(0);
        auto* mark = m_dlg->findChild<CFocusMark*>();
        QVERIFY(mark);
        // A window worked with the mouse only looks as designed.
        Control<QWidget>(CQuillonDlg::IDC_REMOVE_ALL)->setFocus();
        // Focus set without a keyboard reason must not bring up the mark; the Tab press below does
        // that.
        QVERIFY(mark->isHidden());
        QTest::keyClick(m_dlg->focusWidget(), Qt::Key_Tab);

        // Takes one picture with the focus and one without, and compares them pixel by pixel
        // around the control.
        const auto measure = [&](int id) {
            QWidget* control = Control<QWidget>(id);
            control->setFocus(Qt::TabFocusReason);
            QVERIFY(!mark->isHidden());
            const QImage focused = m_dlg->grab().toImage();
            control->clearFocus();
            QVERIFY(mark->isHidden());
            const QImage plain = m_dlg->grab().toImage();
            const QRect inside(control->mapTo(m_dlg.get(), QPoint(0, 0)), control->size());
            // Looks up to 6 pixels beyond the control on each side, cut off at the window's edge
            // so that no pixel outside the picture is read.
            const QRect around = inside.adjusted(-6, -6, 6, 6) & m_dlg->rect();
            int marked = 0;
            // Higher than any possible contrast, which ends at 21, so the first marked pixel
            // replaces it.
            double weakest = 1e9;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x) {
                    const QRgb a = focused.pixel(x, y), b = plain.pixel(x, y);
                    // Changes inside the control, such as a text cursor, do not count; the mark
                    // has to show around it.
                    if (inside.contains(x, y) || a == b)
                        continue;
                    ++marked;
                    weakest = std::min(weakest, Contrast(a, b));
                }
            qInfo("focus mark of %d: %d pixels, weakest contrast %.1f:1", id, marked, weakest);
            // Asks for at least as many changed pixels as the control's outline is long. A control
            // of 100 by 20 needs 240, which a closed ring one pixel wide just outside it reaches.
            QVERIFY2(marked >= 2 * (inside.width() + inside.height()),
                     qPrintable(QString::number(id)));
            // 3:1 is the least contrast WCAG asks of parts that are not text. The weakest pixel is
            // held to it, so a strong stretch cannot make up for a faint one.
            QVERIFY2(weakest >= 3.0, qPrintable(QString::number(id)));
        };
        for (int id : {CQuillonDlg::IDC_SHOW_HISTORY, CQuillonDlg::IDC_PATH,
                       CQuillonDlg::IDC_REPORT, CQuillonDlg::IDC_BROWSE, CQuillonDlg::IDC_REMOVE,
                       CQuillonDlg::IDC_FILTER, CQuillonDlg::IDC_HISTORY_LIST,
                       CQuillonDlg::IDC_REMOVE_ALL, CQuillonDlg::IDC_HELP, CQuillonDlg::IDC_ABOUT})
            measure(id);
        // The download link, in the place "Report" leaves when there are no rows.
        Control<QWidget>(CQuillonDlg::IDC_REPORT)->hide();
        Control<QWidget>(CQuillonDlg::IDC_DOWNLOAD)->show();
        measure(CQuillonDlg::IDC_DOWNLOAD);
    }
};

// The class is declared in a source file, so the code that moc makes for Q_OBJECT has to be
// included below it.
QTEST_MAIN(KeyboardAndScreenReaderTest)
#include "KeyboardAndScreenReaderTest.moc"
