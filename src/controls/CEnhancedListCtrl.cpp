#include "CEnhancedListCtrl.h"

#include "ListAccessibility.h"
#include "SortArrows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>

#include <numeric>

namespace {

constexpr int ROW_HEIGHT = 26; // a 24-pixel icon with a pixel above and below

} // namespace

CEnhancedListCtrl::CEnhancedListCtrl(QWidget* parent)
    : QTableView(parent), m_HeaderCtrl(new CHeaderCtrlEx(this)), m_model(new CListCtrlModel(this)),
      m_sortTask(this) {
    setHorizontalHeader(m_HeaderCtrl);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab enters the list once and leaves it; arrows move within it.
    setTabKeyNavigation(false);
    setIconSize(QSize(24, 24));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    m_HeaderCtrl->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_HeaderCtrl->setHighlightSections(false);
    m_HeaderCtrl->setStretchLastSection(false);
    m_HeaderCtrl->setSectionsClickable(true);
    connect(m_HeaderCtrl, &QHeaderView::sectionClicked, this, &CEnhancedListCtrl::OnColumnClick);
    connect(m_model, &CListCtrlModel::filterApplied, this, &CEnhancedListCtrl::filterApplied);
    InstallListAccessibility();
}

bool IsVisualStyleActive() {
    const QStyle* style = QApplication::style();
    return style && style->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0;
}

int CEnhancedListCtrl::InsertColumn(int col, const QString& caption, int width) {
    col = std::clamp(col, 0, GetColumnCount());
    m_model->InsertColumn(col, caption);
    horizontalHeader()->setMinimumSectionSize(0);
    if (width > 0)
        horizontalHeader()->resizeSection(col, width);
    else
        horizontalHeader()->hideSection(col);
    return col;
}

int CEnhancedListCtrl::GetColumnCount() const {
    return m_model->columnCount();
}

int CEnhancedListCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= GetColumnCount())
        return 0;
    // The colour columns stay hidden, whoever asks.
    if (m_bColorColumns && (col == m_nBackColorColumn || col == m_nTextColorColumn))
        return 0;
    if (width <= 0) {
        horizontalHeader()->hideSection(col);
    } else {
        horizontalHeader()->showSection(col);
        horizontalHeader()->resizeSection(col, width);
    }
    return 1;
}

int CEnhancedListCtrl::GetColumnWidth(int col) const {
    if (col < 0 || col >= GetColumnCount() || horizontalHeader()->isSectionHidden(col))
        return 0;
    return horizontalHeader()->sectionSize(col);
}

