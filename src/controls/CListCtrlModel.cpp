/*
 * Serves a table view from a row store, with an optional filter that maps shown rows to store rows
 * through m_shown. Row numbers from the view pass through StoreRow before the store is read or
 * changed. Edits keep the store, m_shown and a filter run under way in step. A sort takes two
 * steps: PrepareOrder builds the new order without touching the model, and ApplyOrder swaps it in.
 * A filter runs in slices from a timer and replaces m_shown only after it has looked at every row.
 */
#include "CListCtrlModel.h"

#include "QtColor.h"

#include "rows/RowSort.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <future>

namespace {

// How long one slice of a filter may hold the window's thread.
constexpr qint64 FILTER_SLICE_MS = 20;
// Rows looked at between two looks at the clock.
constexpr int FILTER_ROWS_PER_CHECK = 2048;
// From this many rows on, a new order's two parts are made on two threads.
constexpr size_t ROWS_PREPARED_IN_PARALLEL = 65536;

} // namespace

CListCtrlModel::CListCtrlModel(QObject* parent) : QAbstractTableModel(parent) {
    // An interval of 0 fires once the waiting events are handled, so input gets its turn between
    // two slices.
    m_runTimer.setInterval(0);
    connect(&m_runTimer, &QTimer::timeout, this, &CListCtrlModel::FilterSlice);
}

CListCtrlModel::~CListCtrlModel() {
    // Destroying a std::thread that is still joinable ends the program, so the wait comes first.
    if (m_disposal.joinable())
        m_disposal.join();
}

int CListCtrlModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_filtered ? static_cast<int>(m_shown.size()) : m_store.Count();
}

int CListCtrlModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant CListCtrlModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // StoreRow indexes m_shown without a range check, so the index must belong to a row shown now.
    const int row = StoreRow(index.row());
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        // A colour column has no text cell; ItemText makes its decimal text. It takes the shown
        // row, not the store row.
        if (TextCell(col) < 0)
            return QString::fromStdString(ItemText(index.row(), col));
        // Straight from the stored bytes, without a copy in between.
        const std::string_view text = StoreCellView(row, col);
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

// The store keeps no text cell for the colour columns, so later columns move down. With colours in
// columns 2 and 4, column 1 is cell 1, column 3 is cell 2 and column 5 is cell 3.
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

// A column keeps the slot it has, or else takes the first free one; with none free, the call
// changes nothing. A kind that is not numeric frees the slot again. The rows already stored get
// their keys at once.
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
    // Free slots hold column -1, so without the check on col a search for -1 would find one.
    for (int i = 0; i < CRowStore::MAX_SORT_KEYS; ++i)
        if (m_keyColumns[i].col == col && col >= 0)
            return i;
    return -1;
}

// Both ends are included; a lastRow below firstRow, as for an empty store, does nothing.
void CListCtrlModel::UpdateKeys(int firstRow, int lastRow) {
    for (int slot = 0; slot < CRowStore::MAX_SORT_KEYS; ++slot) {
        const CKeyColumn& key = m_keyColumns[slot];
        if (key.col < 0)
            continue;
        for (int row = firstRow; row <= lastRow; ++row)
            m_store.SetSortKey(row, slot, NumericSortKey(key.kind, StoreCellView(row, key.col)));
    }
}

std::string CListCtrlModel::ColorText(uint32_t color) {
    return color == CRowStore::NO_COLOR ? std::string() : std::to_string(color);
}

std::string CListCtrlModel::ItemText(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    row = StoreRow(row);
    if (col == m_backColumn)
        return ColorText(m_store.BackColor(row));
    if (col == m_textColumn)
        return ColorText(m_store.TextColor(row));
    return std::string(m_store.Cell(row, TextCell(col)));
}

std::string_view CListCtrlModel::CellView(int row, int col) const {
    if (row < 0 || row >= rowCount())
        return {};
    return StoreCellView(StoreRow(row), col);
}

