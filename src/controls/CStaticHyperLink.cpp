#include "CStaticHyperLink.h"

#include <QMouseEvent>

CStaticHyperLink::CStaticHyperLink(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void CStaticHyperLink::SetLinkTip(const QString& text) {
    if (m_tipEnabled)
        setToolTip(text);
}

void CStaticHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_notifyParent)
        emit linkClicked(objectName().toInt());
}
