#pragma once

#include "app/CQuillonDlg.h"

#include <QString>

// The main window's controls as the tests find them: by the window's own
// identifiers, which each control's objectName holds in decimal.
inline QString ControlName(int id) {
    return QString::number(id);
}

// The control of that identifier and type in window; null when there is none.
template <class T = QWidget> T* FindControl(const QObject& window, int id) {
    return window.findChild<T*>(ControlName(id));
}
