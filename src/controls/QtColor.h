/*
 * Converts colours channel by channel; only red, green and blue cross over, so alpha is lost one
 * way and opaque the other.
 */
#pragma once

#include "platform/ColorRef.h"

#include <QColor>

// Windows colours to Qt's and back.
inline QColor ToQColor(COLORREF color) {
    return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                  static_cast<int>(GetBValue(color)));
}

inline COLORREF ToColorRef(const QColor& color) {
    return RGB(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
               static_cast<unsigned>(color.blue()));
}
