/*
 * Drives the main window as a user would, with clicks, keys, drops and resizes, and checks the
 * texts, states, geometry and rows that result. A new window is opened before each test and each
 * data row, its message boxes and file dialogs answered by a script the tests can read back.
 * Controls are found by numeric id, and the histories are databases written into one scratch
 * folder that also serves as the home folder. A load ends later than the click that starts it, so
 * its end must be waited for before the rows are looked at.
 */
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CxShadeButton.h"
#include "controls/WinFont.h"
#include "rows/RowColumns.h"

#include <QAccessible>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Caption expected on the message boxes; failedLoadsSayWhy compares it along with the text and the
// type.
const QString CAPTION = QStringLiteral("Veltrane");
// Text of the path box at start when no profile is found. It also serves as a path in
// failedLoadsSayWhy, where it must be refused like any file that does not exist.
const QString PLACEHOLDER =
    QStringLiteral("<Drag & Drop the Firefox History file (places.sqlite) here>");
const QString NO_DATA =
    QStringLiteral("No website data found in the specified Firefox history file.");
const QString PARTIAL =
    QStringLiteral("Only part of the history could be read: the Firefox history file is damaged.");

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class, so a file left behind by one is still there for the next.
    CScratchDir m_home;
    std::unique_ptr<CQuillonDlg> m_dlg;
    // Not owned here. OpenScriptedWindow sets it anew for each window, so read it only after
    // OpenWindow has run.
    CScriptedDialogs* m_dialogs = nullptr;

    template <class T> T* Control(int id) const {
        T* control = FindControl<T>(*m_dlg, id);
        // A missing control ends the whole run through qFatal, so callers need no null check.
        if (!control)
            qFatal("no control %d", id);
        return control;
    }
    QLineEdit* PathBox() const { return Control<QLineEdit>(CQuillonDlg::IDC_PATH); }
    CEnhancedListCtrl* List() const {
        return Control<CEnhancedListCtrl>(CQuillonDlg::IDC_HISTORY_LIST);
    }
    CxShadeButton* Button(int id) const { return Control<CxShadeButton>(id); }

    void OpenWindow() {
        // If a window is already open, this assignment destroys it once the new one exists.
        m_dlg = OpenScriptedWindow(m_dialogs);
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    }
    // Loads path through "Show History" and waits for the end state.
    void ShowHistory(const QString& path) { QVERIFY(ShowHistoryOf(*m_dlg, path)); }
    std::string MakeHistory(const std::string& name, int rows) {
        const std::string path = m_home.File(std::to_string(rows) + "-" + name);
        // The row count is part of the name, yet two tests ask for 20000 rows in places.sqlite and
        // so share a file. The old one is removed first, because creating the schema in it again
        // would fail on the tables already there.
        std::filesystem::remove(path);
        std::string error;
        if (!ExecSql(path, std::string(CURRENT_SCHEMA) + PlacesSql(rows), error))
            qFatal("%s", error.c_str());
        return path;
    }
    // The shown columns fill the rows' width, whether the vertical scroll
    // bar takes its part or not, and never need a horizontal one; the
    // others stay hidden.
    void VerifyColumnsFillTheList() {
        CEnhancedListCtrl* list = List();
        // The scroll bars follow the rows once the list is laid out again,
        // which Qt does after the events already queued.
        list->doItemsLayout();
        QTest::qWait(200);
        // Hidden columns have width 0, so the sum over all columns is the width of the shown ones.
        int used = 0;
        for (const CHistoryColumnInfo& column : HISTORY_COLUMNS)
            used += list->GetColumnWidth(column.index);
        const int room = list->viewport()->width();
        // Less than a scroll bar's width left over: the columns fill the room.
        const int slack = list->verticalScrollBar()->sizeHint().width();
        // With 700 pixels of room and a scroll bar of 16, sums from 685 to 700 pass.
        QVERIFY2(used <= room && used > room - slack,
                 qPrintable(QStringLiteral("columns %1 px in %2 px").arg(used).arg(room)));
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        for (const CHistoryColumnInfo& column : HISTORY_COLUMNS)
            QCOMPARE(list->GetColumnWidth(column.index) > 0, column.shown);
    }
    // Every control the window shows lies inside it, and none covers
    // another: only the banner, a picture under its labels, and the group's
    // frame hold others.
    void VerifyControlsApart() {
        QList<QWidget*> shown;
        for (QWidget* control :
             m_dlg->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // toInt leaves this false for a name that is not a number, so children without an id
            // are passed over. Hidden controls are too, since they may share their place with a
            // shown one.
            bool numbered = false;
            const int id = control->objectName().toInt(&numbered);
            if (!numbered || !control->isVisible() || id == 1000 ||
                qobject_cast<QGroupBox*>(control))
                continue;
            QVERIFY2(m_dlg->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
            shown.append(control);
        }
        // Without this lower bound, a window that shows no controls at all would pass the checks.
        QVERIFY(shown.size() >= 10);
        // Starting j at i + 1 compares each pair once and no control with itself.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->objectName() + " / " + shown[j]->objectName()));
    }
    // A font made with a Windows cell height: ascent plus descent fill it.
    static void VerifyCellFont(const QFont& font, int cellHeight, int weight) {
        const QFontMetrics metrics(font);
        // For a cell height of 12, sums from 10 to 13 pass, which leaves room for rounding to
        // whole pixels.
        QVERIFY(metrics.ascent() + metrics.descent() <= cellHeight + 1);
        QVERIFY(metrics.ascent() + metrics.descent() >= cellHeight - 2);
        QCOMPARE(font.weight(), weight);
    }
    // The window as it is after start or a load without rows.
    void VerifyNoRowsState() {
        // Report and Download take turns: one is hidden while the other shows. isHidden tells
        // about the control itself, where isVisible would also depend on the window being shown.
        QVERIFY(Button(CQuillonDlg::IDC_REPORT)->isHidden());
        QVERIFY(!Control<QLabel>(CQuillonDlg::IDC_DOWNLOAD)->isHidden());
        QVERIFY(!Button(CQuillonDlg::IDC_REMOVE)->isEnabled());
        QVERIFY(!Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled());
        QVERIFY(Button(CQuillonDlg::IDC_SHOW_HISTORY)->isEnabled());
        QVERIFY(Button(CQuillonDlg::IDC_BROWSE)->isEnabled());
        QCOMPARE(Button(CQuillonDlg::IDC_SHOW_HISTORY)->text(), QStringLiteral("Show History"));
        VerifyColumnsFillTheList();
    }

private slots:
    // Runs once, before init opens the first window, because a window looks for a profile in the
    // home folder when it opens.
    void initTestCase() {
        // No Firefox profile unless a test writes one.
        UseHomeFolder(m_home.Path());
        SubstituteWindowsFaces();
    }
    // Qt calls init and cleanup around each data row as well. A _data method runs once, before the
    // init of its first row, when m_dlg is still null, so it must not ask for controls.
    void init() { OpenWindow(); }
    void cleanup() { m_dlg.reset(); }

    void windowAtStart() {
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Veltrane - www.orvexa.example"));
        QCOMPARE(m_dlg->size(), QSize(742, 541));
        QCOMPARE(PathBox()->text(), PLACEHOLDER);
        QCOMPARE(List()->GetItemCount(), 0);
        VerifyNoRowsState();
        // Checked here and not in VerifyNoRowsState, which asks of Report only that it is hidden.
        QVERIFY(!Button(CQuillonDlg::IDC_REPORT)->isEnabled());
        QVERIFY(!Button(CQuillonDlg::IDC_SHOW_PASSWORD)->isEnabled());
        QVERIFY(m_dlg->focusWidget() == Button(CQuillonDlg::IDC_SHOW_HISTORY));
    }

    void controlsAtStart_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        const struct {
            int id;
            const char* text;
            bool shown;
        } rows[] = {
            {CQuillonDlg::IDC_SHOW_HISTORY, "Show History", true},
            {-1, "", true},
            {CQuillonDlg::IDC_PATH_LABEL, "Firefox History File:", true},
            {CQuillonDlg::IDC_PATH, "", true},
            {CQuillonDlg::IDC_REPORT, "Report", false},
            {CQuillonDlg::IDC_BROWSE, "", true},
            {CQuillonDlg::IDC_HELP, "Help", true},
            {CQuillonDlg::IDC_ABOUT, "About", true},
            {CQuillonDlg::IDC_REMOVE, "&Remove", true},
            {CQuillonDlg::IDC_SHOW_PASSWORD, "Show Password", false},
            {CQuillonDlg::IDC_HISTORY_LIST, "", true},
            {CQuillonDlg::IDC_UNUSED_EDIT, "", false},
            {CQuillonDlg::IDC_SPARE, "", false},
            {CQuillonDlg::IDC_NEW_VERSION, "", true},
            {CQuillonDlg::IDC_DOWNLOAD, "Download 100+ Free Password Security Tools", true},
            {CQuillonDlg::IDC_REMOVE_ALL, "Remove &All", true},
            {CQuillonDlg::IDC_FILTER, "", true},
        };
        // The id names the data row in the test's output, since several texts are the same.
        for (const auto& r : rows)
            QTest::addRow("%d", r.id) << r.id << QString::fromUtf8(r.text) << r.shown;
    }
    void controlsAtStart() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QWidget* control = Control<QWidget>(id);
        // isVisible is true only if the window itself is shown, which OpenWindow has waited for.
        QCOMPARE(control->isVisible(), shown);
        // Text is compared for buttons, labels and the one edit named below. The path box already
        // holds its start text, so the empty string in its row is not an expectation, and neither
        // is the one in the list's row.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else if (auto* edit = qobject_cast<QLineEdit*>(control);
                 edit && id == CQuillonDlg::IDC_UNUSED_EDIT)
            QCOMPARE(edit->text(), text);
    }

    // Enlarged, the list takes the room and the buttons under it keep to the
    // bottom edge, the removals at the right; the rest stays. Never smaller
    // than designed.
    void enlargedWindowKeepsItsControlsInPlace() {
        QCOMPARE(m_dlg->minimumSize(), QSize(742, 541));
        // Taken before the first resize; the positions expected later are all worked out from
        // these.
        const QMap<int, QRect> designed = {
            {CQuillonDlg::IDC_HISTORY_LIST,
             Control<QWidget>(CQuillonDlg::IDC_HISTORY_LIST)->geometry()},
            {CQuillonDlg::IDC_REPORT, Control<QWidget>(CQuillonDlg::IDC_REPORT)->geometry()},
            {CQuillonDlg::IDC_DOWNLOAD, Control<QWidget>(CQuillonDlg::IDC_DOWNLOAD)->geometry()},
            {CQuillonDlg::IDC_REMOVE, Control<QWidget>(CQuillonDlg::IDC_REMOVE)->geometry()},
            {CQuillonDlg::IDC_REMOVE_ALL,
             Control<QWidget>(CQuillonDlg::IDC_REMOVE_ALL)->geometry()},
            {CQuillonDlg::IDC_PATH, Control<QWidget>(CQuillonDlg::IDC_PATH)->geometry()},
            {CQuillonDlg::IDC_SHOW_HISTORY,
             Control<QWidget>(CQuillonDlg::IDC_SHOW_HISTORY)->geometry()},
            {CQuillonDlg::IDC_FILTER, Control<QWidget>(CQuillonDlg::IDC_FILTER)->geometry()}};
        VerifyControlsApart();
        // The geometry is compared without a wait, so the window must have moved its controls by
        // the time resize returns.
        m_dlg->resize(742 + 200, 541 + 150);
        // adjusted moves only the right and bottom edges here: the list keeps its top left corner
        // and grows by 200 by 150. translated, used for the buttons, moves the whole rectangle and
        // keeps its size.
        QCOMPARE(Control<QWidget>(CQuillonDlg::IDC_HISTORY_LIST)->geometry(),
                 designed[CQuillonDlg::IDC_HISTORY_LIST].adjusted(0, 0, 200, 150));
        for (const int id : {CQuillonDlg::IDC_REPORT, CQuillonDlg::IDC_DOWNLOAD})
            QCOMPARE(Control<QWidget>(id)->geometry(), designed[id].translated(0, 150));
        for (const int id : {CQuillonDlg::IDC_REMOVE, CQuillonDlg::IDC_REMOVE_ALL})
            QCOMPARE(Control<QWidget>(id)->geometry(), designed[id].translated(200, 150));
        for (const int id :
             {CQuillonDlg::IDC_PATH, CQuillonDlg::IDC_SHOW_HISTORY, CQuillonDlg::IDC_FILTER})
            QCOMPARE(Control<QWidget>(id)->geometry(), designed[id]);
        VerifyControlsApart();
        // Back at the designed size the list must have its first rectangle again, so that resizing
        // does not add up small shifts.
        m_dlg->resize(742, 541);
        QCOMPARE(Control<QWidget>(CQuillonDlg::IDC_HISTORY_LIST)->geometry(),
                 designed[CQuillonDlg::IDC_HISTORY_LIST]);
    }

    void bannerSpansTheWindow() {
        auto* banner = Control<QLabel>(CQuillonDlg::IDC_BANNER);
        // Whole-number division: 742 * 110 is 81620, and divided by 745 that gives a height of
        // 109. The picture itself keeps its 745 by 110 pixels.
        QCOMPARE(banner->geometry(), QRect(0, 0, 742, 742 * 110 / 745));
        QCOMPARE(banner->pixmap().size(), QSize(745, 110));
    }

    void listAndFonts() {
        CEnhancedListCtrl* list = List();
        // In the order of the model's column numbers. The fifth column has no caption, and the two
        // colour columns follow it.
        const char* captions[] = {"Website URL",     "Website Title",  "Visits", "Visited Date", "",
                                  "Back Color Code", "Text Color Code"};
        QCOMPARE(list->GetColumnCount(), 7);
        for (int col = 0; col < 7; ++col)
            QCOMPARE(list->model()->headerData(col, Qt::Horizontal).toString(),
                     QString::fromLatin1(captions[col]));
        VerifyColumnsFillTheList();
        QCOMPARE(list->horizontalHeader()->height(), 28);
        QVERIFY(list->horizontalHeader()->sectionsMovable());
        // 600 is the weight Qt calls DemiBold, one step below the Bold of the labels that follow.
        VerifyCellFont(list->horizontalHeader()->font(), 12, 600);
        VerifyCellFont(Button(CQuillonDlg::IDC_SHOW_HISTORY)->font(), 12, 600);
        for (int id : {CQuillonDlg::IDC_HELP, CQuillonDlg::IDC_ABOUT})
            VerifyCellFont(Control<QLabel>(id)->font(), 13, QFont::Bold);
        for (int id : {CQuillonDlg::IDC_NEW_VERSION, CQuillonDlg::IDC_DOWNLOAD})
            VerifyCellFont(Control<QLabel>(id)->font(), 14, QFont::Bold);
        QCOMPARE(m_dlg->font().pixelSize(), 11);
        QCOMPARE(Button(CQuillonDlg::IDC_SHOW_HISTORY)->toolTip(),
                 QStringLiteral("Click here to view web browsing history from Firefox"));
        // In a dialog the default button is the one Enter presses.
        QVERIFY(Button(CQuillonDlg::IDC_SHOW_HISTORY)->isDefault());
    }

    // Only profiles.ini is written: neither the profile's folder nor places.sqlite exists, so the
    // path in the box must come from the ini alone. IsRelative=1 makes Path count from the folder
    // of the ini, and its slash has to come out as the platform's own separator.
    void defaultProfileFillsThePathBox() {
#ifdef Q_OS_WIN
        const std::string top = m_home.File("AppData");
        const std::string firefox = top + "\\Roaming\\Mozilla\\Firefox";
        const std::string expected = firefox + "\\Profiles\\Ab12.default\\places.sqlite";
#else
        const std::string top = m_home.File(".mozilla");
        const std::string firefox = top + "/firefox";
        const std::string expected = firefox + "/Profiles/Ab12.default/places.sqlite";
#endif
        std::filesystem::create_directories(std::filesystem::u8path(firefox));
        WriteBytes(firefox + SEPARATOR + "profiles.ini",
                   "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/Ab12.default\n");
        // The window from init was opened before the profile existed, so another one is needed to
        // pick it up.
        OpenWindow();
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave
        // the profile in the home folder for the tests that follow.
        std::filesystem::remove_all(std::filesystem::u8path(top));
        QCOMPARE(PathBox()->text(), QString::fromStdString(expected));
        // Filling the box must not start a load.
        QCOMPARE(List()->GetItemCount(), 0);
    }

    void loadShowsRowsAndEndState_data() {
        QTest::addColumn<int>("rows");
        // Eight and nine rows lie on either side of the point where the title column makes room
        // for the scroll bar, and a single row is first and last at once.
        QTest::newRow("one row") << 1;
        QTest::newRow("eight rows") << 8;
        QTest::newRow("nine rows") << 9;
        QTest::newRow("many rows") << 20000;
    }
    void loadShowsRowsAndEndState() {
        QFETCH(int, rows);
        const std::string path = MakeHistory("places.sqlite", rows);
        // What the window looks like when the first rows arrive.
        QString captionWhileLoading;
        bool greyedWhileLoading = false;
        connect(List()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            // Only the first insert is noted: once the caption holds a text, later batches are
            // passed over.
            if (captionWhileLoading.isEmpty()) {
                captionWhileLoading = Button(CQuillonDlg::IDC_SHOW_HISTORY)->text();
                greyedWhileLoading = !Button(CQuillonDlg::IDC_SHOW_HISTORY)->isEnabled() &&
                                     !Button(CQuillonDlg::IDC_BROWSE)->isEnabled() &&
                                     !Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled() &&
                                     m_dlg->IsLoading();
            }
        });
        // The blanks around the path must not keep the load from finding the file.
        ShowHistory(QString::fromStdString("  " + path + " "));
        QCOMPARE(captionWhileLoading, QStringLiteral("Loading..."));
        QVERIFY(greyedWhileLoading);
        QVERIFY(!m_dlg->IsLoading());
        QVERIFY(m_dialogs->messages.isEmpty());

        CEnhancedListCtrl* list = List();
        QCOMPARE(list->GetItemCount(), rows);
        // Newest first: the highest id.
        const std::string n = std::to_string(rows);
        // Entry n carries n in its address, its title and its visits, so one number checks all
        // three.
        QCOMPARE(list->GetItemText(0, 0), "https://site" + n + ".example/page");
        // 6 is the length of "Title " with its blank. For 20000 rows the first 11 characters are
        // compared, and whatever follows the number is left open.
        QCOMPARE(list->GetItemText(0, 1).substr(0, 6 + n.size()), "Title " + n);
        QCOMPARE(list->GetItemText(0, 2), n);
        // The last row is the oldest entry, dated one second after the start of Unix time.
        QCOMPARE(list->GetItemText(rows - 1, 3), std::string("01-01-1970  00:00:01"));
        QCOMPARE(list->GetItemText(0, 4), n);
        // Colours are cells of decimal text: 16777215 is 0xFFFFFF, white, and 0 is black.
        QCOMPARE(list->GetItemText(0, 5), std::string("16777215"));
        QCOMPARE(list->GetItemText(0, 6), std::string("0"));
        // The item data of the last row equals its index counted from 0, so 7 for eight rows.
        QCOMPARE(list->GetItemData(rows - 1), int64_t(rows - 1));

        // The reverse of VerifyNoRowsState, except that Remove stays greyed: rows alone do not
        // enable it, as they do Remove All.
        QVERIFY(!Button(CQuillonDlg::IDC_REPORT)->isHidden());
        QVERIFY(Button(CQuillonDlg::IDC_REPORT)->isEnabled());
        QVERIFY(Control<QLabel>(CQuillonDlg::IDC_DOWNLOAD)->isHidden());
        QVERIFY(Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled());
        QVERIFY(!Button(CQuillonDlg::IDC_REMOVE)->isEnabled());
        QVERIFY(Button(CQuillonDlg::IDC_SHOW_HISTORY)->isEnabled());
        QCOMPARE(Button(CQuillonDlg::IDC_SHOW_HISTORY)->text(), QStringLiteral("Show History"));
        // Eight rows of 26 pixels need more than the rows' area of the list
        // here, so the vertical scroll bar shows while the title keeps the
        // width of a list without one.
        QEXPECT_FAIL("eight rows", "the title column narrows only from nine rows on", Abort);
        // The expected failure applies to the next check Qt makes in the data row of that name,
        // which is the width check inside this helper. In the other data rows the same check has
        // to pass.
        VerifyColumnsFillTheList();
    }

    void failedLoadsSayWhy_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<unsigned>("type");
        const QString folder = QString::fromStdString(m_home.Path());
        const std::string notDb = m_home.File("notes.txt");
        // A file that exists and can be read, but lacks the header a SQLite database begins with.
        WriteBytes(notDb, std::string(3000, 'x'));
        // Both places, ids 1 and 2, get a bookmark through fk. The load must then end without a
        // row, and with the message for a history that has no data.
        const std::string bookmarked = m_home.File("bookmarked.sqlite");
        std::string error;
        ExecSql(bookmarked,
                std::string(CURRENT_SCHEMA) + PlacesSql(2) +
                    "INSERT INTO moz_bookmarks (id, fk) VALUES (1, 1), (2, 2);",
                error);
        // Made with false where damagedFileKeepsTheRowsRead passes true: this file must yield no
        // row at all, the other one hundreds.
        const std::string damaged = m_home.File("damaged-sorted.sqlite");
        MakeDamagedDb(damaged, 2000, false, error);

        // Blanks alone count as an empty box.
        QTest::newRow("empty") << QStringLiteral("   ")
                               << QStringLiteral("Please enter the 'Firefox History File'")
                               << unsigned(MB_OK | MB_ICONINFORMATION);
        // Used for two rows: the placeholder gets no message of its own, only the one for a path
        // that does not exist.
        const QString missing = QStringLiteral("Specified 'Firefox History File' does not "
                                               "exist.Make sure you have entered valid path.");
        QTest::newRow("placeholder") << PLACEHOLDER << missing << unsigned(MB_OK | MB_ICONERROR);
        QTest::newRow("missing") << folder + "/none.sqlite" << missing
                                 << unsigned(MB_OK | MB_ICONERROR);
        QTest::newRow("folder") << folder
                                << QStringLiteral(
                                       "Failed to read the Firefox history file: it is a folder.")
                                << unsigned(MB_OK | MB_ICONERROR);
        QTest::newRow("not a database")
            << QString::fromStdString(notDb)
            << QStringLiteral("Failed to find proper history data. Make sure you have specified "
                              "correct Firefox history file.")
            << unsigned(MB_OK | MB_ICONERROR);
        QTest::newRow("only bookmarks") << QString::fromStdString(bookmarked) << NO_DATA
                                        << unsigned(MB_OK | MB_ICONINFORMATION);
        QTest::newRow("damaged before any row")
            << QString::fromStdString(damaged) << PARTIAL << unsigned(MB_OK | MB_ICONWARNING);
    }
    void failedLoadsSayWhy() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFETCH(unsigned, type);
        PathBox()->setText(path);
        // Set up before the click, so that the end of a quick load cannot be missed.
        QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
        QTest::mouseClick(Button(CQuillonDlg::IDC_SHOW_HISTORY), Qt::LeftButton);
        // Refusals come at once; loads end with historyLoaded.
        if (m_dialogs->messages.isEmpty())
            QVERIFY(loaded.wait(20000));
        // Exactly one message is allowed, equal in text, caption and type; a second box would fail
        // the comparison as well.
        QCOMPARE(m_dialogs->messages, (QList<CShownMessage>{{message, CAPTION, type}}));
        // The box keeps the text as it was entered, blanks included.
        QCOMPARE(PathBox()->text(), path);
        QCOMPARE(List()->GetItemCount(), 0);
        VerifyNoRowsState();
    }

    void damagedFileKeepsTheRowsRead() {
        const std::string path = m_home.File("damaged.sqlite");
        std::string error;
        QVERIFY2(MakeDamagedDb(path, 2000, true, error), error.c_str());
        ShowHistory(QString::fromStdString(path));
        QCOMPARE(m_dialogs->messages,
                 (QList<CShownMessage>{{PARTIAL, CAPTION, MB_OK | MB_ICONWARNING}}));
        // Part of the 2000 rows cannot be read, so a lower bound is checked instead of an exact
        // number: it tells that the rows read before the damage stay in the list.
        QVERIFY(List()->GetItemCount() > 500);
        QVERIFY(!Button(CQuillonDlg::IDC_REPORT)->isHidden());
        QVERIFY(Button(CQuillonDlg::IDC_REMOVE_ALL)->isEnabled());
        VerifyColumnsFillTheList();
    }

    void reloadReplacesTheRows() {
        const std::string path = MakeHistory("reload.sqlite", 12);
        ShowHistory(QString::fromStdString(path));
        ShowHistory(QString::fromStdString(path));
        // Rows added to those of the first load would make 24.
        QCOMPARE(List()->GetItemCount(), 12);
        ShowHistory(QString::fromStdString(MakeHistory("empty.sqlite", 0)));
        QCOMPARE(List()->GetItemCount(), 0);
        // This counts the messages of all three loads: the two with rows must bring none, the
        // empty history one.
        QCOMPARE(m_dialogs->messages.size(), 1);
        VerifyNoRowsState();
    }

    void aSecondShowHistoryDuringALoadIsIgnored() {
        const std::string path = MakeHistory("places.sqlite", 20000);
        PathBox()->setText(QString::fromStdString(path));
        QSignalSpy loaded(m_dlg.get(), &CQuillonDlg::historyLoaded);
        QTest::mouseClick(Button(CQuillonDlg::IDC_SHOW_HISTORY), Qt::LeftButton);
        // Enter, before the buttons are greyed.
        m_dlg->OnShowHistory();
        QVERIFY(loaded.wait(20000));
        QVERIFY(!loaded.wait(CQuillonDlg::IDC_BANNER));
        QCOMPARE(loaded.size(), 1);
        // A second load that added its rows to the first would show 40000.
        QCOMPARE(List()->GetItemCount(), 20000);
    }

    void enterInThePathBoxShowsHistory() {
        // An empty box is refused at once, so this test needs neither a file nor a wait.
        PathBox()->clear();
        PathBox()->setFocus();
        QTest::keyClick(PathBox(), Qt::Key_Return);
        // Show History is also the default button. A single message shows that one press of Enter
        // is not handled twice, by the box and by the button.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text,
                 QStringLiteral("Please enter the 'Firefox History File'"));
        // Enter can close a dialog; here the window has to stay open.
        QVERIFY(m_dlg->isVisible());
    }

    void dropPutsTheFirstPathInTheBox_data() {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("expected");
        const QString a = QString::fromStdString(m_home.File("a.sqlite"));
        const QString b = QString::fromStdString(m_home.File("b.sqlite"));
        const QString c = QString::fromStdString(m_home.File("c.sqlite"));
        // The files only need to exist. One byte is no database, but a drop just fills the box and
        // does not read them.
        for (const QString& file : {a, b, c})
            WriteBytes(file.toStdString(), "x");
        const QString folder = QString::fromStdString(m_home.Path());
        QTest::newRow("three files") << QStringList{a, b, c} << a;
        QTest::newRow("a folder") << QStringList{folder} << folder;
        // Only the first path counts: it does not exist, so the box keeps its start text although
        // the second file is there.
        QTest::newRow("missing first") << QStringList{folder + "/none", a} << PLACEHOLDER;
    }
    void dropPutsTheFirstPathInTheBox() {
        QFETCH(QStringList, dropped);
        QFETCH(QString, expected);
        // Both events keep a pointer to this object, so it has to outlive them.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : dropped)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        const QPointF where(300, 400);
        // The events go straight to the window, without a real drag, in the order a drag would
        // bring them. The enter event must be accepted in every data row, even when the dropped
        // path does not exist.
        QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &drop);
        QCOMPARE(PathBox()->text(), expected);
        QCOMPARE(List()->GetItemCount(), 0);
    }

    void browseFillsThePathBox() {
        // Sets the answer to the next file dialog: true for a file chosen, and its path. The empty
        // answer further down stands for a cancelled dialog.
        m_dialogs->nextFile = {true, QStringLiteral("/somewhere/places.sqlite"), 0};
        QTest::mouseClick(Button(CQuillonDlg::IDC_BROWSE), Qt::LeftButton);
        QCOMPARE(m_dialogs->lastRequest.save, false);
        QCOMPARE(m_dialogs->lastRequest.initialName, QStringLiteral("places.sqlite"));
#ifdef Q_OS_WIN
        const QString allFiles = QStringLiteral("All Files (*.*)");
#else
        const QString allFiles = QStringLiteral("All Files (*)");
#endif
        QCOMPARE(m_dialogs->lastRequest.filters,
                 (QStringList{"Firefox History Files (*.sqlite)", allFiles}));
        QCOMPARE(m_dialogs->lastRequest.filterIndex, 0);
        QCOMPARE(PathBox()->text(), QDir::toNativeSeparators("/somewhere/places.sqlite"));

        m_dialogs->nextFile = {};
        QTest::mouseClick(Button(CQuillonDlg::IDC_BROWSE), Qt::LeftButton);
        // Two dialogs have been shown by now, so the path stayed because the second was cancelled,
        // not because the click did nothing.
        QCOMPARE(m_dialogs->fileDialogs, 2);
        QCOMPARE(PathBox()->text(), QDir::toNativeSeparators("/somewhere/places.sqlite"));
        // Choosing a file only fills the box; loading it is left to Show History.
        QCOMPARE(List()->GetItemCount(), 0);
    }

    void screenReadersFindTheControls() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_dlg.get());
        QVERIFY(window);
        QStringList names;
        QAccessibleInterface* pathBox = nullptr;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            if (child->state().invisible)
                continue;
            const QString name = child->text(QAccessible::Name);
            names << name;
            // The last child with this name is kept. The label in front of the box carries the
            // same text, so the role is checked below to make sure that the edit was found and not
            // the label.
            if (name == QStringLiteral("Firefox History File:"))
                pathBox = child;
        }
        QVERIFY(pathBox);
        QCOMPARE(pathBox->role(), QAccessible::EditableText);
        // The names come without the & of the captions, so "&Remove" is read as "Remove". The last
        // two are not captions at all: a control that shows no text of its own still needs a name.
        for (const char* name : {"Show History", "Remove", "Remove All", "Help", "About",
                                 "Select the Firefox History file", "Firefox History"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        // Every shown control but the frame and the empty new-version label has a name.
        QCOMPARE(names.count(QString()), 2);
    }

    void systemMenuOffersAbout() {
        // The menu belongs to the caller, and unique_ptr frees it even when a failing check
        // returns early.
        std::unique_ptr<QMenu> menu(m_dlg->CreateSystemMenu());
        const QList<QAction*> actions = menu->actions();
        // A separator is an action too, so one entry makes two actions.
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[1]->text(), QStringLiteral("&About Veltrane..."));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
