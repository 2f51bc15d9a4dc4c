/*
 * Runs CEnhancedListCtrl on generated rows while a QAbstractItemModelTester watches its model, so
 * an inconsistent change fails the test even where the row counts are right. A fresh list and
 * tester are built before each test and taken down after it. The rows are numbered and their
 * addresses tell odd from even, which lets the tests work out how many must remain after a filter
 * or a removal. Sorts and filters may end later than the call that starts them, so the tests wait
 * for the list's signals before counting.
 */
#include "controls/CEnhancedListCtrl.h"
#include "rows/RowColumns.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// The list's model under Qt's model tester: every change the list makes
// (rows appended, inserted, changed and removed, a filter, a sort, a clear)
// must keep the model consistent and announce itself as Qt's views expect.
class ListModelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CEnhancedListCtrl> m_list;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // Rows as the loader sends them: address, title, visits, date, id.
    static CRowStore Rows(int first, int count) {
        // Each row follows from its number n: 20 gives an even address, the title "Title 20", 140
        // % 11 = 8 visits, day 12 and month 3. A multiple of 3 gets an empty title.
        CRowStore rows;
        for (int n = first; n < first + count; ++n) {
            const std::string url =
                "https://" + std::string(n % 2 ? "odd" : "even") + std::to_string(n) + ".example/";
            const std::string title = n % 3 ? "Title " + std::to_string(n) : "";
            const std::string visits = std::to_string((n * 7) % 11);
            const std::string date =
                std::to_string(10 + n % 18) + "-0" + std::to_string(1 + n % 9) + "-2016  10:00:00";
            const std::string id = std::to_string(n);
            std::string_view cells[HISTORY_TEXT_CELLS];
            cells[COL_URL] = url;
            cells[COL_TITLE] = title;
            cells[COL_VISITS] = visits;
            cells[COL_VISITED_DATE] = date;
            cells[COL_ROW_ID] = id;
            rows.Append(cells, HISTORY_TEXT_CELLS, 0xFFFFFF, 0);
        }
        return rows;
    }
    void Filter(const QString& text) {
        // The spy is set up before SetFilter, as the filter may be applied before that call
        // returns; waiting is needed only when it was not.
        QSignalSpy applied(m_list.get(), &CEnhancedListCtrl::filterApplied);
        m_list->SetFilter(text);
        QVERIFY(!applied.isEmpty() || applied.wait(10000));
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            ids.push_back(m_list->GetItemText(row, COL_ROW_ID));
        return ids;
    }

