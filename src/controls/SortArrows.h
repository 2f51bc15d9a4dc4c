#pragma once

#include <QPalette>
#include <QPixmap>

// The header's sort arrows: 144 points up (ascending), 145 down.
enum { IDB_SORT_ASCENDING = 144, IDB_SORT_DESCENDING = 145 };
constexpr int SORT_ARROW_SIZE = 14;

// The arrow with its greys mapped to the palette's 3-D colours, as Windows
// loads such bitmaps: dark grey becomes the shadow, light grey the face;
// white stays white. Null for another id, or when the picture is missing.
QPixmap LoadArrowBitmap(int id, const QPalette& palette);
