#pragma once

#include "CShadeDib.h"
#include "platform/ColorRef.h"

#include <QImage>

class QPainter;
class QPalette;

// The three system colours the shading is built from.
struct ShadeColors {
    COLORREF hi;
    COLORREF face;
    COLORREF shadow;
};

// Read at each paint, so that a change of theme shows at once.
ShadeColors ShadeColorsFromPalette(const QPalette& palette);

// The bitmap as an image, top row first; null when the bitmap is empty.
QImage ShadeImage(const CShadeDib& dib);
// Draws the whole bitmap unscaled with its top left at (x, y) of dc.
bool PaintAt(const CShadeDib& dib, QPainter* dc, int x, int y);
