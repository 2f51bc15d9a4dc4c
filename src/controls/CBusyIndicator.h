#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// Tells that the window is working: a busy cursor over it at once, and,
// for work that lasts more than a second, what it does and a moving bar.
class CBusyIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int SHOW_AFTER_MS = 1000;

    explicit CBusyIndicator(QWidget* window);
    // Work begins; nested work keeps the first text.
    void Begin(const QString& what);
    void End();
    bool IsBusy() const { return m_depth > 0; }
    // Work that knows its steps: what it does now, and how far it is, as
    // done of total; the bar fills from then on, until the work ends.
    void SetProgress(const QString& what, int done, int total);
    QString Text() const;

private:
    QWidget* m_window;
    QLabel* m_text;
    QProgressBar* m_bar;
    QTimer m_showTimer;
    int m_depth = 0;
};
