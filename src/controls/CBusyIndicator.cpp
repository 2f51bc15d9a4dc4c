#include "CBusyIndicator.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CBusyIndicator::CBusyIndicator(QWidget* window)
    : QWidget(window), m_window(window), m_text(new QLabel(this)), m_bar(new QProgressBar(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    m_text->setAttribute(Qt::WA_TranslucentBackground);
    // No end is known: the bar moves to and fro.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setMaximumHeight(10);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(SHOW_AFTER_MS);
    connect(&m_showTimer, &QTimer::timeout, this, [this] {
        raise();
        show();
    });
    hide();
}

void CBusyIndicator::Begin(const QString& what) {
    if (m_depth++ > 0)
        return;
    m_bar->setRange(0, 0);
    m_text->setText(what);
    setAccessibleName(what);
    m_window->setCursor(Qt::BusyCursor);
    m_showTimer.start();
}

void CBusyIndicator::End() {
    // At depth 2 the first End leaves 1 and returns; an End at depth 0 changes nothing.
    if (m_depth == 0 || --m_depth > 0)
        return;
    // Otherwise work that ended after 300 ms would still bring up the bar at 1000 ms.
    m_showTimer.stop();
    hide();
    m_window->unsetCursor();
}

void CBusyIndicator::SetProgress(const QString& what, int done, int total) {
    if (m_depth == 0)
        return;
    m_text->setText(what);
    setAccessibleName(what);
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

QString CBusyIndicator::Text() const {
    return m_text->text();
}
