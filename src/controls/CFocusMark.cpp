#include "CFocusMark.h"

#include <QApplication>
#include <QPainter>

CFocusMark::CFocusMark(QWidget* window) : QFocusFrame(window), m_window(window) {
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    // Until the first key, every event of the application passes here.
    qApp->installEventFilter(this);
}

bool CFocusMark::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A key meant for this window, shortcuts included: from now on the mark shows.
    if (!m_keyboardUsed && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window) {
        m_keyboardUsed = true;
        qApp->removeEventFilter(this);
        Place();
        return false;
    }
    // The control moved, changed size, or was shown or hidden.
    if (watched == m_target && (type == QEvent::Move || type == QEvent::Resize ||
                                type == QEvent::Show || type == QEvent::Hide))
        Place();
    return false;
}

void CFocusMark::OnFocusChanged(QWidget* now) {
    if (m_target)
        m_target->removeEventFilter(this);
    const bool ours = now && now != m_window && now->window() == m_window;
    m_target = ours ? now : nullptr;
    if (m_target)
        m_target->installEventFilter(this);
    Place();
}

void CFocusMark::Place() {
    if (!m_keyboardUsed || !m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    // The control's rectangle in the window, grown by the gap and the ring.
    const int margin = RING_GAP + RING_WIDTH;
    const QRect control(m_target->mapTo(m_window, QPoint(0, 0)), m_target->size());
    setGeometry(control.adjusted(-margin, -margin, margin, margin));
    // Only the ring is ours; the control shows through the middle.
    const QRect all = rect();
    setMask(QRegion(all) - QRegion(all.adjusted(RING_WIDTH, RING_WIDTH, -RING_WIDTH, -RING_WIDTH)));
    raise();
    show();
    update();
}

void CFocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}
