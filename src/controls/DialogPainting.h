#pragma once

#include "CShadeDib.h"

class QWidget;

// Paints the dialog's whole client area with a fresh shaded surface, built
// from the palette's colours of this moment, through one off-screen image.
void PaintShadedBackground(QWidget& dialog, CShadeDib& background);

// The control colours of a dialog's children, by identifier: labels show the
// surface through them, edit boxes stay white.
void SetTransparentLabel(QWidget& label);
void SetWhiteEditBox(QWidget& edit);