void CEnhancedListCtrl::EnableColorColumns() {
    if (m_bColorColumns)
        return;
    m_bColorColumns = 1;
    const int n = GetColumnCount();
    InsertColumn(n, QStringLiteral("Back Color Code"), 0);
    InsertColumn(n + 1, QStringLiteral("Text Color Code"), 0);
    m_nBackColorColumn = n;
    m_nTextColorColumn = n + 1;
    m_model->SetColorColumns(n, n + 1);
    horizontalHeader()->setSectionResizeMode(n, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(n + 1, QHeaderView::Fixed);
}

void CEnhancedListCtrl::SetColumnSortType(int col, int kind) {
    if (col < 0 || col >= MAX_SORT_COLUMNS)
        return;
    m_nSortType[col] = kind;
    // Numbers and dates are read once, as rows arrive, not at every sort.
    if (IsNumericSortKind(kind) || m_model->KeySlot(col) >= 0)
        m_model->SetKeyColumn(col, kind);
}

void CEnhancedListCtrl::AddFixedColumn(int col) {
    if (m_nFixedColumnCount >= MAX_FIXED_COLUMNS)
        return;
    m_nFixedColumns[m_nFixedColumnCount++] = col;
    if (col >= 0 && col < GetColumnCount())
        horizontalHeader()->setSectionResizeMode(col, QHeaderView::Fixed);
}

void CEnhancedListCtrl::SetSortArrow(int col, int ascending) {
    CHeaderCtrlEx& header = *m_HeaderCtrl;
    const int bitmapFlags = HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
    const bool themed = IsVisualStyleActive();
    for (int i = 0; i < header.count(); ++i) {
        int format = header.GetItemFormat(i);
        // Both ways clear both marks, so that a change of look leaves one arrow.
        if ((format & bitmapFlags) == bitmapFlags)
            header.SetItemBitmap(i, QPixmap());
        format &= ~(bitmapFlags | HDF_SORTUP | HDF_SORTDOWN);
        if (i == col && themed) {
            format |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
        } else if (i == col) {
            format |= bitmapFlags;
            header.SetItemBitmap(
                i, LoadArrowBitmap(ascending ? IDB_SORT_ASCENDING : IDB_SORT_DESCENDING,
                                   header.palette()));
        }
        header.SetItemFormat(i, format);
    }
}

void CEnhancedListCtrl::SetHeaderHeight(int height) {
    if (!m_HeaderCtrl->m_bSubclassed)
        m_HeaderCtrl->m_bSubclassed = 1;
    hide();
    m_HeaderCtrl->m_nHeight = height;
    m_HeaderCtrl->setFixedHeight(height);
    show();
}

void CEnhancedListCtrl::SetRowIcon(const QIcon& icon) {
    // A selected row shows its icon as it is, without the selection's tint.
    const QPixmap picture = icon.pixmap(iconSize());
    QIcon plain;
    plain.addPixmap(picture, QIcon::Normal);
    plain.addPixmap(picture, QIcon::Selected);
    m_model->SetRowIcon(icon.isNull() ? QIcon() : plain);
}

int CEnhancedListCtrl::InsertItem(int row, const std::string& text) {
    return m_model->InsertRow(row, text);
}

void CEnhancedListCtrl::AppendRows(CRowStore&& rows) {
    // A sort reads the rows from another thread: new ones wait until it ends.
    if (m_sortTask.Running())
        m_deferredRows.Splice(std::move(rows));
    else
        m_model->AppendRows(std::move(rows));
}

int CEnhancedListCtrl::SetItemText(int row, int col, const std::string& text) {
    if (row < 0 || row >= GetItemCount() || col < 0 || col >= GetColumnCount())
        return 0;
    m_model->SetItemText(row, col, text);
    return 1;
}

int64_t CEnhancedListCtrl::GetItemData(int row) const {
    return row >= 0 && row < GetItemCount() ? m_model->Store().ItemData(m_model->StoreRow(row)) : 0;
}

int CEnhancedListCtrl::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount())
        return 0;
    m_model->RemoveRow(row);
    return 1;
}

int CEnhancedListCtrl::DeleteItems(const std::vector<int>& ascending) {
    m_model->RemoveRows(ascending);
    return 1;
}

int CEnhancedListCtrl::DeleteStoreRows(const std::vector<int>& ascending) {
    m_model->RemoveStoreRows(ascending);
    return 1;
}

int CEnhancedListCtrl::DeleteAllItems() {
    m_model->RemoveAllRows();
    return 1;
}

void CEnhancedListCtrl::SetRowColor(int row, COLORREF backColor) {
    if (!m_bColorColumns)
        return;
    m_model->SetRowColors(row, backColor, RGB(0, 0, 0));
}

int CEnhancedListCtrl::RenumberItemData() {
    // Item data names the store row, shown or not.
    m_model->Store().RenumberItemData();
    return GetStoredCount();
}

int CEnhancedListCtrl::SortItems(const CRowComparator& compare, bool withKeys) {
    std::vector<int> order = std::move(m_spareOrder.order);
    SortOrder(compare, withKeys, order);
    CListCtrlModel::CNewOrder next =
        m_model->PrepareOrder(std::move(order), std::move(m_spareOrder));
    m_model->ApplyOrder(next);
    m_spareOrder = std::move(next);
    return 1;
}

void CEnhancedListCtrl::SortOrder(const CRowComparator& compare, bool withKeys,
                                  std::vector<int>& order) {
    const int slot = withKeys ? m_model->KeySlot(compare.Column()) : -1;
    if (slot >= 0)
        SortByNumbers(compare, slot, order);
    else
        SortByTexts(compare, withKeys, order);
}

