/*
 * Lays out controls by shifting or stretching the rectangles Add recorded by the window's
 * difference from its designed size.
 */
#include "CControlAnchors.h"

#include <QWidget>

#include <algorithm>

void CControlAnchors::Add(QWidget* control, int anchors) {
    m_controls.push_back({control, control->geometry(), anchors});
}

void CControlAnchors::Apply(const QSize& size) const {
    const int dx = size.width() - m_designed.width();
    const int dy = size.height() - m_designed.height();
    // Designed 600 wide, a window of 500 gives -100 and one of 700 gives 0.
    const int narrower = std::min(0, dx);
    for (const CAnchored& item : m_controls) {
        // Starting from the designed rectangle, not the current one, keeps repeated calls from
        // adding up.
        QRect rect = item.designed;
        rect.translate((item.anchors & FOLLOW_RIGHT)          ? dx
                       : (item.anchors & NARROW_FOLLOW_RIGHT) ? narrower
                                                              : 0,
                       (item.anchors & FOLLOW_BOTTOM) ? dy : 0);
        if (item.anchors & GROW_WIDTH)
            rect.setWidth(rect.width() + dx);
        else if (item.anchors & NARROW_WIDTH)
            rect.setWidth(rect.width() + narrower);
        if (item.anchors & GROW_HEIGHT)
            rect.setHeight(rect.height() + dy);
        item.control->setGeometry(rect);
    }
}
