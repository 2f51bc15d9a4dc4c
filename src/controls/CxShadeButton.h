#pragma once

#include "platform/ColorRef.h"

#include <QIcon>
#include <QPushButton>

// Command button with its own tip, font, icons and caption colours.
class CxShadeButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr unsigned ICON_LEFT = 0x100;
    static constexpr unsigned ICON_ABOVE = 0x300;

    explicit CxShadeButton(QWidget* parent = nullptr);

    bool SetButtonFont(const QString& faceName, int height, int weight, bool italic,
                       bool underline);
    void SetButtonTips(const QString& text, const QString& checkedText);
    void BuildShades();
    // Icons by resource number; 0 for none.
    void SetButtonIcon(int iconId, unsigned alignment, int disabledIconId, int hoverIconId,
                       int leftOffset);

    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_hoverTextColor = RGB(0, 0, 0);

private:
    QString m_tipText;
    QString m_tipCheckedText;
    QIcon m_icon;
    unsigned m_iconAlign = ICON_ABOVE;
};
