/*
 * Gives marked menus an accessibility tree in which a menu has a parent and each action is an item
 * of its own. MakeMenuAccessible installs the factory and sets a property on the menu; when Qt
 * asks for the menu's interface, the factory sees the property and returns one that hands out the
 * items. Mark a menu before its interface is first queried, because Qt caches the interface it
 * makes for an object.
 */
#include "MenuAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// Set on the menus whose interfaces are ours.
constexpr char PARENTED_MENU[] = "veltraneParentedMenu";

QString WithoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// One item of a menu: its action, as the menu shows it.
class CMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CMenuItemAccessible(QMenu* owner, QAction* action) : m_owner(owner), m_action(action) {}

    bool isValid() const override { return m_owner && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_owner ? m_owner->windowHandle() : nullptr; }
    // A submenu opens as a popup of its own, so no point inside the item belongs to a child.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_owner);
    }
    // A submenu is the item's only child.
    QAccessibleInterface* child(int index) const override {
        return index == 0 && m_action && m_action->menu()
                   ? QAccessible::queryAccessibleInterface(m_action->menu())
                   : nullptr;
    }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && m_action && child->object() == m_action->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && m_action ? WithoutMnemonic(m_action->text()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // actionGeometry is relative to the menu, while accessibility clients expect screen
        // coordinates; only the corner needs mapping.
        const QRect local = m_owner->actionGeometry(m_action);
        return QRect(m_owner->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.disabled = !m_action->isEnabled();
        s.focusable = !m_action->isSeparator();
        // An action cannot hold keyboard focus, so the menu's highlighted action is reported as
        // the focused one.
        s.focused = m_owner->activeAction() == m_action;
        s.hasPopup = m_action->menu() != nullptr;
        s.invisible = !m_action->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class has two interface bases, so the cast must come before the conversion to void*;
        // a plain this would carry the address of the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !m_action->isEnabled())
            return;
        // Press runs the action. Show menu only makes the item the active one of its menu, and a
        // name that is neither does nothing.
        if (name == pressAction())
            m_action->trigger();
        else if (name == showMenuAction())
            m_owner->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // An action can outlive the menu it was shown in, so both pointers clear themselves and the
    // methods test them before use.
    QPointer<QMenu> m_owner;
    QPointer<QAction> m_action;
};

// The menu, under the item that opens it or else the window that owns it.
class CMenuAccessible : public QAccessibleWidget {
public:
    explicit CMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override {
        QWidget* owner = Menu()->parentWidget();
        if (!owner)
            return QAccessibleWidget::parent();
        auto* opener = qobject_cast<QMenu*>(owner);
        // A menu can be the parent widget of another without listing it, so the action list
        // decides. A real submenu gets its opening item as parent, and that item's child 0 is the
        // submenu, so walking up and down agrees.
        if (opener && opener->actions().contains(Menu()->menuAction()))
            return Item(opener, Menu()->menuAction());
        return QAccessible::queryAccessibleInterface(owner);
    }
    // Indexes run over the whole action list, separators and hidden actions included; child and
    // indexOfChild must count the same way.
    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = Menu()->actions();
        return index >= 0 && index < actions.size() ? Item(Menu(), actions.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(
                           Menu()->actions().indexOf(qobject_cast<QAction*>(child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? Item(Menu(), action) : nullptr;
    }

private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
    // One interface per action, kept by Qt's cache as its own items are.
    static QAccessibleInterface* Item(QMenu* owner, QAction* action) {
        // The action is the cache key, so repeated queries get the same item. A new one must be
        // registered, which also passes its ownership to Qt's cache.
        if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action))
            return known;
        auto* item = new CMenuItemAccessible(owner, action);
        QAccessible::registerAccessibleInterface(item);
        return item;
    }
};

QAccessibleInterface* MenuFactory(const QString& className, QObject* object) {
    // Qt tries the class names from the object's own up through its bases, so subclasses of QMenu
    // arrive here too. Null leaves unmarked menus to Qt's other factories.
    if (className == QLatin1String("QMenu") && object && object->property(PARENTED_MENU).toBool())
        return new CMenuAccessible(static_cast<QMenu*>(object));
    return nullptr;
}

} // namespace

void MakeMenuAccessible(QMenu& menu) {
    static const bool installed = [] {
        QAccessible::installFactory(MenuFactory);
        return true;
    }();
    (void)installed;
    menu.setProperty(PARENTED_MENU, true);
}
