#pragma once

#include "platform/ColorRef.h"

#include <QLabel>

// The look of a label's tooltip window.
struct CLinkTip {
    QString text;
    COLORREF backColor = RGB(255, 255, 225);
    COLORREF textColor = RGB(0, 0, 0);
    // The tooltip's colour messages.
    void SetTipBkColor(COLORREF color) { backColor = color; }
    void SetTipTextColor(COLORREF color) { textColor = color; }
};

// A label that acts as a link: underlined, a hand cursor, its own colours
// while the mouse is over it and otherwise, and a tip. A click opens its
// address, or tells the parent which label it was. An owner that gives it a
// focus policy makes it a keyboard link too: Enter or Space open it.
class CStaticHyperLink : public QLabel {
    Q_OBJECT
public:
    explicit CStaticHyperLink(QWidget* parent = nullptr);

    // Only sets the label's font, underlined (there is no window to subclass);
    // a font the owner sets later replaces it.
    void PreSubclassWindow();
    void SetLinkUrl(const QString& url) { m_url = url; }
    void SetLinkTip(const QString& text);
    const QString& LinkUrl() const { return m_url; }
    bool IsHovered() const { return m_hover; }
    // The colour the caption is drawn in now.
    QColor CurrentTextColor() const;
    // What a click does: opens the address, or tells the parent.
    void Activate();

    bool m_notifyParent = false;
    bool m_tipEnabled = false;
    CLinkTip m_tip;
    COLORREF m_hoverColor = RGB(255, 255, 255);
    COLORREF m_normalColor = RGB(20, 20, 20);

signals:
    // The parent's WM_LINK_CLICKED: the label's control identifier.
    void linkClicked(int ctrlId);

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetHover(bool hover);

    bool m_hover = false;
    QString m_url;
};