// The view borrows the store's bytes, so it must be used before the rows change.
std::string_view CListCtrlModel::StoreCellView(int storeRow, int col) const {
    if (storeRow < 0 || storeRow >= m_store.Count() || col < 0 || col >= columnCount())
        return {};
    const int cell = TextCell(col);
    return cell < 0 ? std::string_view() : m_store.Cell(storeRow, cell);
}

// The order must name each store row exactly once, since its values index newIndexOf. For {2, 0,
// 1}, old row 2 becomes row 0, so newIndexOf is {1, 2, 0}.
CListCtrlModel::CNewOrder CListCtrlModel::PrepareOrder(std::vector<int> order,
                                                       CNewOrder spare) const {
    CNewOrder next;
    next.order = std::move(order);
    // Each old row's new index, worked out beside the rows' new order: both
    // only read the order, and each takes milliseconds for a long list.
    const auto policy =
        next.order.size() >= ROWS_PREPARED_IN_PARALLEL ? std::launch::async : std::launch::deferred;
    // A deferred task runs on this thread inside get(). Either way the task refers to next.order,
    // which must stay untouched until then.
    auto inverse = std::async(
        policy, [&order = next.order, newIndexOf = std::move(spare.newIndexOf)]() mutable {
            newIndexOf.resize(order.size());
            for (size_t i = 0; i < order.size(); ++i)
                newIndexOf[static_cast<size_t>(order[i])] = static_cast<int>(i);
            return std::move(newIndexOf);
        });
    next.rows = m_store.Reordered(next.order, std::move(spare.rows));
    next.newIndexOf = inverse.get();
    return next;
}

void CListCtrlModel::ApplyOrder(CNewOrder& next) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int>& order = next.order;
    const std::vector<int>& newIndexOf = next.newIndexOf;
    // Shown rows keep their filter: they are the same store rows, reordered.
    std::vector<int> shown = m_shown;
    // The mapped rows are sorted again because m_shown must ascend. With newIndexOf {1, 2, 0},
    // shown rows {0, 2} become {1, 0} and then {0, 1}; the row shown first is now second.
    for (int& row : shown)
        row = newIndexOf[row];
    std::sort(shown.begin(), shown.end());
    std::vector<int> shownIndexOf;
    if (m_filtered) {
        shownIndexOf.assign(order.size(), -1);
        for (size_t i = 0; i < shown.size(); ++i)
            shownIndexOf[shown[i]] = static_cast<int>(i);
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // This has to run before Adopt and the swap: StoreRow must still answer for the old m_shown,
    // which the old indexes count in.
    for (const QModelIndex& old : before) {
        const int moved = newIndexOf[StoreRow(old.row())];
        after.append(index(m_filtered ? shownIndexOf[moved] : moved, old.column()));
    }
    m_store.Adopt(next.rows);
    m_shown.swap(shown);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // A filter under way starts again on the new order.
    if (m_run.active)
        StartFilterRun(m_run.filter);
}

int CListCtrlModel::InsertRow(int row, std::string_view text) {
    row = std::clamp(row, 0, rowCount());
    // The new row goes before the store row shown at this position, or at the store's end when it
    // is put last.
    const int storeRow = row < rowCount() ? StoreRow(row) : m_store.Count();
    beginInsertRows(QModelIndex(), row, row);
    m_store.Insert(storeRow, text);
    UpdateKeys(storeRow, storeRow);
    // A row put in by hand is shown, filter or not.
    if (m_filtered) {
        // With m_shown {1, 4, 6} and a row put in at position 1, storeRow is 4: the later entries
        // move to 5 and 7, and the list becomes {1, 4, 5, 7}.
        for (int& shown : m_shown)
            shown += shown >= storeRow ? 1 : 0;
        m_shown.insert(m_shown.begin() + row, storeRow);
    }
    endInsertRows();
    // The run's matches and position are store indexes that the new row may have shifted, so it
    // starts over.
    if (m_run.active)
        StartFilterRun(m_run.filter);
    return row;
}

