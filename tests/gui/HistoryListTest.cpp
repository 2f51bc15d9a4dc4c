/*
 * Drives the history list inside a real main window and checks what the user would see: row order,
 * filtering, header arrows, colours, column widths and tips. Before each test a fresh window is
 * built and three rows are loaded whose ids, 1 to 3, sit in column 4. The tests then click, type
 * or call the list directly and read column 4 back as one string, so an order such as "3 1 2" can
 * be compared at a glance. Since the window is rebuilt each time, sort direction, filter and
 * selection do not leak from one test to the next.
 */
#include "ScriptedDialogs.h"
#include "WindowControls.h"
#include "app/CQuillonDlg.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/SortArrows.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>
#include <vector>

// The list as the main window configures it.
class HistoryListTest : public QObject {
    Q_OBJECT

private:
    // Owns the window; m_list is borrowed from inside it and dangles from cleanup() until the next
    // init() looks it up again.
    std::unique_ptr<CQuillonDlg> m_dlg;
    CEnhancedListCtrl* m_list = nullptr;

    // Rows as the loader adds them: url, title, visits, date, id; white.
    void AddRows(const std::vector<std::vector<std::string>>& rows) {
        // Each inner vector needs at least five cells, because columns 0 to 4 are read without a
        // bounds check. The two colour columns, 5 and 6, are not passed in; SetRowColor fills
        // them.
        for (const auto& cells : rows) {
            const int row = m_list->InsertItem(m_list->GetItemCount(), cells[0]);
            for (int col = 1; col < 5; ++col)
                m_list->SetItemText(row, col, cells[col]);
            m_list->SetRowColor(row, RGB(255, 255, 255));
        }
    }
    // Walks the rows the list currently shows, so rows hidden by a filter are absent and an empty
    // list gives an empty string. Column(4) is thus the visible order of the ids.
    std::string Column(int col) const {
        std::string joined;
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            joined += (row ? " " : "") + m_list->GetItemText(row, col);
        return joined;
    }
    // The header items that carry an arrow bitmap or a sort flag.
    QList<int> ArrowItems() const {
        // Counts either way of drawing an arrow, so the same check serves themed and classic
        // styles. A bitmap flag whose bitmap is null does not count, since nothing would be drawn.
        QList<int> items;
        for (int i = 0; i < m_list->m_HeaderCtrl->count(); ++i) {
            const int format = m_list->m_HeaderCtrl->GetItemFormat(i);
            const bool bitmap =
                (format & HDF_BITMAP) && !m_list->m_HeaderCtrl->GetItemBitmap(i).isNull();
            if (bitmap || (format & (HDF_SORTUP | HDF_SORTDOWN)))
                items.append(i);
        }
        return items;
    }

private slots:
    void init() {
        // The style is application-wide and classicArrowBitmaps switches it, so it has to be set
        // again before each test.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        m_dlg = std::make_unique<CQuillonDlg>(OfflineStart());
        m_dlg->show();
        m_list = FindControl<CEnhancedListCtrl>(*m_dlg, CQuillonDlg::IDC_HISTORY_LIST);
        QVERIFY(m_list);
        // The values tell typed sorting from text sorting. As text "100" < "12" < "9", but as
        // numbers 9 < 12 < 100; likewise 31-12-2015 is the earliest day although its text sorts
        // last.
        AddRows({{"https://b.example/", "banana", "12", "01-01-2016  10:00:00", "1"},
                 {"https://a.example/", "Apple", "9", "31-12-2015  23:00:00", "2"},
                 {"https://c.example/", "cherry", "100", "01-01-2016  08:00:00", "3"}});
    }
    void cleanup() { m_dlg.reset(); }

