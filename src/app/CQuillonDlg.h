#pragma once

#include "CDialogSeam.h"
#include "StartOptions.h"
#include "controls/CBackgroundTask.h"
#include "controls/DialogPainting.h"
#include "history/HistoryLoader.h"
#include "rows/CRowStore.h"
#include "update/VersionFetch.h"

#include <QDialog>
#include <QFont>
#include <QIcon>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct CEraseOutcome;
class CBusyIndicator;
class CControlAnchors;
class CEnhancedListCtrl;
class CFocusMark;
class CStaticHyperLink;
class CxShadeButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

// The main window: the history file's path, "Show History", the list of
// rows, and the commands on them.
class CQuillonDlg : public QDialog, private CHistorySink {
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
        IDM_ABOUTBOX = 16,
    };

    explicit CQuillonDlg(QWidget* parent = nullptr);
    // The window as the command line asks for it: a file to load at once, no
    // version check.
    explicit CQuillonDlg(const CStartOptions& options, QWidget* parent = nullptr);
    ~CQuillonDlg() override;

    // Replaces the seam that shows message boxes and file dialogs (tests).
    void SetDialogSeam(std::unique_ptr<CDialogSeam> seam);
    CDialogSeam& Dialogs() { return *m_dialogs; }
    // The window's own menu with the About item; the caller owns it.
    QMenu* CreateSystemMenu();
    // The history list's menu, the same for the mouse and the keyboard; the
    // caller owns it.
    QMenu* CreateHistoryListMenu();
    // A load is under way; read by the list's selection handler.
    bool IsLoading() const { return m_bLoading.load() != 0; }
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
    // Which controls follow the edges when the window is enlarged.
    void AnchorControls();
    void SetTabOrder();
    void SetUpControls();
    void SetUpHistoryList();
    void SetUpButtons();
    void SetUpLinks();
    void SetUpBanner();
    void StartVersionCheck();
    QString BrowseStartFolder() const;
    void OnDropFiles(const QString& firstFile);
    void OnActivate();
    // Runs once at set-up: labels drawn over the shaded surface, white edit
    // boxes. Qt keeps these colours, so nothing is asked at paint time.
    void OnCtlColor();
    void OnSize(int cx);
    void ResizeBanner(int width);
    void OnAbout();

    // The loading thread and its steps.
    static unsigned ShowHistoryThreadProc(CQuillonDlg* dlg);
    void BeginLoad();
    int LoadHistory(CLoadOutcome& outcome);
    void FinishLoad(int result, const CLoadOutcome& outcome);
    // Rows reach the list in batches, through the window's event queue.
    void AddHistoryRow(std::string_view url, std::string_view title, std::string_view visits,
                       std::string_view visitedDate, std::string_view rowId) override;
    bool IsCancelled() const override { return m_bCancelLoad.load(); }
    void FlushRows();
    void AppendHistoryRows(CRowStore& rows);
    void PostToWindow(std::function<void()> step);

    // Every question before a removal has No as its default answer, so that
    // Enter alone never erases.
    static constexpr unsigned CONFIRM_REMOVAL = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    int ShowMessage(const QString& text, unsigned type);
    // A box captioned with the application's title, as boxes without a caption are.
    int ShowUntitledMessage(const QString& text, unsigned type);
    // Work that takes long runs off the window's thread; meanwhile the window
    // says it is busy, and no other command or sort starts.
    void BeginBusy(const QString& what);
    void EndBusy();
    void FinishRemove(int row, int result, const CEraseOutcome& outcome);
    // Several selected rows, after one question.
    void RemoveSelectedRows(const std::vector<int>& rows);
    void FinishRemoveRows(const std::vector<int>& rows, int result, const CEraseOutcome& outcome);
    void ConfirmForgetSite(const std::string& path, const std::string& host, long long count);
    void FinishForgetSite(const std::string& host, int result, const CEraseOutcome& outcome);
    // The filter field and the count of sites beside it.
    void SetUpFilter();
    void UpdateSiteCount();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closes Firefox when it holds the file and the user agrees, then erases.
    void RemoveAllHistory(const std::string& path);
    void EraseAllHistory(const std::string& path);
    void FinishRemoveAll(int result, const CEraseOutcome& outcome);
    // The history file whose rows the list shows; false, after saying so,
    // when the path box names another one now.
    bool ShownHistoryPath(std::string& path);
    void ShowEraseSummary(const CEraseOutcome& outcome);

    // Members in the order of the window's design.
    QIcon m_hIcon;
    QFont m_smallLinkFont;
    QFont m_largeLinkFont;
    QFont m_headerFont;
    CShadedBackground m_background;
    // Set from the load's first step until its rows are all in the list, so
    // that the selection handler ignores the rows' arrival.
    std::atomic<int> m_bLoading{0};
    QLineEdit* m_editPath = nullptr;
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
    // A removal's or a report's work. As a member it goes before the child
    // controls do, so the window waits for it before the list it reads goes.
    CBackgroundTask m_task{this};

    // Loading thread state. m_loadPath and the pending batch belong to the
    // worker while it runs.
    std::thread m_loadThread;
    std::atomic<bool> m_bCancelLoad{false};
    // Set from the click until the end state is complete, wider than
    // m_bLoading on both sides: a second "Show History" (Enter before the
    // buttons grey, or a click while an end box is open) is ignored.
    std::atomic<bool> m_bLoadRunning{false};
    std::string m_loadPath;
    // The trimmed path of the last load, which removals act on.
    std::string m_shownPath;
    CRowStore m_pendingRows;
    std::chrono::steady_clock::time_point m_lastFlush;
};