void CListCtrlModel::AppendRows(CRowStore&& rows) {
    if (rows.Count() == 0)
        return;
    const int first = m_store.Count();
    if (!m_filtered) {
        beginInsertRows(QModelIndex(), first, first + rows.Count() - 1);
        m_store.Splice(std::move(rows));
        UpdateKeys(first, m_store.Count() - 1);
        endInsertRows();
        return;
    }
    // Under a filter only the new rows it matches are shown; a filter under
    // way reaches them itself.
    m_store.Splice(std::move(rows));
    UpdateKeys(first, m_store.Count() - 1);
    // The test uses m_filter, not the run's filter, because the list follows the last finished
    // filter until the run ends. The new rows lie after all others, so adding the matches at the
    // end keeps m_shown ascending.
    std::vector<int> matched;
    for (int row = first; row < m_store.Count(); ++row)
        if (RowMatches(m_filter, row))
            matched.push_back(row);
    if (matched.empty())
        return;
    const int shown = static_cast<int>(m_shown.size());
    beginInsertRows(QModelIndex(), shown, shown + static_cast<int>(matched.size()) - 1);
    m_shown.insert(m_shown.end(), matched.begin(), matched.end());
    endInsertRows();
}

void CListCtrlModel::RemoveRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const int storeRow = StoreRow(row);
    beginRemoveRows(QModelIndex(), row, row);
    m_store.Remove(storeRow);
    if (m_filtered)
        DropStoreRows(m_shown, {storeRow});
    if (m_run.active) {
        DropStoreRows(m_run.matched, {storeRow});
        // If row 3 goes while next is 10, the row to look at is now 9; without this step it would
        // be skipped. When the removed row is next itself, its successor moves into place and next
        // stays.
        m_run.next -= storeRow < m_run.next ? 1 : 0;
    }
    endRemoveRows();
}

// Positions out of range, repeated or out of order are dropped: {2, 2, 1, 5} removes rows 2 and 5.
void CListCtrlModel::RemoveRows(const std::vector<int>& ascending) {
    std::vector<int> storeRows;
    storeRows.reserve(ascending.size());
    for (const int row : ascending)
        if (row >= 0 && row < rowCount() && (storeRows.empty() || StoreRow(row) > storeRows.back()))
            storeRows.push_back(StoreRow(row));
    RemoveStoreRows(storeRows);
}

void CListCtrlModel::RemoveStoreRows(const std::vector<int>& ascending) {
    std::vector<int> storeRows;
    for (const int row : ascending)
        if (row >= 0 && row < m_store.Count() && (storeRows.empty() || row > storeRows.back()))
            storeRows.push_back(row);
    if (storeRows.empty())
        return;
    // One reset covers rows scattered over the list, at the price that views lose their selection
    // and current row.
    beginResetModel();
    m_store.RemoveRows(storeRows);
    if (m_filtered)
        DropStoreRows(m_shown, storeRows);
    if (m_run.active) {
        DropStoreRows(m_run.matched, storeRows);
        // Only removed rows below next count: with next at 10 and rows 3, 7 and 12 removed, it
        // becomes 8.
        m_run.next -= static_cast<int>(
            std::lower_bound(storeRows.begin(), storeRows.end(), m_run.next) - storeRows.begin());
    }
    endResetModel();
}

// Both lists must ascend, so that one pass is enough. From {1, 4, 6, 9} with 4 and 7 removed, 4 is
// dropped, 6 becomes 5 and 9 becomes 7. Writing in place works because kept never passes the row
// being read.
void CListCtrlModel::DropStoreRows(std::vector<int>& rows, const std::vector<int>& removed) {
    size_t kept = 0;
    size_t before = 0; // removed rows below the current one
    for (const int row : rows) {
        while (before < removed.size() && removed[before] < row)
            ++before;
        if (before < removed.size() && removed[before] == row)
            continue;
        rows[kept++] = row - static_cast<int>(before);
    }
    rows.resize(kept);
}

