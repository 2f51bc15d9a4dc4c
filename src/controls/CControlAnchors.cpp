#include "CControlAnchors.h"

#include <QWidget>

#include <algorithm>

void CControlAnchors::Add(QWidget* control, int anchors) {
    m_controls.push_back({control, control->geometry(), anchors});
}

void CControlAnchors::Apply(const QSize& size) const {
    const int dx = std::max(0, size.width() - m_designed.width());
    const int dy = std::max(0, size.height() - m_designed.height());
    for (const CAnchored& item : m_controls) {
        QRect rect = item.designed;
        rect.translate((item.anchors & FOLLOW_RIGHT) ? dx : 0,
                       (item.anchors & FOLLOW_BOTTOM) ? dy : 0);
        if (item.anchors & GROW_WIDTH)
            rect.setWidth(rect.width() + dx);
        if (item.anchors & GROW_HEIGHT)
            rect.setHeight(rect.height() + dy);
        item.control->setGeometry(rect);
    }
}
