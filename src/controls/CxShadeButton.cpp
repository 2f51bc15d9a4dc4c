#include "CxShadeButton.h"

#include "ResourceImages.h"
#include "WinFont.h"

CxShadeButton::CxShadeButton(QWidget* parent) : QPushButton(parent) {}

bool CxShadeButton::SetButtonFont(const QString& faceName, int height, int weight, bool italic,
                                  bool underline) {
    setFont(CreateWinFont(faceName, height, weight, italic, underline));
    return true;
}

void CxShadeButton::SetButtonTips(const QString& text, const QString& checkedText) {
    m_tipText = text;
    m_tipCheckedText = checkedText;
    setToolTip(text);
}

void CxShadeButton::BuildShades() {}

void CxShadeButton::SetButtonIcon(int iconId, unsigned alignment, int /*disabledIconId*/,
                                  int /*hoverIconId*/, int /*leftOffset*/) {
    m_icon = LoadResourceIcon(iconId);
    m_iconAlign = alignment == ICON_LEFT ? ICON_LEFT : ICON_ABOVE;
    // A missing picture leaves the button without one, silently.
    setIcon(m_icon);
    if (!m_icon.isNull())
        setIconSize(ResourceIconSize(iconId));
}
