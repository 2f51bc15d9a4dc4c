#pragma once

#include "CShadeDib.h"
#include "platform/ColorRef.h"

#include <QIcon>
#include <QPushButton>
#include <QRect>

class QAction;
class QPainter;

// Command button drawn on the shaded surface, lit while the mouse is over it,
// with its own tips, font, icons and caption colours. It can also act as a
// check box or a radio button.
class CxShadeButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr unsigned ICON_LEFT = 0x100;
    static constexpr unsigned ICON_ABOVE = 0x300;

    // The button styles the owner binds with, valued as Windows has them.
    enum Style : unsigned {
        STYLE_PUSH = 0x0,
        STYLE_CHECKBOX = 0x3,
        STYLE_RADIO = 0x9,
        STYLE_LEFT = 0x100,
        STYLE_RIGHT = 0x200,
        STYLE_CENTER = 0x300,
        STYLE_PUSHLIKE = 0x1000,
        STYLE_FLAT = 0x8000,
        // First control of a radio group; the group runs to the next one.
        STYLE_GROUP = 0x20000,
    };
    enum Kind { KIND_PUSH = 0, KIND_CHECK = 2, KIND_RADIO = 4 };

    explicit CxShadeButton(QWidget* parent = nullptr, unsigned style = STYLE_PUSH);

    // Binding: kind, push-like, flat, border and caption alignment from the style.
    void SetButtonStyle(unsigned style);
    unsigned ButtonStyle() const { return m_style; }
    int Kind() const { return m_kind; }

    bool SetButtonFont(const QString& faceName, int height, int weight, bool italic,
                       bool underline);
    void SetButtonTips(const QString& text, const QString& checkedText);
    void BuildShades();
    // Icons by resource number; 0 for none.
    void SetButtonIcon(int iconId, unsigned alignment, int disabledIconId, int hoverIconId,
                       int leftOffset);

    // The button runs action and is enabled when it is; its text, look and
    // mnemonic stay its own.
    void FollowAction(QAction* action);

    // Check state of the check-box and radio kinds; a push button stays unchecked.
    void SetCheck(bool check);
    bool GetCheck() const { return m_checked; }

    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_hoverTextColor = RGB(0, 0, 0);

public slots:
    // Sent by another radio button of the group that became checked.
    void OnShadeUncheck();

protected:
    bool event(QEvent* e) override;
    // The whole window, as for a release over the button.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct ShadeIcon {
        QIcon icon;
        QSize size;
        bool IsNull() const { return icon.isNull(); }
    };

    QString ShownTip() const;
    void ApplyTip();
    void ToggleOnRelease();
    void UncheckGroup();
    QRect TextRect() const;
    void DrawDisabled(QPainter& dc, QRect& caption) const;
    void DrawPressed(QPainter& dc, QRect& caption) const;
    void DrawNormal(QPainter& dc, QRect& frame) const;
    void DrawFocus(QPainter& dc, QRect frame) const;
    void DrawCaption(QPainter& dc, const QRect& box, const QColor& color) const;
    void DrawFace(QPainter& dc, const CShadeDib& face, int offset) const;
    void DrawIcon(QPainter& dc, const ShadeIcon& icon, QPoint offset, QIcon::Mode mode) const;
    QColor CaptionColor() const;

    unsigned m_style = STYLE_PUSH;
    QString m_tipText;
    QString m_tipCheckedText;
    bool m_tipCreated = false;
    bool m_checked = false;
    bool m_pushLike = true;
    int m_kind = KIND_PUSH;
    CShadeDib m_normalFace;
    CShadeDib m_pressedFace;
    CShadeDib m_disabledFace;
    CShadeDib m_hoverFace;
    CShadeDib m_focusLineH;
    CShadeDib m_focusLineV;
    bool m_hover = false;
    bool m_buttonDown = false;
    short m_focusInset = 4;
    int m_border = 1;
    ShadeIcon m_icon;
    ShadeIcon m_pressedIcon;
    ShadeIcon m_hoverIcon;
    ShadeIcon m_disabledIcon;
    QRect m_iconBox;
    Qt::Alignment m_textFormat = Qt::AlignHCenter;
    unsigned m_iconAlign = ICON_ABOVE;
    bool m_flat = false;
};
