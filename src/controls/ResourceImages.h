#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures by resource number; null when there is none.
QPixmap LoadResourceBitmap(int id);
QIcon LoadResourceIcon(int id);
