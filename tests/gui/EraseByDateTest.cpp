// "Erase by Date": the dialog counts what each choice holds, Erase takes it
// and the list shows what is left; Cancel and Enter take nothing.
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CEraseByDateDlg.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"

#include <QAccessible>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Times are in microseconds, as the visit dates are. The LL carries 64-bit arithmetic into the
// constants below: an hour is 3,600,000,000, past what a 32-bit int holds.
constexpr long long MINUTE = 60LL * 1000 * 1000;
constexpr long long HOUR = 60 * MINUTE;
constexpr long long DAY = 24 * HOUR;

const QString CLOSE_FIREFOX = QStringLiteral(
    "Firefox browser is running currently. We need to close it before we proceed further.\n\nDo "
    "you want us to close it and proceed?");
const QString RANGE_FAILED = QStringLiteral(
    "Failed to remove the visits of that time from the Firefox history file. \n\nMake sure "
    "Firefox is not running on your system. If so please close it and try again.");
// Visits 1, 2 and 3 are 400, 200 and 120 days old; the first two belong to place 1, the third to
// place 2.
const QString OLDER_90_DAYS = QStringLiteral("3 visits of 2 addresses will be removed.");

std::string At(long long time) {
    return std::to_string(time);
}

// Three places with visits at known times before now: one visited only long
// ago (1), one long ago and lately (2), one within the last hours (3).
std::string HistorySql(long long now) {
    // The seven visits are 400, 200, 120, 60 and 10 days, 3 hours and 30 minutes old, in the order
    // of their ids. Each place's visit_count and last_visit_date agree with its visits, as place 2
    // shows: three visits, the latest 10 days ago. A changed age moves the counts that the tests
    // expect.
    return std::string(FIREFOX_PLACES_SCHEMA) +
           "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES "
           "(1, 'https://', 'old.example', 1), (2, 'https://', 'mixed.example', 1), "
           "(3, 'https://', 'recent.example', 1);"
           "INSERT INTO moz_places (id, url, rev_host, visit_count, last_visit_date, guid, "
           "origin_id) VALUES "
           "(1, 'https://old.example/', 'elpmaxe.dlo.', 2, " +
           At(now - 200 * DAY) +
           ", 'g1', 1),"
           "(2, 'https://mixed.example/', 'elpmaxe.dexim.', 3, " +
           At(now - 10 * DAY) +
           ", 'g2', 2),"
           "(3, 'https://recent.example/', 'elpmaxe.tnecer.', 2, " +
           At(now - 30 * MINUTE) +
           ", 'g3', 3);"
           "INSERT INTO moz_historyvisits (id, place_id, visit_date, visit_type) VALUES "
           "(1, 1, " +
           At(now - 400 * DAY) + ", 1), (2, 1, " + At(now - 200 * DAY) + ", 1), (3, 2, " +
           At(now - 120 * DAY) + ", 1), (4, 2, " + At(now - 60 * DAY) + ", 1), (5, 2, " +
           At(now - 10 * DAY) + ", 1), (6, 3, " + At(now - 3 * HOUR) + ", 1), (7, 3, " +
           At(now - 30 * MINUTE) + ", 1);";
}

long long NowMicroseconds() {
    return QDateTime::currentDateTime().toMSecsSinceEpoch() * 1000;
}

} // namespace

