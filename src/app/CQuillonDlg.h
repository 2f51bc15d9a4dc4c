#pragma once

#include "CDialogSeam.h"
#include "CQuillonDlgUi.h"
#include "StartOptions.h"
#include "controls/DialogPainting.h"
#include "history/EraseProgress.h"
#include "session/SessionResults.h"
#include "update/VersionFetch.h"

#include <QDialog>
#include <QIcon>

#include <memory>
#include <string>

struct CCommandActions;
class CEraseRangePresenter;
class CForgetSitePresenter;
class CHistorySession;
class CRemoveAllPresenter;
class CRemoveRowsPresenter;
class CReportPresenter;
class QMenu;

// The main window: the history file's path, "Show History", the list of
// rows, and the commands on them. The session does the work; the window
// asks the user, shows the session, and passes it the user's commands.
class CQuillonDlg : public QDialog, public CQuillonDlgIds {
    Q_OBJECT
public:
    explicit CQuillonDlg(QWidget* parent = nullptr);
    // The window as the command line asks for it: a file to load at once, no
    // version check.
    explicit CQuillonDlg(const CStartOptions& options, QWidget* parent = nullptr);
    ~CQuillonDlg() override;

    CProfileChooser& ProfileChooser() { return *m_ui.profileChooser; }
    // Replaces the seam that shows message boxes and file dialogs (tests).
    void SetDialogSeam(std::unique_ptr<CDialogSeam> seam);
    CDialogSeam& Dialogs() { return *m_dialogs; }
    // The window's own menu with the About item; the caller owns it.
    QMenu* CreateSystemMenu();
    // The history list's menu, the same for the mouse and the keyboard; the
    // caller owns it.
    QMenu* CreateHistoryListMenu();
    // A load is under way; read by the list's selection handler.
    bool IsLoading() const;
    // Work runs off the window's thread (a removal, a report, a sort).
    bool IsBusy() const;
    // What the window shows and passes its commands to; tests read its rule.
    const CHistorySession& Session() const { return *m_session; }

public slots:
    void OnShowHistory();
    void OnBrowse();
    void OnReport();
    void OnRemove();
    void OnRemoveAll();
    // Forgets the host of the selected row: every address of it that may be erased.
    void OnForgetSite();
    // Opens the dialog that counts a time range's visits; Erase there erases them.
    void OnEraseByDate();
    // The selected row's address in the web browser; the selected addresses to the clipboard.
    void OnOpenInBrowser();
    void OnCopyAddress();
    void OnHistoryItemChanged();
    void OnHistoryListMenu(const QPoint& globalPos);
    void OnSysCommand(int nID);
    // The parent's side of a link click: the About link opens the About box.
    void OnLinkClicked(int ctrlId);
    // Asks host and port for the version file. No thread is started any more:
    // the request runs on the window's event loop, which never waits for it.
    void VersionCheckThreadProc(const std::string& host, int port, int timeoutMs);

signals:
    // A load has finished and the window shows its end state.
    void historyLoaded();
    // The version check has finished, whatever it found.
    void versionChecked();
    // A command whose work ran off the window's thread (a removal, a report)
    // has ended, and the window shows its end state.
    void commandFinished();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnInitDialog();
    void CreateControls();
    void SetUpControls();
    void ConnectSession();
    void StartVersionCheck();
    void OnDropFiles(const QString& firstFile);
    // A path in the path box, as the system writes paths.
    void ShowPath(const QString& path);
    void OnActivate();
    void OnSize(int cx);
    void OnAbout();

    // What the session reports, shown.
    void BeginLoad();
    void FinishLoad(const CLoadReport& report);
    void OnSessionBusy(BusyWork work, bool busy);
    void OnEraseProgress(EraseStep step);
    int ShowMessage(const QString& text, unsigned type);
    // The presenters of the report and the erases, and the window's parts
    // they ask and show through.
    void CreatePresenters();
    // The actions of the commands, run by the buttons, the menus and the keys.
    void SetUpCommands();
    // Every command's enabled state, after whatever may change it.
    void UpdateCommands();
    // "Report" and "Erase by Date" with a history of rows shown, else the download link.
    void ShowHistoryCommands(bool shown);
    int SelectedCount() const;

    // The controls, in the order of the window's design.
    CQuillonDlgUi m_ui;
    QIcon m_hIcon;
    CShadedBackground m_background;
    int m_bResizingBanner = 0;
    CStartOptions m_startOptions;
    std::unique_ptr<CDialogSeam> m_dialogs;
    std::unique_ptr<CVersionFetch> m_versionCheck;
    std::unique_ptr<CCommandActions> m_actions;
    bool m_historyShown = false;
    CReportPresenter* m_report = nullptr;
    CRemoveRowsPresenter* m_removeRows = nullptr;
    CRemoveAllPresenter* m_removeAll = nullptr;
    CForgetSitePresenter* m_forgetSite = nullptr;
    CEraseRangePresenter* m_eraseRange = nullptr;
    // The shown file, its load and every erase. As a member it goes before
    // the child controls do, so work that reads the list ends first.
    std::unique_ptr<CHistorySession> m_session;
};
