#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Keeps controls where the window's design put them, relative to the edges
// they are anchored to, as the window grows beyond its designed size or, on a
// screen too small for it, stays below it.
class CControlAnchors {
public:
    enum Anchor {
        FOLLOW_RIGHT = 1,  // moves with the right edge
        FOLLOW_BOTTOM = 2, // moves with the bottom edge
        GROW_WIDTH = 4,    // its right side follows the right edge
        GROW_HEIGHT = 8,   // its bottom side follows the bottom edge
        // Only while the window is narrower than designed: enlarged, these stay.
        NARROW_FOLLOW_RIGHT = 16, // moves with the right edge
        NARROW_WIDTH = 32,        // its right side follows the right edge
    };

    explicit CControlAnchors(const QSize& designed) : m_designed(designed) {}
    // Remembers the control's geometry now as its designed one.
    void Add(QWidget* control, int anchors);
    // Places every control for a window of this size.
    void Apply(const QSize& size) const;

private:
    struct CAnchored {
        QWidget* control;
        QRect designed;
        int anchors;
    };
    QSize m_designed;
    std::vector<CAnchored> m_controls;
};
