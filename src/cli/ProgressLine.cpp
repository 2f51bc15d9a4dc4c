#include "ProgressLine.h"

#include <algorithm>
#include <ostream>

CProgressLine::CProgressLine(std::ostream& terminal, std::chrono::milliseconds showAfter)
    : m_terminal(terminal), m_showAfter(showAfter) {
    m_clock.start();
    m_showTimer.setSingleShot(true);
    QObject::connect(&m_showTimer, &QTimer::timeout, [this] {
        m_shown = true;
        Write();
    });
}

CProgressLine::~CProgressLine() {
    Clear();
}

void CProgressLine::Show(const std::string& text) {
    m_text = text;
    if (m_shown) {
        Write();
        return;
    }
    // Work that ends within its first second prints nothing.
    if (!m_showTimer.isActive())
        m_showTimer.start(std::max<qint64>(0, m_showAfter.count() - m_clock.elapsed()));
}

void CProgressLine::Clear() {
    m_showTimer.stop();
    m_shown = false;
    if (m_width == 0)
        return;
    m_terminal << '\r' << std::string(m_width, ' ') << '\r' << std::flush;
    m_width = 0;
}

void CProgressLine::Write() {
    // A shorter text blanks what the longer one left.
    const size_t pad = m_width > m_text.size() ? m_width - m_text.size() : 0;
    m_terminal << '\r' << m_text << std::string(pad, ' ') << std::flush;
    m_width = std::max(m_width, m_text.size());
}
