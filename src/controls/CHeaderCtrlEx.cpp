/*
 * Extends a horizontal Qt header with a format word and a bitmap per item, kept in m_items by
 * logical index. The setters refuse an index outside the header's sections, grow m_items on demand
 * and ask for a repaint. The getters answer 0 or a null pixmap for an item never set, so
 * paintSection needs no check of its own.
 */
#include "CHeaderCtrlEx.h"

#include <QPainter>

namespace {

// Space between the caption and a bitmap, as the Windows header leaves.
constexpr int BITMAP_MARGIN = 6;

} // namespace

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize CHeaderCtrlEx::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (m_bSubclassed)
        size.setHeight(m_nHeight);
    return size;
}

CHeaderCtrlEx::Item& CHeaderCtrlEx::At(int item) {
    if (item >= static_cast<int>(m_items.size()))
        m_items.resize(item + 1);
    return m_items[item];
}

int CHeaderCtrlEx::GetItemFormat(int item) const {
    return item >= 0 && item < static_cast<int>(m_items.size()) ? m_items[item].format : 0;
}

void CHeaderCtrlEx::SetItemFormat(int item, int format) {
    if (item < 0 || item >= count())
        return;
    At(item).format = format;
    // Qt shows one indicator: the item that holds a sort flag, if any.
    int sorted = -1;
    // The last flagged item wins: with flags on items 1 and 3, the indicator goes to 3.
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (m_items[i].format & (HDF_SORTUP | HDF_SORTDOWN))
            sorted = i;
    setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        setSortIndicator(sorted, m_items[sorted].format & HDF_SORTUP ? Qt::AscendingOrder
                                                                     : Qt::DescendingOrder);
    viewport()->update();
}

QPixmap CHeaderCtrlEx::GetItemBitmap(int item) const {
    return item >= 0 && item < static_cast<int>(m_items.size()) ? m_items[item].bitmap : QPixmap();
}

void CHeaderCtrlEx::SetItemBitmap(int item, const QPixmap& bitmap) {
    if (item < 0 || item >= count())
        return;
    At(item).bitmap = bitmap;
    viewport()->update();
}

void CHeaderCtrlEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const int format = GetItemFormat(logicalIndex);
    const QPixmap bitmap = GetItemBitmap(logicalIndex);
    if ((format & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) != (HDF_BITMAP | HDF_BITMAP_ON_RIGHT) ||
        bitmap.isNull())
        return;
    const QString caption = model()->headerData(logicalIndex, orientation()).toString();
    const int textRight = rect.left() + BITMAP_MARGIN + fontMetrics().horizontalAdvance(caption);
    // With rect from 0 to 99, a 16 pixel bitmap and a 40 pixel caption, x is 52. An 80 pixel
    // caption would give 92, so the bitmap stops at 83 and covers the caption's end.
    const int x = std::min(textRight + BITMAP_MARGIN, rect.right() - bitmap.width());
    const int y = rect.top() + (rect.height() - bitmap.height()) / 2;
    painter->save();
    // A bitmap larger than the section would otherwise paint over its neighbours.
    painter->setClipRect(rect);
    painter->drawPixmap(std::max(rect.left(), x), y, bitmap);
    painter->restore();
}