void CListCtrlModel::RemoveAllRows() {
    beginResetModel();
    // Giving a million rows' memory back takes tens of milliseconds: another
    // thread does it.
    if (m_disposal.joinable())
        m_disposal.join();
    // Assigning to a thread that is still joinable would end the program, hence the join above.
    // The filter itself stays, so rows appended later are still tested against it.
    m_disposal = std::thread([old = std::move(m_store)]() mutable { old.Clear(); });
    m_store = CRowStore();
    m_shown.clear();
    if (m_run.active) {
        m_run.matched.clear();
        m_run.next = 0;
    }
    endResetModel();
}

// With no filter columns set, no row matches.
bool CListCtrlModel::RowMatches(const CTextFilter& filter, int storeRow) const {
    return std::any_of(m_filterColumns.begin(), m_filterColumns.end(),
                       [&](int col) { return filter.Matches(StoreCellView(storeRow, col)); });
}

void CListCtrlModel::SetFilter(const QString& text) {
    const CTextFilter filter(text);
    // No filter: every row, at once, unless the rows are held.
    if (filter.IsEmpty() && !m_held) {
        // Drops a run under way, which would otherwise replace the full list later. While held,
        // even an empty filter becomes a run and waits.
        m_run = CFilterRun();
        m_runTimer.stop();
        beginResetModel();
        m_filtered = false;
        m_filter = filter;
        m_shown.clear();
        endResetModel();
        emit filterApplied();
        return;
    }
    StartFilterRun(filter);
    // A short list is done in the first slice, without waiting for events.
    FilterSlice();
}

// A paused run keeps its matches and position, and goes on from there when released.
void CListCtrlModel::Hold(bool held) {
    m_held = held;
    if (held)
        m_runTimer.stop();
    else if (m_run.active)
        m_runTimer.start();
}

// Until the run ends, the list goes on showing the former result.
void CListCtrlModel::StartFilterRun(const CTextFilter& filter) {
    m_run.active = true;
    m_run.filter = filter;
    m_run.matched.clear();
    m_run.next = 0;
    if (!m_held)
        m_runTimer.start();
}

void CListCtrlModel::FilterSlice() {
    if (!m_run.active || m_held)
        return;
    // Rows until the slice's time is up; rows appended meanwhile are reached too.
    QElapsedTimer clock;
    clock.start();
    while (m_run.next < m_store.Count()) {
        // The clock is read only after a whole block, so a slice may overrun its time a little but
        // gets at least one block done.
        const int end = std::min(m_store.Count(), m_run.next + FILTER_ROWS_PER_CHECK);
        for (int row = m_run.next; row < end; ++row)
            if (RowMatches(m_run.filter, row))
                m_run.matched.push_back(row);
        // Stored before the time check, so that the next slice goes on after this block.
        m_run.next = end;
        if (clock.elapsed() >= FILTER_SLICE_MS)
            return;
    }
    // Every row looked at: the list shows what matched.
    m_runTimer.stop();
    beginResetModel();
    m_filtered = true;
    m_filter = m_run.filter;
    m_shown.swap(m_run.matched);
    m_run = CFilterRun();
    endResetModel();
    // Sent after the reset, so that a receiver already sees the new rows.
    emit filterApplied();
}

// The filter is not asked again: a shown row stays shown whatever its new text.
void CListCtrlModel::SetItemText(int row, int col, std::string_view text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    const int shownRow = row;
    row = StoreRow(row);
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
    // Qt's indexes count shown rows, hence shownRow. The whole row is reported because a colour
    // cell changes how each of its cells is drawn.
    emit dataChanged(index(shownRow, 0), index(shownRow, columnCount() - 1));
}

void CListCtrlModel::SetRowColors(int row, uint32_t backColor, uint32_t textColor) {
    if (row < 0 || row >= rowCount())
        return;
    // The colours are stored even without colour columns, but data() gives them out only once
    // m_backColumn is set.
    m_store.SetBackColor(StoreRow(row), backColor);
    m_store.SetTextColor(StoreRow(row), textColor);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
