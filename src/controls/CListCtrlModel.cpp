#include "CListCtrlModel.h"

#include "QtColor.h"

#include "ListSort.h"

#include <QBrush>
#include <QColor>

#include <cstdlib>

int CListCtrlModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_store.Count();
}

int CListCtrlModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant CListCtrlModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (TextCell(col) < 0)
            return QString::fromStdString(ItemText(row, col));
        // Straight from the stored bytes, without a copy in between.
        const std::string_view text = CellView(row, col);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::DecorationRole:
        return col == 0 && !m_rowIcon.isNull() ? QVariant(m_rowIcon) : QVariant();
    case Qt::BackgroundRole:
        return HasRowColors(row) ? QVariant(QBrush(ToQColor(m_store.BackColor(row)))) : QVariant();
    case Qt::ForegroundRole:
        return HasRowColors(row) ? QVariant(QBrush(ToQColor(m_store.TextColor(row)))) : QVariant();
    default:
        return {};
    }
}

// Both colour cells must hold a colour, as in the list's custom draw.
bool CListCtrlModel::HasRowColors(int row) const {
    return m_backColumn >= 0 && m_store.BackColor(row) != CRowStore::NO_COLOR &&
           m_store.TextColor(row) != CRowStore::NO_COLOR;
}

QVariant CListCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_captions[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

void CListCtrlModel::InsertColumn(int col, const QString& caption) {
    col = std::clamp(col, 0, static_cast<int>(m_captions.size()));
    beginInsertColumns(QModelIndex(), col, col);
    m_captions.insert(col, caption);
    endInsertColumns();
}

void CListCtrlModel::SetColorColumns(int backColumn, int textColumn) {
    m_backColumn = backColumn;
    m_textColumn = textColumn;
}

int CListCtrlModel::TextCell(int col) const {
    if (col == m_backColumn || col == m_textColumn)
        return -1;
    int cell = col;
    if (m_backColumn >= 0 && m_backColumn < col)
        --cell;
    if (m_textColumn >= 0 && m_textColumn < col)
        --cell;
    return cell;
}

void CListCtrlModel::SetKeyColumn(int col, int kind) {
    int slot = KeySlot(col);
    for (int i = 0; slot < 0 && i < CRowStore::MAX_SORT_KEYS; ++i)
        if (m_keyColumns[i].col < 0)
            slot = i;
    if (slot < 0)
        return;
    m_keyColumns[slot] = IsNumericSortKind(kind) ? CKeyColumn{col, kind} : CKeyColumn();
    UpdateKeys(0, m_store.Count() - 1);
}

int CListCtrlModel::KeySlot(int col) const {
    for (int i = 0; i < CRowStore::MAX_SORT_KEYS; ++i)
        if (m_keyColumns[i].col == col && col >= 0)
            return i;
    return -1;
}

void CListCtrlModel::UpdateKeys(int firstRow, int lastRow) {
    for (int slot = 0; slot < CRowStore::MAX_SORT_KEYS; ++slot) {
        const CKeyColumn& key = m_keyColumns[slot];
        if (key.col < 0)
            continue;
        for (int row = firstRow; row <= lastRow; ++row)
            m_store.SetSortKey(row, slot, NumericSortKey(key.kind, CellView(row, key.col)));
    }
}

std::string CListCtrlModel::ColorText(uint32_t color) {
    return color == CRowStore::NO_COLOR ? std::string() : std::to_string(color);
}

std::string CListCtrlModel::ItemText(int row, int col) const {
    if (row < 0 || row >= m_store.Count() || col < 0 || col >= columnCount())
        return {};
    if (col == m_backColumn)
        return ColorText(m_store.BackColor(row));
    if (col == m_textColumn)
        return ColorText(m_store.TextColor(row));
    return std::string(m_store.Cell(row, TextCell(col)));
}

std::string_view CListCtrlModel::CellView(int row, int col) const {
    if (row < 0 || row >= m_store.Count() || col < 0 || col >= columnCount())
        return {};
    const int cell = TextCell(col);
    return cell < 0 ? std::string_view() : m_store.Cell(row, cell);
}

void CListCtrlModel::ApplyOrder(const std::vector<int>& order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newIndexOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newIndexOf[order[i]] = static_cast<int>(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newIndexOf[old.row()], old.column()));
    m_store.Reorder(order);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CListCtrlModel::InsertRow(int row, std::string_view text) {
    row = std::clamp(row, 0, m_store.Count());
    beginInsertRows(QModelIndex(), row, row);
    m_store.Insert(row, text);
    UpdateKeys(row, row);
    endInsertRows();
    return row;
}

void CListCtrlModel::AppendRows(CRowStore&& rows) {
    if (rows.Count() == 0)
        return;
    const int first = m_store.Count();
    beginInsertRows(QModelIndex(), first, first + rows.Count() - 1);
    m_store.Splice(std::move(rows));
    UpdateKeys(first, m_store.Count() - 1);
    endInsertRows();
}

void CListCtrlModel::RemoveRow(int row) {
    if (row < 0 || row >= m_store.Count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_store.Remove(row);
    endRemoveRows();
}

void CListCtrlModel::RemoveAllRows() {
    beginResetModel();
    m_store.Clear();
    endResetModel();
}

void CListCtrlModel::SetItemText(int row, int col, std::string_view text) {
    if (row < 0 || row >= m_store.Count() || col < 0 || col >= columnCount())
        return;
    if (col == m_backColumn || col == m_textColumn) {
        // Read back as atol would; an empty cell holds no colour.
        const uint32_t color = text.empty()
                                   ? CRowStore::NO_COLOR
                                   : static_cast<uint32_t>(std::atol(std::string(text).c_str()));
        if (col == m_backColumn)
            m_store.SetBackColor(row, color);
        else
            m_store.SetTextColor(row, color);
    } else {
        m_store.SetCell(row, TextCell(col), text);
        UpdateKeys(row, row);
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CListCtrlModel::SetRowColors(int row, uint32_t backColor, uint32_t textColor) {
    if (row < 0 || row >= m_store.Count())
        return;
    m_store.SetBackColor(row, backColor);
    m_store.SetTextColor(row, textColor);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
