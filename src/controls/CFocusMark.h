#pragma once

#include <QFocusFrame>
#include <QPointer>

// A solid ring around the focused control of a window, drawn over the
// shaded surface and the banner alike, in the window's text colour. Like
// Windows' focus cues it appears once the keyboard is used in the window,
// so a window worked with the mouse looks as designed.
//
// A focus frame to Qt, so that screen readers do not list it as a control;
// it follows the focus itself rather than one widget.
class CFocusMark : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int RING_WIDTH = 2;
    // Between the control's edge and the ring, so that the ring never lies on
    // the control's own frame.
    static constexpr int RING_GAP = 1;

    explicit CFocusMark(QWidget* window);

    QWidget* Target() const { return m_target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnFocusChanged(QWidget* now);
    void Place();

    QWidget* m_window;
    QPointer<QWidget> m_target;
    bool m_keyboardUsed = false;
};
