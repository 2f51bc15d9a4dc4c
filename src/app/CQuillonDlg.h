#pragma once

#include "CDialogSeam.h"
#include "StartOptions.h"
#include "controls/DialogPainting.h"
#include "history/EraseProgress.h"
#include "session/SessionResults.h"
#include "update/VersionFetch.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPointer>

#include <memory>
#include <string>

class CBusyIndicator;
class CControlAnchors;
class CEraseByDateDlg;
class CEnhancedListCtrl;
class CFocusMark;
class CHistorySession;
class CProfileChooser;
class CStaticHyperLink;
class CxShadeButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

// The main window: the history file's path, "Show History", the list of
// rows, and the commands on them. The session does the work; the window
// asks the user, shows the session, and passes it the user's commands.
class CQuillonDlg : public QDialog {
    Q_OBJECT
public:
    // The window's identifiers of the controls it holds.
    enum {
        IDC_BANNER = 1000,
        IDC_PATH_LABEL = 1001,
        IDC_PATH = 1003,
        IDC_BROWSE = 1006,
        IDC_HELP = 1007,
        IDC_ABOUT = 1008,
        IDC_SHOW_HISTORY = 1009,
        IDC_UNUSED_EDIT = 1010,
        IDC_REPORT = 1011,
        IDC_REMOVE = 1012,
        IDC_SHOW_PASSWORD = 1013,
        IDC_SPARE = 1014,
        IDC_NEW_VERSION = 1015,
        IDC_REMOVE_ALL = 1016,
        IDC_HISTORY_LIST = 1018,
        IDC_DOWNLOAD = 1020,
        IDC_STATUS = 1021,
        IDC_BUSY = 1022,
        IDC_FILTER = 1023,
        IDC_SITE_COUNT = 1024,
        IDC_ERASE_BY_DATE = 1025,
        IDM_ABOUTBOX = 16,
    };

    explicit CQuillonDlg(QWidget* parent = nullptr);
    // The window as the command line asks for it: a file to load at once, no
    // version check.
    explicit CQuillonDlg(const CStartOptions& options, QWidget* parent = nullptr);
    ~CQuillonDlg() override;

    CProfileChooser& ProfileChooser() { return *m_profileChooser; }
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
    // Which controls follow the edges when the window is enlarged or, on a
    // small screen, smaller than designed.
    void AnchorControls();
    void FitToScreen();
    void SetTabOrder();
    void SetUpControls();
    void ConnectSession();
    void SetUpHistoryList();
    void SetUpButtons();
    void SetUpLinks();
    void SetUpBanner();
    void StartVersionCheck();
    QString BrowseStartFolder() const;
    void OnDropFiles(const QString& firstFile);
    // A path in the path box, as the system writes paths.
    void ShowPath(const QString& path);
    void OnActivate();
    // Runs once at set-up: labels drawn over the shaded surface, white edit
    // boxes. Qt keeps these colours, so nothing is asked at paint time.
    void OnCtlColor();
    void OnSize(int cx);
    void ResizeBanner(int width);
    void OnAbout();

    // What the session reports, shown.
    void BeginLoad();
    void FinishLoad(const CLoadReport& report);
    void OnSessionBusy(BusyWork work, bool busy);
    void OnEraseProgress(EraseStep step);
    void OnEraseFinished(const CEraseReport& report);
    // Every question before a removal has No as its default answer, so that
    // Enter alone never erases.
    static constexpr unsigned CONFIRM_REMOVAL = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    int ShowMessage(const QString& text, unsigned type);
    // A box captioned with the application's title, as boxes without a caption are.
    int ShowUntitledMessage(const QString& text, unsigned type);
    // One row warns once per run; several are named by their count.
    bool ConfirmRemoval(size_t rows);
    void FinishRemoveRows(const CEraseReport& report);
    // Whether the selected row's host names a site Forget This Site may forget.
    bool SelectedRowIsOfASite() const;
    void ConfirmForgetSite(const CSiteCount& count);
    // Why the site could not be counted, in the words of a failed erase.
    void ShowCountFailure(const CSiteCount& count);
    void FinishForgetSite(const CEraseReport& report);
    void FinishRemoveAll(const CEraseReport& report);
    // "Erase by Date" goes with "Remove All": allowed when it is.
    void SetUpEraseByDate();
    bool CanEraseByDate() const;
    void EraseChosenRange(const CVisitRange& range);
    void FinishEraseRange(const CEraseReport& report);
    // What an erase took from the list goes, and the next row is selected.
    void RemoveListRows(const CListRemoval& removal);
    // The filter field and the count of sites beside it.
    void SetUpFilter();
    void UpdateSiteCount();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the path box names the file shown; says so when it does not.
    bool ShownHistoryPath();
    // The summary line of an erase, or of what it had left once that is gone.
    void ShowEraseSummary(const CEraseOutcome& outcome, bool finishedLater = false,
                          const std::vector<CStoreOutcome>& stores = {});
    void ShowEraseFailure(const CEraseReport& report);
    int SelectedCount() const;

    // Members in the order of the window's design.
    QIcon m_hIcon;
    QFont m_smallLinkFont;
    QFont m_largeLinkFont;
    QFont m_headerFont;
    CShadedBackground m_background;
    QLineEdit* m_editPath = nullptr;
    // The path box's list of the profiles found.
    CProfileChooser* m_profileChooser = nullptr;
    int m_bWarnOnRemove = 0;
    CStaticHyperLink* m_linkHelp = nullptr;
    CStaticHyperLink* m_linkAbout = nullptr;
    CStaticHyperLink* m_linkNewVersion = nullptr;
    CxShadeButton* m_btnReport = nullptr;
    CxShadeButton* m_btnBrowse = nullptr;
    CxShadeButton* m_btnSpare = nullptr;
    CxShadeButton* m_btnShowHistory = nullptr;
    CxShadeButton* m_btnRemove = nullptr;
    CxShadeButton* m_btnShowPassword = nullptr;
    CxShadeButton* m_btnRemoveAll = nullptr;
    CxShadeButton* m_btnEraseByDate = nullptr;
    CEnhancedListCtrl* m_listHistory = nullptr;
    QLineEdit* m_editFilter = nullptr;
    QLabel* m_labelSites = nullptr;
    int m_bLayoutReady = 0;
    std::unique_ptr<CControlAnchors> m_anchors;
    int m_bResizingBanner = 0;
    QLabel* m_banner = nullptr;
    int m_bannerWidth = 0;
    int m_bannerHeight = 0;
    CStaticHyperLink* m_linkDownload = nullptr;

    CStartOptions m_startOptions;
    std::unique_ptr<CDialogSeam> m_dialogs;
    std::unique_ptr<CVersionFetch> m_versionCheck;
    QGroupBox* m_groupBox = nullptr;
    QLabel* m_labelPath = nullptr;
    QLineEdit* m_editUnused = nullptr;
    // What the last removal erased.
    QLabel* m_labelStatus = nullptr;
    CBusyIndicator* m_busy = nullptr;
    CFocusMark* m_focusMark = nullptr;
    // The open "Erase by Date" dialog, while there is one.
    QPointer<CEraseByDateDlg> m_eraseByDate;
    // The shown file, its load and every erase. As a member it goes before
    // the child controls do, so work that reads the list ends first.
    std::unique_ptr<CHistorySession> m_session;
};
