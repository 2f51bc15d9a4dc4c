#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

// Gives every Widget the accessible interface Interface, from the first call
// on; later calls change nothing.
template <class Widget, class Interface> void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (className == QLatin1String(Widget::staticMetaObject.className()) &&
                    object->isWidgetType())
                    return new Interface(static_cast<Widget*>(object));
                return nullptr;
            });
        return true;
    }();
    (void)installed;
}
