#include "CEnhancedListCtrl.h"

#include <QHeaderView>

namespace {

constexpr int ROW_HEIGHT = 26; // a 24-pixel icon with a pixel above and below

} // namespace

CEnhancedListCtrl::CEnhancedListCtrl(QWidget* parent)
    : QTableView(parent), m_HeaderCtrl(new CHeaderCtrlEx(this)), m_model(new CListCtrlModel(this)) {
    setHorizontalHeader(m_HeaderCtrl);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setIconSize(QSize(24, 24));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    m_HeaderCtrl->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_HeaderCtrl->setHighlightSections(false);
    m_HeaderCtrl->setStretchLastSection(false);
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
    if (col >= 0 && col < MAX_SORT_COLUMNS)
        m_nSortType[col] = kind;
}

void CEnhancedListCtrl::AddFixedColumn(int col) {
    if (m_nFixedColumnCount >= MAX_FIXED_COLUMNS)
        return;
    m_nFixedColumns[m_nFixedColumnCount++] = col;
    if (col >= 0 && col < GetColumnCount())
        horizontalHeader()->setSectionResizeMode(col, QHeaderView::Fixed);
}

void CEnhancedListCtrl::SetSortArrow(int col, int ascending) {
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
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
    m_model->SetRowIcon(icon);
}

int CEnhancedListCtrl::InsertItem(int row, const std::string& text) {
    return m_model->InsertRow(row, text);
}

void CEnhancedListCtrl::AppendRows(CRowStore&& rows) {
    m_model->AppendRows(std::move(rows));
}

int CEnhancedListCtrl::SetItemText(int row, int col, const std::string& text) {
    if (row < 0 || row >= GetItemCount() || col < 0 || col >= GetColumnCount())
        return 0;
    m_model->SetItemText(row, col, text);
    return 1;
}

int64_t CEnhancedListCtrl::GetItemData(int row) const {
    return row >= 0 && row < GetItemCount() ? m_model->Store().ItemData(row) : 0;
}

int CEnhancedListCtrl::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount())
        return 0;
    m_model->RemoveRow(row);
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
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        m_model->Store().SetItemData(i, i);
    return count;
}
