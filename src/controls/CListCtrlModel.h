#pragma once

#include "CRowStore.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <string>

// The rows and columns behind CEnhancedListCtrl. Text cells live in a
// CRowStore; the two colour columns, once enabled, are kept as numbers and
// shown as the decimal text Windows would hold.
class CListCtrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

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
    void RemoveAllRows();

    std::string ItemText(int row, int col) const;
    // The stored text of a cell, without a copy; empty for a colour column.
    std::string_view CellView(int row, int col) const;
    // Puts the rows in the given order (order[i]: old index of new row i),
    // keeping the selection and current row on the rows they were on.
    void ApplyOrder(const std::vector<int>& order);
    void SetItemText(int row, int col, std::string_view text);
    void SetRowColors(int row, uint32_t backColor, uint32_t textColor);
    const CRowStore& Store() const { return m_store; }
    CRowStore& Store() { return m_store; }

private:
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
};