// Drives the real window and dialog, then checks three things against each other: the dialog's
// count, the list, and the database file itself. Every test gets a new window from init, while the
// scratch folder serves them all. Load comes before OpenDialog, since the command is disabled
// without a history; Choose and PressErase need the open dialog. Waits are polls or signal spies,
// because counting, erasing and reloading may finish after the click that began them.
class EraseByDateTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;
    std::string m_path;
    std::unique_ptr<CQuillonDlg> m_dlg;
    // Set anew by OpenScriptedWindow for each test; it records the messages shown and holds the
    // answers to give.
    CScriptedDialogs* m_dialogs = nullptr;

    template <class T> T* Control(int id) const { return FindControl<T>(*m_dlg, id); }
    CEnhancedListCtrl* List() const {
        return Control<CEnhancedListCtrl>(CQuillonDlg::IDC_HISTORY_LIST);
    }
    CxShadeButton* Command() const {
        return Control<CxShadeButton>(CQuillonDlg::IDC_ERASE_BY_DATE);
    }
    QStringList Urls() const {
        QStringList urls;
        for (int row = 0; row < List()->GetItemCount(); ++row)
            urls << QString::fromStdString(List()->GetItemText(row, 0));
        return urls;
    }
    // Read from the file, not from the window, so it shows what was really erased.
    std::string VisitIds() const {
        return QueryColumn(m_path, "SELECT id FROM moz_historyvisits ORDER BY id");
    }
    void Load() {
        // The folder outlives a single test, so the file of the previous one is removed before the
        // tables are created again. The visits' ages are then counted from this moment.
        std::filesystem::remove(m_path);
        std::string error;
        QVERIFY2(ExecSql(m_path, HistorySql(NowMicroseconds()), error), error.c_str());
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_path)));
        // Latest visit first: 30 minutes, 10 days and 200 days ago.
        QCOMPARE(Urls(), (QStringList{"https://recent.example/", "https://mixed.example/",
                                      "https://old.example/"}));
    }

    // The open dialog, once its first count is shown; null when none opened.
    CEraseByDateDlg* Dialog() const { return m_dlg->findChild<CEraseByDateDlg*>(); }
    // Controls carry their id as object name, in decimal digits.
    template <class T = QWidget> T* InDialog(int id) const {
        return Dialog() ? Dialog()->findChild<T*>(QString::number(id)) : nullptr;
    }
    QString CountText() const {
        const auto* label = InDialog<QLabel>(CEraseByDateDlg::IDC_COUNT);
        // Without a dialog the text is empty, which lets the polling comparisons go on instead of
        // reading through a null pointer.
        return label ? label->text() : QString();
    }
    void OpenDialog() {
        QTest::mouseClick(Command(), Qt::LeftButton);
        QTRY_VERIFY(Dialog() && Dialog()->isVisible());
        // The dialog opens on "older than 30 days": visits 1 to 4, of places 1 and 2. Waiting for
        // this text makes sure that the first count has arrived before a test goes on.
        QTRY_COMPARE_WITH_TIMEOUT(
            CountText(), QStringLiteral("4 visits of 2 addresses will be removed."), 10000);
    }
    void Choose(int id, const QString& counted) {
        InDialog<QRadioButton>(id)->click();
        QTRY_COMPARE_WITH_TIMEOUT(CountText(), counted, 10000);
    }
    // Presses Erase and waits for the erase and the list's reload.
    void PressErase() {
        // Both spies exist before the click, so a signal sent during it is not lost. wait() sees
        // only later signals, which is why the count is looked at first.
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
        QTest::mouseClick(InDialog<QPushButton>(CEraseByDateDlg::IDC_ERASE), Qt::LeftButton);
        QVERIFY(finished.count() > 0 || finished.wait(20000));
        QVERIFY(loaded.count() > 0 || loaded.wait(20000));
    }
    QStringList Texts() const {
        QStringList texts;
        for (const CShownMessage& message : m_dialogs->messages)
            texts << message.text;
        return texts;
    }
    QStringList MenuTexts(const QMenu& menu) const {
        QStringList texts;
        // A separator has no text of its own worth comparing; the dash makes its place in the menu
        // visible.
        for (QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

private slots:
    void init() {
        m_path = m_dir.File("places.sqlite");
        m_dlg = OpenScriptedWindow(m_dialogs);
    }
    void cleanup() { m_dlg.reset(); }

    // Each choice counts its own range; an empty one leaves nothing to erase.
    void eachChoiceCountsItsVisits() {
        Load();
        OpenDialog();
        QVERIFY(InDialog<QRadioButton>(CEraseByDateDlg::IDC_OLDER_30_DAYS)->isChecked());
        const QDate today = QDate::currentDate();
        // Traced on the visits of HistorySql: only visit 1 is older than a year, only visit 7
        // falls in the last hour, and 6 and 7 in the last four. A day 150 days back leaves visits
        // 1 and 2, both of place 1, as visit 3 is 120 days old. Nothing is 1000 days old.
        const struct {
            int choice;
            QDate date; // of the dated choice
            const char* counted;
        } cases[] = {
            {CEraseByDateDlg::IDC_OLDER_90_DAYS, {}, "3 visits of 2 addresses will be removed."},
            {CEraseByDateDlg::IDC_OLDER_A_YEAR, {}, "1 visit of 1 address will be removed."},
            {CEraseByDateDlg::IDC_LAST_HOUR, {}, "1 visit of 1 address will be removed."},
            {CEraseByDateDlg::IDC_LAST_FOUR_HOURS, {}, "2 visits of 1 address will be removed."},
            {CEraseByDateDlg::IDC_OLDER_THAN_DATE, today.addDays(-150),
             "2 visits of 1 address will be removed."},
            {CEraseByDateDlg::IDC_OLDER_THAN_DATE, today.addDays(-1000),
             "No visit of that time is in the history."},
            {CEraseByDateDlg::IDC_OLDER_30_DAYS, {}, "4 visits of 2 addresses will be removed."},
        };
        auto* date = InDialog<QDateEdit>(CEraseByDateDlg::IDC_DATE);
        for (const auto& c : cases) {
            const QString counted = QString::fromLatin1(c.counted);
            // The expected count belongs to the day set after the click, so Choose, which waits
            // for its count right after clicking, does not fit here.
            if (c.date.isValid()) {
                InDialog<QRadioButton>(c.choice)->click();
                date->setDate(c.date);
                QTRY_COMPARE_WITH_TIMEOUT(CountText(), counted, 10000);
            } else {
                Choose(c.choice, counted);
            }
            QCOMPARE(date->isEnabled(), c.choice == CEraseByDateDlg::IDC_OLDER_THAN_DATE);
            // Erase is enabled just when the count found a visit.
            const bool something = !counted.startsWith(QStringLiteral("No visit"));
            QCOMPARE(InDialog<QPushButton>(CEraseByDateDlg::IDC_ERASE)->isEnabled(), something);
        }
        // Nothing was touched by counting.
        QCOMPARE(VisitIds(), std::string("1 2 3 4 5 6 7"));
    }

    // The day starts a month ago and can never be a day to come.
    void theDateStaysInThePast() {
        Load();
        OpenDialog();
        auto* date = InDialog<QDateEdit>(CEraseByDateDlg::IDC_DATE);
        QVERIFY(date->calendarPopup());
        // addMonths keeps to the calendar: from 31 March it gives the last day of February.
        QCOMPARE(date->date(), QDate::currentDate().addMonths(-1));
        // Three days ahead lies beyond the box's range, so the box falls back to its latest day,
        // today.
        date->setDate(QDate::currentDate().addDays(3));
        QCOMPARE(date->date(), QDate::currentDate());
    }

    // The box shows a wide date whole, in its own format and font, with room
    // for the cursor, whatever the style puts around its edit field.
    void theDateShowsWhole() {
        // The callback only returns false: this test measures the layout and needs neither a
        // window nor a history.
        CEraseByDateDlg dialog([](const CVisitRange&) { return false; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* box = dialog.findChild<QDateEdit*>(QString::number(CEraseByDateDlg::IDC_DATE));
        auto* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit);
        // The sample has two-digit day and month and a year full of eights, so that it takes much
        // room in the box's own format.
        const QString wide = box->locale().toString(QDate(2088, 12, 28), box->displayFormat());
        QVERIFY(wide.contains(QStringLiteral("2088")));
        QStyleOptionFrame panel;
        panel.initFrom(edit);
        panel.rect = edit->rect();
        // The style takes the frame's width off the contents, so a field without a frame must pass
        // 0 or the room would come out too small.
        panel.lineWidth =
            edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit)
                : 0;
        const QMargins margins = edit->textMargins();
        // A line edit keeps 2 pixels a side free and needs 1 for the cursor.
        const int room =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit).width() -
            margins.left() - margins.right() - 4 - 1;
        const int needed = edit->fontMetrics().horizontalAdvance(wide);
        QVERIFY2(room >= needed, qPrintable(QStringLiteral("\"%1\" needs %2 pixels, the box has %3")
                                                .arg(wide)
                                                .arg(needed)
                                                .arg(room)));
    }

    void eraseTakesTheCountedVisitsAndTheListShowsTheRest() {
        Load();
        OpenDialog();
        Choose(CEraseByDateDlg::IDC_OLDER_90_DAYS, OLDER_90_DAYS);
        PressErase();
        QVERIFY(m_dialogs->messages.isEmpty());
        QTRY_VERIFY(!Dialog());
        // Visits 1, 2 and 3 are gone. Place 1 has lost both of its visits and goes with them;
        // place 2 keeps visits 4 and 5, so its visit_count falls from 3 to 2.
        QCOMPARE(VisitIds(), std::string("4 5 6 7"));
        QCOMPARE(QueryColumn(m_path, "SELECT id FROM moz_places ORDER BY id"), std::string("2 3"));
        QCOMPARE(QueryColumn(m_path, "SELECT visit_count FROM moz_places WHERE id = 2"),
                 std::string("2"));
        QCOMPARE(Urls(), (QStringList{"https://recent.example/", "https://mixed.example/"}));
        // The dialog counted two addresses, those with a visit in the range. The status counts the
        // addresses removed altogether, and only place 1 was.
        QCOMPARE(Control<QLabel>(CQuillonDlg::IDC_STATUS)->text(),
                 QStringLiteral("Removed 1 address and 3 visits from the history file."));
        QVERIFY(Command()->isEnabled());
    }

    // Cancel, Escape and Enter (Cancel is the default) all leave everything.
    void closingWithoutEraseChangesNothing_data() {
        // 0 stands for a click on Cancel; other values are the key to press.
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void closingWithoutEraseChangesNothing() {
        QFETCH(int, way);
        Load();
        OpenDialog();
        Choose(CEraseByDateDlg::IDC_OLDER_90_DAYS, OLDER_90_DAYS);
        // Being the default button is what makes Enter cancel rather than erase.
        QVERIFY(InDialog<QPushButton>(CEraseByDateDlg::IDC_CANCEL)->isDefault());
        if (way == 0)
            QTest::mouseClick(InDialog<QPushButton>(CEraseByDateDlg::IDC_CANCEL), Qt::LeftButton);
        else
            QTest::keyClick(Dialog(), Qt::Key(way));
        QTRY_VERIFY(!Dialog());
        // Nothing is expected to happen, so there is no signal to wait for; the pause gives an
        // erase started by mistake time to show.
        QTest::qWait(100);
        QVERIFY(!m_dlg->IsBusy());
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(VisitIds(), std::string("1 2 3 4 5 6 7"));
        QCOMPARE(Urls().size(), 3);
        QVERIFY(Control<QLabel>(CQuillonDlg::IDC_STATUS)->isHidden());
    }

    // A stand-in of the test's own holds the profile, which the counts read:
    // No leaves it and the history, and opens no dialog; Yes closes it before
    // the first count, and the profile stays held until the erase.
    void firefoxIsClosedOnlyWhenAllowed() {
        Load();
        CStandIn firefox(m_dir.Path(), FIREFOX_STAND_IN);
        const CListedProcesses listed({firefox.Pid()});
        MakeProfileLock(m_dir.Path(), firefox.Pid());

        // One No brings two messages: the question, then the failure, since the profile is still
        // held.
        m_dialogs->answers = {IDNO};
        QSignalSpy finished(m_dlg.get(), &CQuillonDlg::commandFinished);
        QTest::mouseClick(Command(), Qt::LeftButton);
        QVERIFY(finished.count() > 0 || finished.wait(10000));
        QCOMPARE(Texts(), (QStringList{CLOSE_FIREFOX, RANGE_FAILED}));
        // MB_DEFBUTTON2 makes No the default, so a hasty Enter closes no browser.
        QCOMPARE(m_dialogs->messages[0].type, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        QVERIFY(!Dialog());
        QVERIFY(firefox.Running());
        QCOMPARE(VisitIds(), std::string("1 2 3 4 5 6 7"));
        QCOMPARE(Urls().size(), 3);

        // Cleared so that the comparison after the erase sees only what this second round showed.
        m_dialogs->messages.clear();
        m_dialogs->answers = {IDYES};
        OpenDialog();
        QCOMPARE(firefox.HowItEnded(), CStandIn::CLOSED);
        Choose(CEraseByDateDlg::IDC_OLDER_90_DAYS, OLDER_90_DAYS);
        PressErase();
        // The question came once, before the count; the erase did not ask again.
        QCOMPARE(Texts(), QStringList{CLOSE_FIREFOX});
        QCOMPARE(VisitIds(), std::string("4 5 6 7"));
        QCOMPARE(Urls(), (QStringList{"https://recent.example/", "https://mixed.example/"}));
    }

    // The command under the list and in the list's menu: only with a history
    // shown, never during a load; at start the window looks as designed.
    void theCommandGoesWithRemoveAll() {
        std::unique_ptr<QMenu> menu(m_dlg->CreateHistoryListMenu());
        QCOMPARE(MenuTexts(*menu),
                 (QStringList{"&Open in Browser", "&Copy Address", "&Remove", "&Forget This Site",
                              QStringLiteral("Erase by &Date\u2026"), "-", "Sort &by", "-",
                              "&About Veltrane..."}));
        // Counted from zero, "Erase by Date" is item 4. The checks below use the same index, so a
        // changed menu order must be followed there too.
        QAction* item = menu->actions()[4];
        QVERIFY(!item->isEnabled());
        QVERIFY(Command()->isHidden());
        QVERIFY(!Command()->isEnabled());
        // Called directly, past the disabled button and menu item, to show that the method itself
        // refuses without a history.
        m_dlg->OnEraseByDate(); // refused as the menu is
        QVERIFY(!Dialog());

        // During a load: neither the menu's item nor the button.
        std::filesystem::remove(m_path);
        std::string error;
        QVERIFY(ExecSql(m_path, std::string(CURRENT_SCHEMA) + PlacesSql(20000), error));
        bool offeredWhileLoading = false;
        const QMetaObject::Connection watch =
            connect(List()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
                std::unique_ptr<QMenu> loading(m_dlg->CreateHistoryListMenu());
                // Once true it stays true, so a single wrong moment during the load is enough to
                // fail.
                offeredWhileLoading = offeredWhileLoading || loading->actions()[4]->isEnabled() ||
                                      Command()->isEnabled();
            });
        QVERIFY(ShowHistoryOf(*m_dlg, QString::fromStdString(m_path)));
        // The lambda refers to a local variable, so it is disconnected before later loads could
        // call it.
        disconnect(watch);
        QVERIFY(!offeredWhileLoading);

        // Shown: under the list beside the removals, apart from every control.
        menu.reset(m_dlg->CreateHistoryListMenu());
        QVERIFY(menu->actions()[4]->isEnabled());
        QVERIFY(Command()->isVisible());
        QVERIFY(Command()->isEnabled());
        const QRect at = Command()->geometry();
        QVERIFY(m_dlg->rect().contains(at));
        QVERIFY(at.top() >= List()->geometry().bottom());
        // Only direct children are compared, because geometry() is relative to the parent and
        // would not be comparable deeper down. A name that is not a number gives 0 and is passed
        // over, as are ids up to 1000.
        for (QWidget* other : m_dlg->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != Command() && other->isVisible() && other->objectName().toInt() > 1000)
                QVERIFY2(!other->geometry().intersects(at), qPrintable(other->objectName()));
        m_dlg->resize(m_dlg->width() + 200, m_dlg->height() + 150);
        // The button keeps its size and moves by exactly what the window grew, 200 to the right
        // and 150 down: it is tied to the lower right corner.
        QCOMPARE(Command()->geometry(), at.translated(200, 150));

        // The menu's item opens the dialog.
        menu->actions()[4]->trigger();
        QTRY_VERIFY(Dialog() && Dialog()->isVisible());
        QTest::keyClick(Dialog(), Qt::Key_Escape);
        QTRY_VERIFY(!Dialog());
    }

    // Alt+D opens the dialog; screen readers hear the command by its name.
    void theKeyboardReachesIt() {
        Load();
        QAccessibleInterface* command = QAccessible::queryAccessibleInterface(Command());
        // The spoken name has no "&", while the ellipsis stays.
        QCOMPARE(command->text(QAccessible::Name), QStringLiteral("Erase by Date\u2026"));
        QVERIFY(Command()->focusPolicy() & Qt::TabFocus);
        m_dlg->activateWindow();
        // Qt's shortcuts work only in the active window, so the key press has to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
        QTest::keyClick(m_dlg.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(Dialog() && Dialog()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(
            CountText(), QStringLiteral("4 visits of 2 addresses will be removed."), 10000);
        // Within the dialog the keyboard picks a choice and erases.
        QVERIFY(QTest::qWaitForWindowActive(Dialog()));
        // Down moves from the focused radio button to the next in its group and checks it, so this
        // step also depends on "90 days" following "30 days".
        InDialog<QRadioButton>(CEraseByDateDlg::IDC_OLDER_30_DAYS)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(CountText(), OLDER_90_DAYS, 10000);
        QTest::keyClick(Dialog(), Qt::Key_E, Qt::AltModifier);
        // No spies here: the file and then the list are polled, since the erase and the reload go
        // on after the key press.
        QTRY_COMPARE_WITH_TIMEOUT(VisitIds(), std::string("4 5 6 7"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(Urls().size(), 2, 20000);
    }
};

// Makes the application object and runs each private slot as a test, with init before and cleanup
// after it. The class is defined in a source file, so its moc output has to be included below.
QTEST_MAIN(EraseByDateTest)
#include "EraseByDateTest.moc"
