#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures by resource number; null when there is none.
QPixmap LoadResourceBitmap(int id);
QIcon LoadResourceIcon(int id);
// The picture's own size; empty when there is none.
QSize ResourceIconSize(int id);