private slots:
    void init() {
        m_list = std::make_unique<CEnhancedListCtrl>();
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const CHistoryColumnInfo& column : HISTORY_COLUMNS) {
            // Stops at the first column past the text cells, which relies on HISTORY_COLUMNS being
            // ordered by index.
            if (column.index >= HISTORY_TEXT_CELLS)
                break;
            m_list->InsertColumn(column.index, QString::fromLatin1(column.caption),
                                 column.shown ? 100 : 0);
        }
        m_list->EnableColorColumns();
        // This loop also covers the columns the one above left out, so EnableColorColumns has to
        // come first.
        for (const CHistoryColumnInfo& column : HISTORY_COLUMNS)
            m_list->SetColumnSortType(column.index, column.sortKind);
        m_list->SetFilterColumns(HistoryColumnsWhere(&CHistoryColumnInfo::filtered));
        m_list->show();
    }
    void cleanup() {
        // The tester refers to the list's model, so it must go before the list does.
        m_tester.reset();
        m_list.reset();
    }

    void appendsAndRemovals() {
        m_list->AppendRows(Rows(0, 40));
        m_list->AppendRows(Rows(40, 1));
        QCOMPARE(m_list->GetItemCount(), 41);
        m_list->selectRow(5);
        QVERIFY(m_list->InsertItem(3, "https://inserted.example/") == 3);
        QVERIFY(m_list->SetItemText(3, COL_ROW_ID, "inserted"));
        QVERIFY(m_list->SetItemText(3, COL_BACK_COLOR, "255"));
        m_list->SetRowColor(4, 0x00FF00);
        QVERIFY(m_list->DeleteItem(0));
        // Row numbers count after the removal above. 0 and 39 stand alone, 2 and 3 are neighbours,
        // so single rows and a run are both removed.
        QVERIFY(m_list->DeleteItems({0, 2, 3, 39}));
        QVERIFY(m_list->DeleteStoreRows({1, 10, 11}));
        // 41 appended rows and the inserted one make 42; the three removals leave 34.
        QCOMPARE(m_list->GetItemCount(), 42 - 1 - 4 - 3);
        QVERIFY(m_list->DeleteAllItems());
        QCOMPARE(m_list->GetItemCount(), 0);
        m_list->AppendRows(Rows(100, 3));
        QCOMPARE(m_list->GetItemCount(), 3);
    }

    void filterAndSort() {
        m_list->AppendRows(Rows(0, 30));
        m_list->selectRow(7);
        // Of the numbers 0 to 29, 15 are odd; the capitals show that the filter ignores case.
        Filter(QStringLiteral("ODD"));
        QCOMPARE(m_list->GetItemCount(), 15);
        // Under the filter: rows that arrive, a sort both ways, removals.
        m_list->AppendRows(Rows(30, 10));
        QCOMPARE(m_list->GetItemCount(), 20);
        m_list->OnColumnClick(COL_VISITS);
        m_list->OnColumnClick(COL_VISITED_DATE);
        m_list->OnColumnClick(COL_TITLE);
        QVERIFY(m_list->DeleteItems({0, 1}));
        QVERIFY(m_list->DeleteItem(m_list->GetItemCount() - 1));
        QCOMPARE(m_list->GetItemCount(), 17);
        for (const std::string& id : Ids())
            QVERIFY(std::stoi(id) % 2 == 1);
        m_list->SortItems(CRowComparator(COL_URL, SORT_TEXT, true), true);
        Filter(QStringLiteral("EVEN1"));
        QCOMPARE(m_list->GetItemCount(), 5); // 10, 12, 14, 16, 18
        Filter(QString());
        // The three rows removed under the filter were odd, so 17 odd and all 20 even rows are
        // left.
        QCOMPARE(m_list->GetItemCount(), 40 - 3);
        m_list->SortItems(CRowComparator(COL_VISITS, SORT_NUMBER, false), true);
        m_list->DeleteAllItems();
        Filter(QStringLiteral("odd"));
        QCOMPARE(m_list->GetItemCount(), 0);
    }

    // A long list is sorted off the window's thread and filtered a slice at a time.
    void longListSortAndFilter() {
        constexpr int ROWS = CEnhancedListCtrl::MAX_ROWS_SORTED_AT_ONCE + 5000;
        m_list->AppendRows(Rows(0, ROWS));
        m_list->selectRow(ROWS - 1);
        QSignalSpy sorted(m_list.get(), &CEnhancedListCtrl::sorted);
        m_list->OnColumnClick(COL_URL);
        QVERIFY(m_list->IsSorting());
        // Rows that arrive while the sort runs must not be lost: the count after it includes them.
        m_list->AppendRows(Rows(ROWS, 3));
        QVERIFY(sorted.wait(30000));
        QCOMPARE(m_list->GetItemCount(), ROWS + 3);
        Filter(QStringLiteral("even"));
        // Numbers start at 0, so the even ones are half the rows, rounded up: 7 rows hold 0, 2, 4
        // and 6, and (7 + 1) / 2 is 4.
        QCOMPARE(m_list->GetItemCount(), (ROWS + 3 + 1) / 2);
        m_list->DeleteAllItems();
        QCOMPARE(m_list->GetItemCount(), 0);
    }
};

QTEST_MAIN(ListModelTest)
#include "ListModelTest.moc"
