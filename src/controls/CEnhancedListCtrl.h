#pragma once

#include "CHeaderCtrlEx.h"
#include "CListCtrlModel.h"
#include "platform/ColorRef.h"
#include "report/CellSource.h"
#include "rows/RowSort.h"
#include "platform/CBackgroundTask.h"

#include <QTableView>

#include <string>

// True when the look is themed: every style but Qt's classic "windows" one.
// The arrow is then the header's own sort indicator, otherwise a bitmap.
bool IsVisualStyleActive();

// Report-style list of history rows: rows of text cells with per-row colours
// kept in two hidden columns, columns the user may not resize, a header of
// fixed height, and one icon per row.
class CEnhancedListCtrl : public QTableView, public CCellSource, public CSortSource {
    Q_OBJECT
public:
    static constexpr int MAX_SORT_COLUMNS = 50;
    // Longer lists are sorted off the window's thread.
    static constexpr int MAX_ROWS_SORTED_AT_ONCE = 50000;
    static constexpr int MAX_FIXED_COLUMNS = 10;

    explicit CEnhancedListCtrl(QWidget* parent = nullptr);

    // Columns.
    int InsertColumn(int col, const QString& caption, int width);
    int GetColumnCount() const;
    // Refused (0) for the colour columns; 0 pixels hides a column.
    int SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;
    void EnableColorColumns();
    void SetColumnSortType(int col, int kind);
    void AddFixedColumn(int col);
    void SetSortArrow(int col, int ascending);
    void SetHeaderHeight(int height);
    void SetRowIcon(const QIcon& icon);

    // Rows.
    int GetItemCount() const { return m_model->rowCount(); }
    int InsertItem(int row, const std::string& text);
    void AppendRows(CRowStore&& rows);
    int SetItemText(int row, int col, const std::string& text);
    std::string GetItemText(int row, int col) const { return m_model->ItemText(row, col); }
    int64_t GetItemData(int row) const;
    int DeleteItem(int row);
    // Deletes the rows at these positions, given in ascending order.
    int DeleteItems(const std::vector<int>& ascending);
    // The same by store rows (item data), shown or not.
    int DeleteStoreRows(const std::vector<int>& ascending);
    int DeleteAllItems();
    void SetRowColor(int row, COLORREF backColor);
    int RenumberItemData();
    // Sorts the rows, keeping the order of rows that compare equal; 1 on
    // success. With keys, rows are first ordered by their column's keys.
    int SortItems(const CRowComparator& compare, bool withKeys = false);
    // The column of the last sort, and its direction, which the next click turns.
    int SortColumn() const { return m_nSortColumn; }
    bool SortAscending() const { return m_bSortAscending != 0; }
    // A cell by its store row, as item data names it: what a sort compares.
    std::string_view CellView(int row, int col) const override {
        return m_model->StoreCellView(row, col);
    }
    int GetSelectedRow() const;
    // Every selected row, ascending.
    std::vector<int> GetSelectedRows() const;

    // Filter: only rows whose address or title contain the text are shown;
    // sorting, reports and removals then work on those. filterApplied tells
    // when the shown rows follow a new text.
    void SetFilterColumns(std::vector<int> columns);
    void SetFilter(const QString& text);
    bool IsFiltered() const { return m_model->IsFiltered(); }
    // Rows held, shown or not.
    int GetStoredCount() const { return m_model->Store().Count(); }
    // The columns the header shows, as model columns in the order shown.
    QList<int> ShownColumns() const;

    // What a screen reader hears of the rows: each row named by the texts of
    // nameColumns, and the list described by its count of rows, called one
    // or many.
    void SetAccessibleRows(const QList<int>& nameColumns, const QString& one, const QString& many);
    QString AccessibleRowName(int row) const;
    QString AccessibleSummary() const;

    // CCellSource
    int itemCount() const override { return GetItemCount(); }
    std::string_view itemText(int row, int col) const override {
        return m_model->CellView(row, col);
    }
    void prefetchItem(int row) const override { m_model->PrefetchRow(row); }

    CHeaderCtrlEx* m_HeaderCtrl;
    int m_bColorColumns = 0;
    int m_nBackColorColumn = -1;
    int m_nTextColorColumn = -1;
    int m_nSortType[MAX_SORT_COLUMNS] = {};
    int m_nFixedColumns[MAX_FIXED_COLUMNS] = {};
    int m_nFixedColumnCount = 0;
    std::string m_strToolTip;

    // Rows are being sorted off the window's thread.
    bool IsSorting() const { return m_sortTask.Running(); }
    // While locked (the owner reads the rows elsewhere), header clicks do nothing.
    // A filter waits meanwhile.
    void SetLocked(bool locked);

signals:
    // A sort has ended and the list shows its new order.
    void sorted();
    // A sort off the window's thread begins or ends.
    void busyChanged(bool busy);
    // The shown rows follow the filter's text.
    void filterApplied();
    // The list's menu is asked for, by mouse or keyboard, to show at globalPos.
    void menuRequested(const QPoint& globalPos);

public slots:
    // A click on a column's header.
    void OnColumnClick(int col);

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

public:
    // The tip for a point of the rows' area; empty for none.
    QString ToolTipAt(const QPoint& pos) const;

private:
    QPoint KeyboardMenuPos() const;
    void FinishSort();
    // The order a sort gives, as old row indexes.
    void SortOrder(const CRowComparator& compare, bool withKeys, std::vector<int>& order);
    void SortByNumbers(const CRowComparator& compare, int slot, std::vector<int>& order);
    void SortByTexts(const CRowComparator& compare, bool withKeys, std::vector<int>& order);

    struct CTextEntry {
        CSortKey key;
        std::string_view text;
        int row;
    };

    CListCtrlModel* m_model;
    // The sort's column and direction; one direction for all columns.
    int m_nSortColumn = 0;
    int m_bSortAscending = 1;
    // Kept between sorts, so that a sort allocates nothing once the list has grown.
    std::vector<CKeyedRow> m_numberEntries;
    std::vector<CKeyedRow> m_numberScratch;
    std::vector<CTextEntry> m_textEntries;
    CListCtrlModel::CNewOrder m_spareOrder; // the lists of the last sort, filled again by the next
    CBackgroundTask m_sortTask;
    CRowStore m_deferredRows;
    bool m_locked = false;
    QList<int> m_rowNameColumns;
    QString m_rowsOne;
    QString m_rowsMany;
};
