/*
 * Turns mouse, keyboard and tooltip events on a label into link behaviour. Entering and leaving
 * flip one hover flag, which picks the colour used by the next paint. A left click or an opening
 * key ends in Activate, which either emits linkClicked or opens the address in the browser,
 * depending on m_notifyParent.
 */
#include "CStaticHyperLink.h"

#include "LinkAccessibility.h"
#include "QtColor.h"

#include "platform/Shell.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CStaticHyperLink::CStaticHyperLink(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    InstallLinkAccessibility();
}

void CStaticHyperLink::PreSubclassWindow() {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

// The text is dropped unless m_tipEnabled is already set, so the owner must set that flag first.
void CStaticHyperLink::SetLinkTip(const QString& text) {
    if (m_tipEnabled)
        m_tip.text = text;
}

QColor CStaticHyperLink::CurrentTextColor() const {
    return ToQColor(m_hover ? m_hoverColor : m_normalColor);
}

void CStaticHyperLink::SetHover(bool hover) {
    if (m_hover == hover)
        return;
    m_hover = hover;
    // Repaints at once instead of waiting for the event loop, and only on a real change.
    repaint();
}

void CStaticHyperLink::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    SetHover(true);
}

void CStaticHyperLink::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    SetHover(false);
}

bool CStaticHyperLink::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (m_tip.text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // QToolTip has one palette for the whole application, so this label's colours are set again
    // each time its tip is shown.
    QPalette colors = QToolTip::palette();
    colors.setColor(QPalette::ToolTipBase, ToQColor(m_tip.backColor));
    colors.setColor(QPalette::ToolTipText, ToQColor(m_tip.textColor));
    QToolTip::setPalette(colors);
    QToolTip::showText(help->globalPos(), m_tip.text, this, rect());
    return true;
}

void CStaticHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the label cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    Activate();
}

void CStaticHyperLink::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Enter on the numeric keypad arrives with KeypadModifier, so that one is ignored; with Ctrl,
    // Shift or Alt the key goes to the base class.
    if (!opens || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    // Held down, the key opens the link once.
    if (!event->isAutoRepeat())
        Activate();
}

void CStaticHyperLink::Activate() {
    // The object name must be the control's number in decimal; toInt gives 0 for anything else.
    // Handlers must not delete the label directly, because it is still used after the signal.
    if (m_notifyParent)
        emit linkClicked(objectName().toInt());
    else
        platform::ShellOpen(m_url.toStdString(), platform::Viewer::Browser);
    update();
}

// Drawn by hand, over whatever the parent painted, in the link's own colour.
void CStaticHyperLink::paintEvent(QPaintEvent*) {
    // The base class is not called, so the text is drawn as plain characters, and rich text or a
    // pixmap would not show.
    QPainter painter(this);
    painter.setPen(CurrentTextColor());
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}
