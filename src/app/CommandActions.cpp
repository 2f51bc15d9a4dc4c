/*
 * Builds one QAction per command, sets all their enabled states in one pass, and assembles the
 * list's menu from the same objects, so a state set by Update shows in the menu without further
 * work. Update works from the session's rule and the context passed in and keeps nothing between
 * calls, so it has to run again whenever either changes.
 */
#include "CommandActions.h"

#include "MainWindowTexts.h"
#include "MenuAccessibility.h"
#include "controls/CEnhancedListCtrl.h"
#include "session/CHistorySession.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

CCommandActions::CCommandActions(QWidget* window)
    : showHistory(new QAction(Tr(SHOW_HISTORY_TEXT), window)),
      report(new QAction(Tr(REPORT_TEXT), window)),
      remove(new QAction(Tr(REMOVE_MENU_TEXT), window)),
      removeAll(new QAction(Tr(REMOVE_ALL_TEXT), window)),
      eraseByDate(new QAction(Tr(ERASE_BY_DATE_TEXT), window)),
      forgetSite(new QAction(Tr(FORGET_SITE_TEXT), window)),
      openInBrowser(new QAction(Tr(OPEN_IN_BROWSER_TEXT), window)),
      copyAddress(new QAction(Tr(COPY_ADDRESS_TEXT), window)),
      sortBy(new QAction(Tr(SORT_BY_TEXT), window)),
      about(new QAction(Tr(ABOUT_MENU_TEXT), window)) {}

void CCommandActions::Update(const CHistorySession& session, const CCommandContext& context) const {
    const int selected = context.selectedRows;
    // "Report", "Remove All" and "Erase by Date" need a history with rows shown.
    const bool shown = context.historyShown;
    // The selected count reaches the session only for the commands that act on rows. With
    // historyShown false, report, removeAll and eraseByDate are off whatever the session answers.
    const struct {
        QAction* action;
        bool enabled;
    } states[] = {
        {showHistory, session.CanRun(Command::Load)},
        {report, shown && session.CanRun(Command::Report)},
        {remove, session.CanRun(Command::Remove, selected)},
        {removeAll, shown && session.CanRun(Command::RemoveAll)},
        {eraseByDate, shown && session.CanRun(Command::RemoveAll)},
        {forgetSite, context.siteSelected && session.CanRun(Command::ForgetSite, selected)},
        {openInBrowser, session.CanRun(Command::OpenInBrowser, selected)},
        {copyAddress, session.CanRun(Command::CopyAddress, selected)},
        {sortBy, session.CanRun(Command::Sort)},
        {about, true},
    };
    for (const auto& state : states)
        state.action->setEnabled(state.enabled);
}

QMenu* CCommandActions::CreateListMenu(QWidget& window, CEnhancedListCtrl& list) const {
    // A child of the window, named, so that a screen reader finds it and its items.
    auto* menu = new QMenu(&window);
    MakeMenuAccessible(*menu);
    menu->setAccessibleName(Tr(HISTORY_MENU_NAME));
    menu->addActions({openInBrowser, copyAddress, remove, forgetSite, eraseByDate});
    menu->addSeparator();
    auto* sortMenu = new QMenu(Tr(SORT_BY_TEXT), menu);
    MakeMenuAccessible(*sortMenu);
    // An ampersand in the title marks its keyboard mnemonic; a title such as "&Sort" is announced
    // as "Sort".
    sortMenu->setAccessibleName(Tr(SORT_BY_TEXT).remove(QLatin1Char('&')));
    // The shown columns in their order, each doing what a click on its header does.
    for (int col : list.ShownColumns()) {
        const QString caption =
            list.model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        // The column is captured by value because the loop variable is gone by the time the item
        // is clicked.
        sortMenu->addAction(caption, &list, [&list, col] { list.OnColumnClick(col); });
    }
    // The sortBy action outlives this menu, while the submenu is the menu's child and is deleted
    // with it, so each call attaches a fresh one.
    sortBy->setMenu(sortMenu);
    menu->addAction(sortBy);
    menu->addSeparator();
    menu->addAction(about);
    return menu;
}
