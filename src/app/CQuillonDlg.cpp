#include "CQuillonDlg.h"

#include "AppSettings.h"
#include "CAboutDlg.h"
#include "CProfileChooser.h"
#include "CommandActions.h"
#include "DialogFolders.h"
#include "EraseRangePresenter.h"
#include "FilterField.h"
#include "ForgetSitePresenter.h"
#include "LayerTexts.h"
#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "ProductSettings.h"
#include "RemoveAllPresenter.h"
#include "RemoveRowsPresenter.h"
#include "ReportPresenter.h"
#include "SystemMenu.h"
#include "controls/CBusyIndicator.h"
#include "controls/CControlAnchors.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "controls/ResourceImages.h"
#include "history/HistoryRow.h"
#include "history/ProfileLocator.h"
#include "platform/FileOps.h"
#include "platform/Shell.h"
#include "platform/TempFolder.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"
#include "session/HistorySource.h"
#include "update/VersionCheck.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QShortcut>
#include <QUrl>

#include <initializer_list>

// The pictures are linked into a static library, which Qt does not register by itself.
static void InitResources() {
    Q_INIT_RESOURCE(veltrane);
}

CQuillonDlg::CQuillonDlg(QWidget* parent) : CQuillonDlg(CStartOptions(), parent) {}

CQuillonDlg::CQuillonDlg(const CStartOptions& options, QWidget* parent)
    : QDialog(parent), m_startOptions(options), m_dialogs(std::make_unique<CDialogSeam>()),
      m_actions(std::make_unique<CCommandActions>(this)),
      m_session(std::make_unique<CHistorySession>()) {
    InitResources();
    m_hIcon = LoadResourceIcon(128);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral(PRODUCT_NAME " - " MAKER_HOST_NAME));
    setFont(DialogFont(-DIALOG_FONT_PIXELS, QFont::Normal));
    // Opens at the designed size where the screen has room for it; the user
    // may enlarge it, never shrink it.
    setMinimumSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    resize(CLIENT_WIDTH, CLIENT_HEIGHT);
    CreateControls();
    OnInitDialog();
    // A file named on the command line loads once the window runs.
    if (!m_startOptions.historyFile.isEmpty())
        QMetaObject::invokeMethod(this, &CQuillonDlg::OnShowHistory, Qt::QueuedConnection);
}

// The session goes first, as a member: a load stops, work under way ends.
CQuillonDlg::~CQuillonDlg() = default;

void CQuillonDlg::SetDialogSeam(std::unique_ptr<CDialogSeam> seam) {
    m_dialogs = std::move(seam);
}

void CQuillonDlg::CreateControls() {
    m_ui.CreateUi(*this);
    m_ui.profileChooser =
        new CProfileChooser(m_ui.editPath, [this](const QString& file) { ShowPath(file); });
    for (CStaticHyperLink* link :
         {m_ui.linkHelp, m_ui.linkAbout, m_ui.linkNewVersion, m_ui.linkDownload})
        link->PreSubclassWindow();
    connect(m_ui.linkAbout, &CStaticHyperLink::linkClicked, this, &CQuillonDlg::OnLinkClicked);
    connect(m_ui.btnBrowse, &QPushButton::clicked, this, &CQuillonDlg::OnBrowse);
    SetUpCommands();
    connect(m_ui.listHistory, &CEnhancedListCtrl::menuRequested, this,
            &CQuillonDlg::OnHistoryListMenu);
    ConnectSession();
}

