#pragma once

#include <QRect>
#include <QString>

// Dialog units of an 8-point "MS Shell Dlg" dialog to pixels: base units
// 6 by 13, a dialog unit being a quarter of the width and an eighth of the
// height, rounded down.
constexpr int DluX(int x) {
    return x * 6 / 4;
}
constexpr int DluY(int y) {
    return y * 13 / 8;
}
inline QRect DluRect(int x, int y, int width, int height) {
    return QRect(DluX(x), DluY(y), DluX(width), DluY(height));
}

// Puts a control of a dialog at its place, named by its identifier.
template <class Control> Control* Place(Control* control, int id, const QRect& rect) {
    control->setObjectName(QString::number(id));
    control->setGeometry(rect);
    return control;
}