    // The filter field shows the rows whose address or title holds its text,
    // ignoring case; the count beside it follows.
    void filterShowsMatchingRows() {
        // The literals are split after \xA9, and later after \x89, because the following c or C is
        // a hex digit and would otherwise be read as part of the escape.
        AddRows({{"https://\xC3\xA9"
                  "cole.example/",
                  "Le\xC3\xA7on", "1", "01-01-2016  10:00:00", "4"},
                 {"https://greek.example/", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "1",
                  "01-01-2016  10:00:00", "5"}});
        auto* field = FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_FILTER);
        auto* count = FindControl<QLabel>(*m_dlg, CQuillonDlg::IDC_SITE_COUNT);
        QVERIFY(field && count);
        QCOMPARE(field->placeholderText(), QStringLiteral("Filter addresses and titles"));
        // The wording of the count depends on whether a filter is set, not on whether it hides
        // anything: ".example/" matches each row and still gives "5 of 5 sites", while an empty
        // field gives "5 sites".
        const struct {
            const char* text;
            const char* ids;
            const char* count;
        } cases[] = {
            {"", "1 2 3 4 5", "5 sites"},
            {"B.EXAMPLE", "1", "1 of 5 sites"}, // case in the address
            {"apple", "2", "1 of 5 sites"},     // only in the title
            {"\xC3\x89"
             "COLE",
             "4", "1 of 5 sites"},                             // Unicode case
            {"\xCF\x83\xCE\xBF\xCF\x86", "5", "1 of 5 sites"}, // capital sigma in the title
            {".example/", "1 2 3 4 5", "5 of 5 sites"},
            {"nowhere", "", "0 of 5 sites"},
        };
        for (const auto& c : cases) {
            field->setText(QString::fromUtf8(c.text));
            // Compared straight after setText, without running the event loop, so on an idle list
            // the filter must take effect at once.
            QCOMPARE(Column(4), std::string(c.ids));
            QCOMPARE(count->text(), QString::fromLatin1(c.count));
        }
        // Escape clears it.
        field->setText(QStringLiteral("cherry"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->text(), QString());
        QCOMPARE(Column(4), std::string("1 2 3 4 5"));
    }