void CQuillonDlg::SetUpCommands() {
    const CCommandActions& a = *m_actions;
    const struct {
        QAction* action;
        void (CQuillonDlg::*handler)();
    } commands[] = {
        {a.showHistory, &CQuillonDlg::OnShowHistory},
        {a.report, &CQuillonDlg::OnReport},
        {a.remove, &CQuillonDlg::OnRemove},
        {a.removeAll, &CQuillonDlg::OnRemoveAll},
        {a.eraseByDate, &CQuillonDlg::OnEraseByDate},
        {a.forgetSite, &CQuillonDlg::OnForgetSite},
        {a.openInBrowser, &CQuillonDlg::OnOpenInBrowser},
        {a.copyAddress, &CQuillonDlg::OnCopyAddress},
        {a.about, &CQuillonDlg::OnAbout},
    };
    for (const auto& command : commands)
        connect(command.action, &QAction::triggered, this, command.handler);
    m_ui.btnShowHistory->FollowAction(a.showHistory);
    m_ui.btnReport->FollowAction(a.report);
    m_ui.btnRemove->FollowAction(a.remove);
    m_ui.btnRemoveAll->FollowAction(a.removeAll);
    m_ui.btnEraseByDate->FollowAction(a.eraseByDate);
    // Delete in the list removes the selected rows; Enter there, or a double
    // click, opens the row, and never reaches "Show History".
    auto* remove = new QShortcut(QKeySequence::Delete, m_ui.listHistory);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, a.remove, &QAction::trigger);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* open = new QShortcut(key, m_ui.listHistory);
        open->setContext(Qt::WidgetShortcut);
        connect(open, &QShortcut::activated, a.openInBrowser, &QAction::trigger);
    }
    connect(m_ui.listHistory, &QAbstractItemView::doubleClicked, a.openInBrowser,
            &QAction::trigger);
    // What the commands need changes with the selection and the rows shown.
    connect(m_ui.listHistory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQuillonDlg::OnHistoryItemChanged);
    QAbstractItemModel* model = m_ui.listHistory->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &CQuillonDlg::UpdateCommands);
    connect(model, &QAbstractItemModel::modelReset, this, &CQuillonDlg::UpdateCommands);
    connect(m_session.get(), &CHistorySession::loadEnded, this, &CQuillonDlg::UpdateCommands);
    ShowHistoryCommands(false);
}

void CQuillonDlg::UpdateCommands() {
    CCommandContext context;
    context.historyShown = m_historyShown;
    // Rows arriving during a load are not the user's selection.
    if (!m_session->IsLoading()) {
        const std::vector<int> rows = m_ui.listHistory->GetSelectedRows();
        context.selectedRows = static_cast<int>(rows.size());
        context.siteSelected =
            !rows.empty() &&
            CForgetSitePresenter::IsOfASite(m_ui.listHistory->GetItemText(rows[0], COL_URL));
    }
    m_actions->Update(*m_session, context);
    m_ui.btnBrowse->setEnabled(!m_session->IsLoading());
}

void CQuillonDlg::ShowHistoryCommands(bool shown) {
    m_historyShown = shown;
    m_ui.linkDownload->setVisible(!shown);
    m_ui.btnReport->setVisible(shown);
    m_ui.btnEraseByDate->setVisible(shown);
    UpdateCommands();
}

// The session's reports reach the window; a sort of the list counts as its work.
void CQuillonDlg::ConnectSession() {
    CHistorySession* session = m_session.get();
    connect(m_ui.listHistory, &CEnhancedListCtrl::busyChanged, session,
            &CHistorySession::SetSorting);
    connect(session, &CHistorySession::busyChanged, this, &CQuillonDlg::OnSessionBusy);
    connect(session, &CHistorySession::loadBegun, this, &CQuillonDlg::BeginLoad);
    connect(session, &CHistorySession::rowsArrived, m_ui.listHistory,
            [this](CRowStore& rows) { m_ui.listHistory->AppendRows(std::move(rows)); });
    connect(session, &CHistorySession::loadFinished, this, &CQuillonDlg::FinishLoad);
    connect(session, &CHistorySession::loadEnded, this, &CQuillonDlg::historyLoaded);
    connect(session, &CHistorySession::eraseProgress, this, &CQuillonDlg::OnEraseProgress);
    connect(session, &CHistorySession::remainderChanged, this,
            [this](const CEraseOutcome& outcome) {
                ShowEraseSummary(*m_ui.labelStatus, outcome, true);
            });
}

void CQuillonDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CQuillonDlgUi::FitToScreen(*this);
}

void CQuillonDlg::OnInitDialog() {
    // Working copies of history that a run which crashed or was killed left behind.
    platform::RemoveStaleTempFolders();
    // 2. The About item in the system menu where the system lets us add it,
    // and in the window's context menu (contextMenuEvent) in any case.
    AddSystemMenuItem(*this, IDM_ABOUTBOX, Tr(ABOUT_MENU_TEXT),
                      [this](int id) { OnSysCommand(id); });
    // 3. The window icon.
    setWindowIcon(m_hIcon);
    // 4. The report and the erases, each with its presenter; the first
    // single removal of the run warns.
    CreatePresenters();
    // 5. Every control's look and first state.
    SetUpControls();
    // 6. Files dropped onto the window.
    setAcceptDrops(true);
    // 7. The command line's file, the default profile's history file, or the placeholder.
    std::string path;
    if (!m_startOptions.historyFile.isEmpty())
        ShowPath(m_startOptions.historyFile);
    else if (FindDefaultBrowserHistoryFile(path))
        ShowPath(QString::fromStdString(path));
    else
        m_ui.editPath->setText(Tr(PATH_PLACEHOLDER));
    // 8. The version check, in the background, unless it is turned off.
    StartVersionCheck();
}

