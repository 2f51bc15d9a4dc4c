#pragma once

class CEnhancedListCtrl;
class CHistorySession;
class QMenu;
class QAction;
class QWidget;

// What the window knows beyond the session's rule.
struct CCommandContext {
    bool historyShown = false; // a load ended with rows, and no Remove All followed
    int selectedRows = 0;
    bool siteSelected = false; // the selected row's host names a site to forget
};

// One action per command, shared by the buttons, the list's menu and the
// keys; the window owns them.
struct CCommandActions {
    explicit CCommandActions(QWidget* window);
    // Every command's enabled state, from the session's rule: the one place
    // that sets it.
    void Update(const CHistorySession& session, const CCommandContext& context) const;
    // The list's menu, the same for the mouse and the keyboard: the commands
    // on the selected rows, the list's sort, About. The caller owns it.
    QMenu* CreateListMenu(QWidget& window, CEnhancedListCtrl& list) const;

    QAction* showHistory;
    QAction* report;
    QAction* remove;
    QAction* removeAll;
    QAction* eraseByDate;
    QAction* forgetSite;
    QAction* openInBrowser;
    QAction* copyAddress;
    QAction* sortBy;
    QAction* about;
};
