/*
 * Adds a separator and one item to a window's system menu on Windows, and calls the given handler
 * when the item is chosen. The choice arrives as a native WM_SYSCOMMAND message, so a filter
 * installed on the application picks it out before Qt handles it. On other systems nothing is
 * added and the answer is false.
 */
#include "SystemMenu.h"

#include <QWidget>

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <memory>

#include <windows.h>

namespace {

// Passes the window's WM_SYSCOMMAND of the item to its handler; the system's
// own commands go on to the system.
class CSystemCommandFilter : public QAbstractNativeEventFilter {
public:
    CSystemCommandFilter(QWidget& window, int id, std::function<void(int)> onCommand)
        : m_window(&window), m_id(id), m_onCommand(std::move(onCommand)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // The pointer turns null once the window is destroyed, so a late message never reaches
        // winId() of a dead window.
        if (type != "windows_generic_MSG" || !m_window)
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // Windows uses the low four bits of wParam itself, so they are masked off: 0x0012 compares
        // as 0x0010. An id with any of those bits set would never match.
        if (msg->message != WM_SYSCOMMAND ||
            msg->hwnd != reinterpret_cast<HWND>(m_window->winId()) ||
            static_cast<int>(msg->wParam & 0xFFF0) != m_id)
            return false;
        m_onCommand(static_cast<int>(msg->wParam));
        return true;
    }

private:
    QPointer<QWidget> m_window;
    int m_id;
    std::function<void(int)> m_onCommand;
};

} // namespace

bool AddSystemMenuItem(QWidget& window, int id, const QString& text,
                       std::function<void(int id)> onCommand) {
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
    if (!menu)
        return false;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id),
                reinterpret_cast<const wchar_t*>(text.utf16()));
    // The filter lives as long as the window's connection, and goes with it.
    auto filter = std::make_shared<CSystemCommandFilter>(window, id, std::move(onCommand));
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    QObject::connect(&window, &QObject::destroyed, [filter] {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(filter.get());
    });
    return true;
}

#else

bool AddSystemMenuItem(QWidget&, int, const QString&, std::function<void(int)>) {
    return false;
}

#endif
