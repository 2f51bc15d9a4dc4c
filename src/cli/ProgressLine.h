#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <iosfwd>
#include <string>

// A line on a terminal that tells how far long work is: shown once the work
// has taken showAfter, rewritten in place at each step, and cleared at the
// end, so that what the program prints afterwards stands alone. Its timer
// runs on the thread's event loop.
class CProgressLine {
public:
    static constexpr std::chrono::milliseconds SHOW_AFTER{1000};

    explicit CProgressLine(std::ostream& terminal,
                           std::chrono::milliseconds showAfter = SHOW_AFTER);
    ~CProgressLine();
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    // What the work does now; on the line at once if it stands there already.
    void Show(const std::string& text);
    // Blanks the line, if anything stands on it.
    void Clear();

private:
    void Write();

    std::ostream& m_terminal;
    std::string m_text;
    size_t m_width = 0; // of what stands on the line
    bool m_shown = false;
    QElapsedTimer m_clock;
    QTimer m_showTimer;
    std::chrono::milliseconds m_showAfter;
};