void CQuillonDlg::StartVersionCheck() {
    if (!VersionCheckEnabled(m_startOptions.noUpdateCheck, VersionCheckOffInSettings()))
        return;
    VersionCheckThreadProc(VERSION_CHECK_HOST, VERSION_CHECK_PORT, VERSION_CHECK_TIMEOUT_MS);
}

void CQuillonDlg::SetUpControls() {
    // 1.–3. The list, its header font and its row icon.
    m_ui.SetUpHistoryList();
    // 4., 5. The buttons and their first states.
    m_ui.SetUpButtons();
    // 6. Labels over the painted surface, white edit boxes.
    m_ui.OnCtlColor();
    // 7.–11. The links.
    m_ui.SetUpLinks();
    // 12. The banner.
    m_ui.SetUpBanner();
    // The filter over the list.
    new CFilterField(*m_ui.editFilter, *m_ui.labelSites, *m_ui.listHistory, *this);
}

void CQuillonDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_ui.anchors)
        m_ui.anchors->Apply(size());
    if (!isMinimized())
        OnSize(width());
}

void CQuillonDlg::OnSize(int cx) {
    if (!m_ui.bLayoutReady)
        return;
    m_bResizingBanner = 1;
    m_ui.ResizeBanner(cx);
    m_bResizingBanner = 0;
    update();
}

void CQuillonDlg::OnSessionBusy(BusyWork work, bool busy) {
    if (busy) {
        // The dialog's counts are of visits, not of a site.
        const bool countingVisits = work == BusyWork::CountingSite && m_eraseRange->DialogOpen();
        m_ui.busy->Begin(Tr(countingVisits ? BUSY_COUNTING_VISITS : BusyText(work)));
        m_ui.listHistory->SetLocked(true);
    } else {
        m_ui.busy->End();
        if (!m_ui.busy->IsBusy())
            m_ui.listHistory->SetLocked(false);
    }
    UpdateCommands();
}

// A long erase's busy line says which of its steps runs, and the bar how far it is.
void CQuillonDlg::OnEraseProgress(EraseStep step) {
    m_ui.busy->SetProgress(QString::fromStdString(EraseStepText(step)), static_cast<int>(step) + 1,
                           ERASE_STEPS);
}

bool CQuillonDlg::IsLoading() const {
    return m_session->IsLoading();
}

bool CQuillonDlg::IsBusy() const {
    return m_session->IsBusy();
}

int CQuillonDlg::ShowMessage(const QString& text, unsigned type) {
    return m_dialogs->MessageBox(this, text, QString::fromLatin1(MESSAGE_CAPTION), type);
}

void CQuillonDlg::CreatePresenters() {
    m_report = new CReportPresenter(
        *this, [this]() -> CDialogSeam& { return *m_dialogs; }, *m_session, *m_ui.listHistory,
        [this] { emit commandFinished(); });
    const CEraseView view{this,
                          [this]() -> CDialogSeam& { return *m_dialogs; },
                          m_session.get(),
                          m_ui.listHistory,
                          m_ui.editPath,
                          m_ui.labelStatus,
                          [this] { emit commandFinished(); }};
    m_removeRows = new CRemoveRowsPresenter(view, this);
    m_removeAll = new CRemoveAllPresenter(
        view,
        [this] {
            m_ui.listHistory->SetColumnWidth(COL_TITLE, TITLE_WIDTH);
            ShowHistoryCommands(false);
        },
        this);
    m_forgetSite = new CForgetSitePresenter(view, this);
    m_eraseRange = new CEraseRangePresenter(
        view, [this] { OnShowHistory(); }, this);
}

void CQuillonDlg::OnReport() {
    m_report->Run();
}

void CQuillonDlg::OnRemove() {
    m_removeRows->Run();
}

void CQuillonDlg::OnRemoveAll() {
    m_removeAll->Run();
}

void CQuillonDlg::OnForgetSite() {
    m_forgetSite->Run();
}

// Allowed as "Remove All" is.
void CQuillonDlg::OnEraseByDate() {
    if (m_actions->eraseByDate->isEnabled())
        m_eraseRange->Run();
}

