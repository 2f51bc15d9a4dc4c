#pragma once

#include "rows/CRowStore.h"
#include "rows/TextFilter.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <string>
#include <thread>
#include <vector>

// The rows and columns behind CEnhancedListCtrl. Text cells live in a
// CRowStore; the two colour columns, once enabled, are kept as numbers and
// shown as the decimal text Windows would hold.
// A filter shows only the stored rows whose filter columns contain its text,
// in the store's order; rows are then numbered as shown, and the store's own
// indexes (item data, sort) are "store rows".
class CListCtrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CListCtrlModel(QObject* parent = nullptr);
    ~CListCtrlModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void InsertColumn(int col, const QString& caption);
    // Columns whose cells hold a COLORREF; -1 for none.
    void SetColorColumns(int backColumn, int textColumn);
    void SetRowIcon(const QIcon& icon) { m_rowIcon = icon; }
    // Keeps a sort key of the column's cells beside every row, for a kind
    // that orders by numbers; up to CRowStore::MAX_SORT_KEYS columns.
    void SetKeyColumn(int col, int kind);
    // The store's key slot of a column; -1 when it has none.
    int KeySlot(int col) const;

    int InsertRow(int row, std::string_view text);
    void AppendRows(CRowStore&& rows);
    void RemoveRow(int row);
    // Removes the shown rows at these positions, given in ascending order.
    void RemoveRows(const std::vector<int>& ascending);
    // The same by store rows, shown or not.
    void RemoveStoreRows(const std::vector<int>& ascending);
    void RemoveAllRows();

    // The columns a filter looks in.
    void SetFilterColumns(std::vector<int> columns) { m_filterColumns = std::move(columns); }
    // Shows the rows that contain text (all for an empty one). A long list is
    // filtered a slice at a time between events; filterApplied tells the end.
    void SetFilter(const QString& text);
    bool IsFiltered() const { return m_filtered; }
    // While held (rows are read on another thread), a filter waits.
    void Hold(bool held);
    bool IsFiltering() const { return m_run.active; }
    int StoreRow(int row) const { return m_filtered ? m_shown[static_cast<size_t>(row)] : row; }
    std::string_view StoreCellView(int storeRow, int col) const;
    // A hint that the shown row's cells are read soon.
    void PrefetchRow(int row) const {
        if (row >= 0 && row < rowCount())
            m_store.Prefetch(StoreRow(row));
    }

    std::string ItemText(int row, int col) const;
    // The stored text of a cell, without a copy; empty for a colour column.
    std::string_view CellView(int row, int col) const;
    // A new order of the rows (order[i]: old index of new row i), made
    // without changing them, so on another thread while this one only reads.
    struct CNewOrder {
        std::vector<int> order;
        std::vector<int> newIndexOf; // each old row's new index
        CRowStore::CReordered rows;
    };
    // The lists of spare, an order already applied, are filled again rather
    // than made anew.
    CNewOrder PrepareOrder(std::vector<int> order, CNewOrder spare) const;
    // Puts the rows in that order, keeping the selection and current row on
    // the rows they were on; next is left as a spare for PrepareOrder.
    void ApplyOrder(CNewOrder& next);
    void SetItemText(int row, int col, std::string_view text);
    void SetRowColors(int row, uint32_t backColor, uint32_t textColor);
    const CRowStore& Store() const { return m_store; }
    CRowStore& Store() { return m_store; }

signals:
    void filterApplied();

private:
    // A filter under way: the rows it matched so far, and the next to look at.
    struct CFilterRun {
        bool active = false;
        CTextFilter filter;
        std::vector<int> matched;
        int next = 0;
    };
    bool RowMatches(const CTextFilter& filter, int storeRow) const;
    void FilterSlice();
    void StartFilterRun(const CTextFilter& filter);
    // Drops removed store rows (ascending) from rows, and moves later ones up.
    static void DropStoreRows(std::vector<int>& rows, const std::vector<int>& removed);

    // The store's cell index of a text column; -1 for a colour column.
    int TextCell(int col) const;
    bool HasRowColors(int row) const;
    static std::string ColorText(uint32_t color);
    void UpdateKeys(int firstRow, int lastRow);

    struct CKeyColumn {
        int col = -1;
        int kind = 0;
    };

    CRowStore m_store;
    QStringList m_captions;
    int m_backColumn = -1;
    int m_textColumn = -1;
    QIcon m_rowIcon;
    CKeyColumn m_keyColumns[CRowStore::MAX_SORT_KEYS];

    std::vector<int> m_filterColumns;
    bool m_filtered = false; // m_shown holds the rows shown
    bool m_held = false;
    CTextFilter m_filter;     // the filter m_shown follows
    std::vector<int> m_shown; // store rows, ascending
    CFilterRun m_run;
    // Frees the rows of a cleared list.
    std::thread m_disposal;
    QTimer m_runTimer;
};
