#pragma once

#include "CShadeDib.h"
#include "ShadePainter.h"

#include <QPixmap>

class QRegion;
class QWidget;

// A dialog's shaded, noisy surface. It is built from the palette's colours
// when the dialog's size or those colours change, and kept as a picture, so
// that a paint only copies the part that needs it.
class CShadedBackground {
public:
    void Paint(QWidget& dialog, const QRegion& exposed);

private:
    void Build(const QWidget& dialog, const ShadeColors& colors);

    CShadeDib m_dib;
    QPixmap m_picture;
    ShadeColors m_colors{};
};

// The control colours of a dialog's children, by identifier: labels show the
// surface through them, edit boxes stay white.
void SetTransparentLabel(QWidget& label);
void SetWhiteEditBox(QWidget& edit);