void CQuillonDlg::OnHistoryItemChanged() {
    UpdateCommands();
}

int CQuillonDlg::SelectedCount() const {
    return static_cast<int>(m_ui.listHistory->GetSelectedRows().size());
}

void CQuillonDlg::OnOpenInBrowser() {
    const int row = m_ui.listHistory->GetSelectedRow();
    if (!m_session->CanRun(Command::OpenInBrowser, row >= 0 ? 1 : 0))
        return;
    // Only web addresses go to the browser: a history file may hold anything.
    const std::string url = m_ui.listHistory->GetItemText(row, COL_URL);
    const QString scheme = QUrl(QString::fromStdString(url)).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("ftp"))
        platform::ShellOpen(url, platform::Viewer::Browser);
}

void CQuillonDlg::OnCopyAddress() {
    if (!m_session->CanRun(Command::CopyAddress, SelectedCount()))
        return;
    QStringList urls;
    for (const int row : m_ui.listHistory->GetSelectedRows())
        urls << QString::fromStdString(m_ui.listHistory->GetItemText(row, COL_URL));
    if (!urls.isEmpty())
        QGuiApplication::clipboard()->setText(urls.join(QLatin1Char('\n')));
}

void CQuillonDlg::OnSysCommand(int nID) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        OnAbout();
}

void CQuillonDlg::OnLinkClicked(int ctrlId) {
    if (ctrlId == IDC_ABOUT)
        OnAbout();
}

void CQuillonDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CQuillonDlg::VersionCheckThreadProc(const std::string& host, int port, int timeoutMs) {
    m_versionCheck = std::make_unique<CVersionFetch>();
    FetchVersionFile(*m_versionCheck, host, port, timeoutMs, [this](const std::string& body) {
        std::string version;
        if (CheckForNewVersion(body, PRODUCT_VERSION, version)) {
            m_ui.linkNewVersion->setText(NewVersionMessage(version));
            m_ui.linkNewVersion->setFocusPolicy(Qt::TabFocus);
            m_ui.linkNewVersion->show();
        }
        emit versionChecked();
    });
}

void CQuillonDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivate();
}

void CQuillonDlg::paintEvent(QPaintEvent* event) {
    // Nothing is drawn while the banner moves; one paint follows.
    if (m_bResizingBanner)
        return;
    m_background.Paint(*this, event->region());
}

void CQuillonDlg::OnActivate() {
    // A fresh background on every activation.
    update();
}

QMenu* CQuillonDlg::CreateSystemMenu() {
    auto* menu = new QMenu(this);
    menu->addSeparator();
    menu->addAction(m_actions->about);
    return menu;
}

QMenu* CQuillonDlg::CreateHistoryListMenu() {
    // The commands on the selected rows, as the session's rule allows them.
    UpdateCommands();
    return m_actions->CreateListMenu(*this, *m_ui.listHistory);
}

void CQuillonDlg::OnHistoryListMenu(const QPoint& globalPos) {
    std::unique_ptr<QMenu> menu(CreateHistoryListMenu());
    menu->exec(globalPos);
}

void CQuillonDlg::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(CreateSystemMenu());
    menu->exec(event->globalPos());
}

// ---- Browse and drop ----

void CQuillonDlg::OnBrowse() {
    CFileDialogRequest request;
    request.initialName = QString::fromLatin1(BROWSE_INITIAL_NAME);
    // Profiles live in hidden folders such as ~/.mozilla.
    request.directory = HistoryBrowseFolder(m_ui.editPath->text());
    request.showHidden = true;
    request.filters = {Tr(BROWSE_FILTER_HISTORY), Tr(BROWSE_FILTER_ALL)};
    const CFileDialogResult chosen = m_dialogs->FileDialog(this, request);
    if (!chosen.accepted)
        return;
    RememberFolderOf(SETTING_HISTORY_FOLDER, chosen.path);
    ShowPath(chosen.path);
}

void CQuillonDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CQuillonDlg::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first file of a drop counts.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    OnDropFiles(urls.first().toLocalFile());
}

void CQuillonDlg::OnDropFiles(const QString& firstFile) {
    if (platform::PathExists(firstFile.toStdString()))
        ShowPath(firstFile);
}

void CQuillonDlg::ShowPath(const QString& path) {
    m_ui.editPath->setText(QDir::toNativeSeparators(path));
}
