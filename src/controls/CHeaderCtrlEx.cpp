#include "CHeaderCtrlEx.h"

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize CHeaderCtrlEx::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (m_bSubclassed)
        size.setHeight(m_nHeight);
    return size;
}
