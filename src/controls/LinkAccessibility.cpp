/*
 * Gives a screen reader its view of the link widget: the caption and the tip stand in where no
 * accessible name or description was set, and a press action is turned into a call of Activate().
 */
#include "LinkAccessibility.h"

#include "AccessibleFactory.h"
#include "CStaticHyperLink.h"

#include <QAccessibleWidget>

namespace {

class CAccessibleLink : public QAccessibleWidget {
public:
    explicit CAccessibleLink(CStaticHyperLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    CStaticHyperLink* Link() const { return static_cast<CStaticHyperLink*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Link()->accessibleName().isEmpty())
            return Link()->text();
        if (t == QAccessible::Description && Link()->accessibleDescription().isEmpty())
            return Link()->m_tip.text;
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    // Press first: the action a screen reader takes for the link.
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // A press on a disabled link ends here without effect instead of passing to the base
        // class, which gets the other action names, such as the one for focus.
        if (name == pressAction()) {
            if (Link()->isEnabled())
                Link()->Activate();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

} // namespace

void InstallLinkAccessibility() {
    InstallAccessibleFactory<CStaticHyperLink, CAccessibleLink>();
}