// Keys read when the rows arrived decide; a row without one is compared itself.
void CEnhancedListCtrl::SortByNumbers(const CRowComparator& compare, int slot,
                                      std::vector<int>& order) {
    const CRowStore& store = m_model->Store();
    std::vector<CKeyedRow>& entries = m_numberEntries;
    entries.resize(static_cast<size_t>(store.Count()));
    bool everyKey = true;
    for (int row = 0; row < store.Count(); ++row) {
        entries[row] = {store.SortKey(row, slot), row};
        everyKey = everyKey && entries[row].key != NO_SORT_KEY;
    }
    const bool ascending = compare.Ascending();
    if (everyKey)
        StableSortByKey(entries, m_numberScratch, ascending);
    else
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const CKeyedRow& a, const CKeyedRow& b) {
                             if (a.key != NO_SORT_KEY && b.key != NO_SORT_KEY)
                                 return ascending ? a.key < b.key : b.key < a.key;
                             return compare.CompareItems(store.ItemData(a.row),
                                                         store.ItemData(b.row), *this) < 0;
                         });
    order.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].row;
}

// Each row with a summary of its text side by side, so that most comparisons
// read neighbouring memory; rows whose summaries tie compare their texts, as
// CompareItems would. Without keys, every pair goes to compare.
void CEnhancedListCtrl::SortByTexts(const CRowComparator& compare, bool withKeys,
                                    std::vector<int>& order) {
    const CRowStore& store = m_model->Store();
    std::vector<CTextEntry>& entries = m_textEntries;
    entries.resize(static_cast<size_t>(store.Count()));
    for (int row = 0; row < store.Count(); ++row) {
        CTextEntry& entry = entries[row];
        entry.row = row;
        entry.text = withKeys ? CellView(static_cast<int>(store.ItemData(row)), compare.Column())
                              : std::string_view();
        entry.key = withKeys ? compare.SortKeyOf(entry.text) : CSortKey();
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const CTextEntry& a, const CTextEntry& b) {
        if (!withKeys)
            return compare.CompareItems(store.ItemData(a.row), store.ItemData(b.row), *this) < 0;
        if (a.key.words != b.key.words)
            return compare.Ascending() ? a.key.words < b.key.words : b.key.words < a.key.words;
        return !a.key.exact && compare.CompareTexts(a.text, b.text) < 0;
    });
    order.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].row;
}

int CEnhancedListCtrl::GetSelectedRow() const {
    const std::vector<int> rows = GetSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> CEnhancedListCtrl::GetSelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CEnhancedListCtrl::SetFilterColumns(std::vector<int> columns) {
    m_model->SetFilterColumns(std::move(columns));
}

void CEnhancedListCtrl::SetFilter(const QString& text) {
    m_model->SetFilter(text);
}

void CEnhancedListCtrl::SetLocked(bool locked) {
    m_locked = locked;
    m_model->Hold(locked);
}

QList<int> CEnhancedListCtrl::ShownColumns() const {
    QList<int> columns;
    const QHeaderView* header = horizontalHeader();
    for (int place = 0; place < header->count(); ++place) {
        const int col = header->logicalIndex(place);
        if (!header->isSectionHidden(col))
            columns.append(col);
    }
    return columns;
}

void CEnhancedListCtrl::SetAccessibleRows(const QList<int>& nameColumns, const QString& one,
                                          const QString& many) {
    m_rowNameColumns = nameColumns;
    m_rowsOne = one;
    m_rowsMany = many;
}

QString CEnhancedListCtrl::AccessibleRowName(int row) const {
    // Only what the list shows is heard.
    const QList<int> shown = ShownColumns();
    const QList<int> columns = m_rowNameColumns.isEmpty() ? shown.mid(0, 1) : m_rowNameColumns;
    QStringList parts;
    for (int col : columns) {
        const QString text = model()->index(row, col).data(Qt::DisplayRole).toString();
        if (shown.contains(col) && !text.isEmpty())
            parts.append(text);
    }
    return parts.join(QStringLiteral(", "));
}

QString CEnhancedListCtrl::AccessibleSummary() const {
    const int rows = model()->rowCount();
    return QStringLiteral("%1 %2").arg(rows).arg(rows == 1 ? m_rowsOne : m_rowsMany).trimmed();
}

void CEnhancedListCtrl::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Ctrl+Tab leaves the list as Tab does, instead of doing nothing.
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        return;
    }
    // Shift+F10 opens the menu, as the Menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        emit menuRequested(KeyboardMenuPos());
        return;
    }
    QTableView::keyPressEvent(event);
}

void CEnhancedListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : KeyboardMenuPos());
}

// At the current row when it is in sight, else at the rows' top left.
QPoint CEnhancedListCtrl::KeyboardMenuPos() const {
    const QRect cell = visualRect(currentIndex());
    const QPoint at = viewport()->rect().intersects(cell) ? cell.center() : QPoint(0, 0);
    return viewport()->mapToGlobal(at);
}

// Qt's table would number the cell among every column of the model; screen
// readers know only the shown ones (ListAccessibility).
void CEnhancedListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid())
        NotifyListCell(*this, QAccessible::Focus, current.row(), current.column());
    QAbstractItemView::currentChanged(current, previous);
}

void CEnhancedListCtrl::selectionChanged(const QItemSelection& selected,
                                         const QItemSelection& deselected) {
    const QModelIndex added = selected.indexes().value(0);
    if (added.isValid())
        NotifyListCell(*this, QAccessible::SelectionAdd, added.row(), added.column());
    const QModelIndex removed = deselected.indexes().value(0);
    if (removed.isValid())
        NotifyListCell(*this, QAccessible::SelectionRemove, removed.row(), removed.column());
    QAbstractItemView::selectionChanged(selected, deselected);
}

void CEnhancedListCtrl::OnColumnClick(int col) {
    // A sort under way, or an owner's command reading the rows, keeps the order.
    if (m_sortTask.Running() || m_locked)
        return;
    // 1. The column and its kind; a column that cannot be sorted changes nothing.
    const int kind = col >= 0 && col < MAX_SORT_COLUMNS ? m_nSortType[col] : SORT_NONE;
    if (kind == SORT_NONE)
        return;
    m_nSortColumn = col;
    // 2. The keyboard goes to the list.
    setFocus();
    // 3. One direction for all columns, turned at every click.
    m_bSortAscending = !m_bSortAscending;
    const CRowComparator compare(col, kind, m_bSortAscending != 0);
    // 4. Sort the rows: a long list off the window's thread, the rows staying
    // as they are meanwhile.
    if (GetItemCount() <= MAX_ROWS_SORTED_AT_ONCE) {
        if (!SortItems(compare, true))
            return;
        FinishSort();
        return;
    }
    emit busyChanged(true);
    auto spare = std::make_shared<CListCtrlModel::CNewOrder>(std::move(m_spareOrder));
    // The worker has its own copy of the sort, so that nothing it reads changes.
    m_sortTask.Start([this, spare, compare] {
        std::vector<int> order = std::move(spare->order);
        SortOrder(compare, true, order);
        // The rows' new order is made here too, while the store is only read.
        auto next = std::make_shared<CListCtrlModel::CNewOrder>(
            m_model->PrepareOrder(std::move(order), std::move(*spare)));
        return [this, next] {
            m_model->ApplyOrder(*next);
            m_spareOrder = std::move(*next);
            FinishSort();
            emit busyChanged(false);
        };
    });
}

void CEnhancedListCtrl::FinishSort() {
    // 5. The arrow moves to the column.
    SetSortArrow(m_nSortColumn, m_bSortAscending);
    // 6. Item data follows the rows' new places.
    RenumberItemData();
    // Rows that arrived during the sort come after the sorted ones.
    if (m_deferredRows.Count() > 0)
        m_model->AppendRows(std::move(m_deferredRows));
    emit sorted();
}

bool CEnhancedListCtrl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(indexAt(help->pos())));
    }
    return true;
}

// The fixed tip when there is one; otherwise the whole text of a cut cell.
QString CEnhancedListCtrl::ToolTipAt(const QPoint& pos) const {
    if (!m_strToolTip.empty())
        return QString::fromStdString(m_strToolTip);
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {};
    const QString text = index.data().toString();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (index.column() == 0 && !index.data(Qt::DecorationRole).isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    option.text = text;
    option.decorationSize = iconSize();
    const QRect textRect = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    return fontMetrics().horizontalAdvance(text) > textRect.width() ? text : QString();
}