    // Rows that arrive later are filtered too; sorting and filtering keep each other.
    void filterFollowsLoadsAndSorts() {
        auto* field = FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_FILTER);
        // The letter e occurs in "example" but nowhere in the fig row added below, so of the two
        // arrivals just id 4 may appear.
        field->setText(QStringLiteral("e"));
        QCOMPARE(Column(4), std::string("1 2 3"));
        // As the loader hands them over.
        CRowStore arriving;
        for (const auto& cells : {std::vector<std::string_view>{"https://d.example/", "date", "5",
                                                                "01-01-2016  09:00:00", "4"},
                                  std::vector<std::string_view>{"https://fig.org/", "fig", "7",
                                                                "01-01-2016  07:00:00", "5"}})
            arriving.Append(cells.data(), static_cast<int>(cells.size()));
        m_list->AppendRows(std::move(arriving));
        QCOMPARE(Column(4), std::string("1 2 3 4"));
        m_list->OnColumnClick(2); // visits, descending
        // Visits are 100, 12, 9 and 5 for ids 3, 1, 2 and 4. The next two filters narrow and widen
        // the list and must leave this order alone.
        QCOMPARE(Column(4), std::string("3 1 2 4"));
        field->setText(QStringLiteral("an"));
        QCOMPARE(Column(4), std::string("1"));
        field->setText(QStringLiteral("ex"));
        QCOMPARE(Column(4), std::string("3 1 2 4"));
        m_list->OnColumnClick(2); // ascending, under the filter
        QCOMPARE(Column(4), std::string("4 2 1 3"));
        field->clear();
        // Id 5, with 7 visits, was hidden during the sort yet comes back between 5 and 9, so
        // hidden rows must end up in sorted place too.
        QCOMPARE(Column(4), std::string("4 5 2 1 3"));
        // A filter asked for while the rows are read elsewhere waits for them.
        m_list->SetLocked(true);
        field->setText(QStringLiteral("fig"));
        QCOMPARE(Column(4), std::string("4 5 2 1 3"));
        m_list->SetLocked(false);
        // Polls while running the event loop, so the postponed filter may be applied some time
        // after the unlock rather than within the call.
        QTRY_COMPARE(Column(4), std::string("5"));
    }

    // Each sortable click inverts one direction shared by all columns.
    void clicksAlternateAcrossColumns() {
        // The direction goes 0, 1, 0 over the first three clicks even though the third is on
        // another column. Columns 4 and 6 leave it untouched, which is why column 1 then gets 1
        // and column 3 gets 0.
        const struct {
            int col;
            int ascending;
            const char* ids; // row ids after the click
            int arrow;
        } steps[] = {
            {2, 0, "3 1 2", 2}, // first click: descending
            {2, 1, "2 1 3", 2}, {0, 0, "3 1 2", 0},
            {4, 0, "3 1 2", 0}, // SORT_NONE: nothing changes
            {6, 0, "3 1 2", 0}, {1, 1, "2 1 3", 1},
            {3, 0, "1 3 2", 3}, // same day keeps load order (stable)
        };
        for (const auto& step : steps) {
            m_list->OnColumnClick(step.col);
            QCOMPARE(int(m_list->SortAscending()), step.ascending);
            QCOMPARE(Column(4), std::string(step.ids));
            QCOMPARE(ArrowItems(), QList<int>{step.arrow});
            // Item data must equal the row index after each step, whichever row was moved there.
            for (int row = 0; row < m_list->GetItemCount(); ++row)
                QCOMPARE(m_list->GetItemData(row), int64_t(row));
        }
        QCOMPARE(m_list->m_HeaderCtrl->sortIndicatorSection(), 3);
        QCOMPARE(m_list->m_HeaderCtrl->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void headerClickSortsAndKeepsSelection() {
        m_dlg->activateWindow();
        // Keyboard focus is granted only in an active window, so the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
        QLineEdit* pathBox = FindControl<QLineEdit>(*m_dlg, CQuillonDlg::IDC_PATH);
        pathBox->setFocus();
        QCOMPARE(QApplication::focusWidget(), pathBox);
        m_list->selectRow(1); // id 2
        const QHeaderView* header = m_list->horizontalHeader();
        // Ten pixels into the section keeps the press off the divider, where it would start a
        // resize instead of a click.
        const QPoint visits(header->sectionViewportPosition(2) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, visits);
        QCOMPARE(Column(4), std::string("3 1 2"));
        // Id 2 has the fewest visits and moves from row 1 to row 2; the selection has to follow
        // the row, not stay at its old index.
        QCOMPARE(m_list->GetSelectedRow(), 2);
        // The click takes the keyboard to the list, however it came.
        QCOMPARE(QApplication::focusWidget(), m_list);
        pathBox->setFocus();
        m_list->OnColumnClick(2);
        QCOMPARE(QApplication::focusWidget(), m_list);
    }

    // A long list sorts off the window's thread; rows that arrive meanwhile
    // follow the sorted ones, and clicks meanwhile change nothing.
    void longListsSortOffTheWindowsThread() {
        // Just above the limit for sorting at once, so the click must take the background path.
        constexpr int ROWS = CEnhancedListCtrl::MAX_ROWS_SORTED_AT_ONCE + 10000;
        m_list->DeleteAllItems();
        CRowStore rows;
        for (int n = 0; n < ROWS; ++n) {
            // Spreads the numbers 0 to ROWS - 1 out of order, each exactly once. This holds while
            // ROWS is not a multiple of the prime 7919, and n * 7919 fits an int up to n = 271181;
            // check both if the limit changes.
            const std::string visits = std::to_string((n * 7919) % ROWS);
            const std::string_view cells[] = {"https://x.example/", "", visits, "", visits};
            rows.Append(cells, 5);
        }
        m_list->AppendRows(std::move(rows));
        // The spies are attached after the load, so they record the sort's signals alone.
        QSignalSpy sorted(m_list, &CEnhancedListCtrl::sorted);
        QSignalSpy busy(m_list, &CEnhancedListCtrl::busyChanged);
        m_list->OnColumnClick(2); // descending
        QVERIFY(m_list->IsSorting());
        // Had this click counted, the direction would have flipped to ascending; the checks at the
        // end of the test show it did not.
        m_list->OnColumnClick(2);
        CRowStore late;
        const std::string_view cells[] = {"https://late.example/", "", "5", "", "late"};
        late.Append(cells, 5);
        m_list->AppendRows(std::move(late));
        QCOMPARE(m_list->GetItemCount(), ROWS); // waits for the sort
        QVERIFY(sorted.wait(20000));
        // One signal for becoming busy and one for becoming idle; a second sort would add more.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(m_list->GetItemCount(), ROWS + 1);
        // With each number present once, descending order puts ROWS - 1 - row in each row: ROWS -
        // 1 at the top, 0 at the bottom.
        for (int row = 0; row < ROWS; ++row)
            QCOMPARE(m_list->GetItemText(row, 2), std::to_string(ROWS - 1 - row));
        // The late row has 5 visits but stays last, since rows that waited are appended without
        // being sorted in.
        QCOMPARE(m_list->GetItemText(ROWS, 4), std::string("late"));
        QCOMPARE(m_list->GetItemData(ROWS), int64_t(ROWS));
        QVERIFY(!m_list->SortAscending());
        QCOMPARE(ArrowItems(), QList<int>{2});
    }

    void itemDataAfterDeletion() {
        // The sort numbers the rows 0, 1, 2. Deleting the first leaves 1 and 2, and
        // RenumberItemData returns the count of rows it leaves numbered from 0.
        m_list->OnColumnClick(0);
        QVERIFY(m_list->DeleteItem(0));
        QCOMPARE(m_list->GetItemData(0), int64_t(1)); // stale until renumbered
        QCOMPARE(m_list->RenumberItemData(), 2);
        QCOMPARE(m_list->GetItemData(0), int64_t(0));
        QCOMPARE(m_list->GetItemData(1), int64_t(1));
    }

    void colourCellsAndPaint() {
        m_list->SetRowColor(1, RGB(255, 0, 0));
        // Colours are stored as decimal text with red in the low byte: pure red is 255, and white
        // is 255 + 255 * 256 + 255 * 65536 = 16777215.
        QCOMPARE(m_list->GetItemText(1, 5), std::string("255"));
        QCOMPARE(m_list->GetItemText(1, 6), std::string("0"));
        QCOMPARE(m_list->GetItemText(0, 5), std::string("16777215"));
        // A selected row would be painted in the highlight colour and hide its own.
        m_list->clearSelection();
        const QImage shot = m_list->viewport()->grab().toImage();
        const QRect red = m_list->visualRect(m_list->model()->index(1, 1));
        const QRect white = m_list->visualRect(m_list->model()->index(0, 1));
        // Samples near the cell's top right corner, clear of the short title. Cell and image
        // coordinates agree at a device pixel ratio of 1.
        QCOMPARE(shot.pixelColor(red.right() - 3, red.top() + 2), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(white.right() - 3, white.top() + 2), QColor(255, 255, 255));
        // Without the colour cells the row takes the list's own colours.
        m_list->SetItemText(1, 5, "");
        QVERIFY(!m_list->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    }

    void protectedColumns() {
        // A return of 0 means refused, 1 accepted. The colour columns must stay at width 0 so
        // their numbers never show.
        QCOMPARE(m_list->SetColumnWidth(5, 40), 0);
        QCOMPARE(m_list->SetColumnWidth(6, 40), 0);
        QCOMPARE(m_list->GetColumnWidth(5), 0);
        QCOMPARE(m_list->GetColumnWidth(6), 0);
        QCOMPARE(m_list->SetColumnWidth(4, 40), 1);
        QCOMPARE(m_list->GetColumnWidth(4), 40);
        // The mouse cannot drag the divider of column 4, now that it shows.
        QHeaderView* header = m_list->horizontalHeader();
        // Column 4 is now 40 wide, so offset 39 is its last pixel, on the divider. If the drag
        // took hold, the width would become about 90.
        const int edge = header->sectionViewportPosition(4) + 39;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 50, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                            QPoint(edge + 50, y));
        QCOMPARE(m_list->GetColumnWidth(4), 40);
        // Fixed stops the mouse but not SetColumnWidth, which is why the call above could still
        // widen column 4.
        for (int col : {4, 5, 6})
            QCOMPARE(header->sectionResizeMode(col), QHeaderView::Fixed);
        QCOMPARE(header->sectionResizeMode(1), QHeaderView::Interactive);
    }

    void headerHeightWhateverTheFont() {
        QCOMPARE(m_list->horizontalHeader()->height(), 28);
        QFont big = m_list->horizontalHeader()->font();
        // Letters of 40 pixels need more than the 28 of the header, so a height derived from the
        // font would grow here.
        big.setPixelSize(40);
        m_list->horizontalHeader()->setFont(big);
        QCOMPARE(m_list->horizontalHeader()->height(), 28);
    }

    void classicArrowBitmaps() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(!IsVisualStyleActive());
        m_list->SetSortArrow(0, 1);
        QCOMPARE(ArrowItems(), QList<int>{0});
        // The arrow has to move: column 3 gains the bitmap and column 0 must give its own up.
        m_list->OnColumnClick(3);
        QCOMPARE(ArrowItems(), QList<int>{3});
        QVERIFY(m_list->m_HeaderCtrl->GetItemBitmap(0).isNull());
        // Qt's own indicator must be off, or a second arrow would be drawn beside the bitmap.
        QVERIFY(!m_list->m_HeaderCtrl->isSortIndicatorShown());
        // Both arrows pixel for pixel, with the palette's 3-D colours:
        // D the shadow, '.' the face, H white; rows 0-3 and 11-13 are face.
        const QPalette palette = m_list->m_HeaderCtrl->palette();
        // The header now holds just the descending arrow, so the ascending one is loaded directly
        // with the same palette.
        const struct {
            int id;
            QImage image;
            const char* rows[7];
        } arrows[] = {
            {IDB_SORT_ASCENDING,
             LoadArrowBitmap(IDB_SORT_ASCENDING, palette).toImage(),
             {"......DH......", ".....DDHH.....", ".....D..H.....", "....DD..HH....",
              "....D....H....", "...DD....HH...", "...HHHHHHHH..."}},
            {IDB_SORT_DESCENDING,
             m_list->m_HeaderCtrl->GetItemBitmap(3).toImage(),
             {"...DDDDDDDD...", "...DD....HH...", "....D....H....", "....DD..HH....",
              ".....D..H.....", ".....DDHH.....", "......DH......"}},
        };
        for (const auto& arrow : arrows) {
            QCOMPARE(arrow.image.size(), QSize(14, 14));
            for (int y = 0; y < 14; ++y) {
                for (int x = 0; x < 14; ++x) {
                    // The seven strings cover y from 4 to 10: y = 4 reads rows[0], y = 10 reads
                    // rows[6]. Outside that band the face colour is expected.
                    const char mark = y >= 4 && y <= 10 ? arrow.rows[y - 4][x] : '.';
                    // These colours are fully opaque and pixel() includes alpha, so a see-through
                    // background would fail the comparison.
                    const QRgb expected = mark == 'D'   ? palette.color(QPalette::Dark).rgb()
                                          : mark == 'H' ? qRgb(255, 255, 255)
                                                        : palette.color(QPalette::Button).rgb();
                    QVERIFY2(arrow.image.pixel(x, y) == expected,
                             qPrintable(QStringLiteral("%1 at %2,%3").arg(arrow.id).arg(x).arg(y)));
                }
            }
        }
    }

    void tipsShowCutTexts() {
        // Wide enough to be cut off in its column, whereas the "9" in row 1, column 2 fits and
        // gives no tip.
        const std::string longTitle(300, 'w');
        m_list->SetItemText(0, 1, longTitle);
        const auto tipAt = [this](int row, int col) {
            const QRect cell = m_list->visualRect(m_list->model()->index(row, col));
            return m_list->ToolTipAt(cell.center());
        };
        QCOMPARE(tipAt(0, 1), QString::fromStdString(longTitle));
        QCOMPARE(tipAt(1, 2), QString());
        // A fixed text takes precedence: the cell that had no tip a moment ago now shows it.
        m_list->m_strToolTip = "fixed";
        QCOMPARE(tipAt(1, 2), QStringLiteral("fixed"));
    }
};

// Supplies main() and runs each test slot between init() and cleanup(). The moc output is included
// below because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(HistoryListTest)
#include "HistoryListTest.moc"
