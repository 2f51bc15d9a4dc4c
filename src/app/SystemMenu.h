#pragma once

#include <QString>

#include <functional>

class QWidget;

// The About item in the window's real system menu, where the system lets a
// program add to it (Windows): a separator, then the item, whose choice calls
// onCommand with its id. Elsewhere the window manager owns that menu, and
// nothing is added: false.
bool AddSystemMenuItem(QWidget& window, int id, const QString& text,
                       std::function<void(int id)> onCommand);
