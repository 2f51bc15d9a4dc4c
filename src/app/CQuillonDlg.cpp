#include "CQuillonDlg.h"

#include "AppSettings.h"
#include "CAboutDlg.h"
#include "CEraseByDateDlg.h"
#include "CProfileChooser.h"
#include "DialogFolders.h"

#include "DialogUnits.h"
#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "MenuAccessibility.h"
#include "ProductSettings.h"
#include "SystemMenu.h"
#include "controls/CBusyIndicator.h"
#include "controls/CControlAnchors.h"
#include "controls/CEnhancedListCtrl.h"
#include "controls/CFocusMark.h"
#include "controls/CStaticHyperLink.h"
#include "controls/CxShadeButton.h"
#include "controls/DialogPainting.h"
#include "controls/ResourceImages.h"
#include "controls/WinFont.h"
#include "history/HistoryRow.h"
#include "history/ProfileLocator.h"
#include "platform/BrowserFolders.h"
#include "platform/FileOps.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "session/CHistorySession.h"
#include "session/EraseTexts.h"
#include "update/VersionCheck.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include <initializer_list>

// The pictures are linked into a static library, which Qt does not register by itself.
static void InitResources() {
    Q_INIT_RESOURCE(veltrane);
}

namespace {

constexpr int CLIENT_WIDTH = DluX(495);
constexpr int CLIENT_HEIGHT = DluY(333);
// The least a screen too small for the designed size gets: the filter keeps
// a useful width, the list its header and a row, every button its place.
constexpr int SMALLEST_CLIENT_WIDTH = DluX(360);
constexpr int SMALLEST_CLIENT_HEIGHT = DluY(213);

QFont DialogFont(int height, int weight) {
    return CreateWinFont(QString::fromLatin1(DIALOG_FONT_FACE), height, weight);
}

const char* BusyText(BusyWork work) {
    switch (work) {
    case BusyWork::Removing:
        return BUSY_REMOVING;
    case BusyWork::CountingSite:
        return BUSY_COUNTING;
    case BusyWork::ClosingBrowser:
        return BUSY_CLOSING_FIREFOX;
    case BusyWork::SavingReport:
        return BUSY_SAVING_REPORT;
    case BusyWork::Sorting:
        return BUSY_SORTING;
    }
    return "";
}

} // namespace

CQuillonDlg::CQuillonDlg(QWidget* parent) : CQuillonDlg(CStartOptions(), parent) {}

CQuillonDlg::CQuillonDlg(const CStartOptions& options, QWidget* parent)
    : QDialog(parent), m_startOptions(options), m_dialogs(std::make_unique<CDialogSeam>()),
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

// The controls of the window, in tab order.
void CQuillonDlg::CreateControls() {
    m_btnShowHistory = Place(new CxShadeButton(this), IDC_SHOW_HISTORY, DluRect(200, 103, 95, 25));
    m_btnShowHistory->setText(QString::fromLatin1(SHOW_HISTORY_TEXT));
    m_btnShowHistory->setDefault(true);
    m_banner = Place(new QLabel(this), IDC_BANNER, DluRect(0, 0, 497, 68));
    m_banner->setPixmap(LoadResourceBitmap(130));
    m_banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_banner->setAccessibleName(QStringLiteral(PRODUCT_NAME));
    m_groupBox = Place(new QGroupBox(this), -1, DluRect(6, 68, 480, 70));
    m_labelPath = Place(new QLabel(QStringLiteral("Firefox History File:"), this), IDC_PATH_LABEL,
                        DluRect(34, 83, 85, 9));
    m_labelPath->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_editPath = Place(new QLineEdit(this), IDC_PATH, DluRect(127, 81, 271, 14));
    m_editPath->setAccessibleName(m_labelPath->text());
    m_editPath->setAcceptDrops(false); // files dropped on it go to the window
    m_labelPath->setBuddy(m_editPath);
    m_profileChooser =
        new CProfileChooser(m_editPath, [this](const QString& file) { ShowPath(file); });
    m_btnReport = Place(new CxShadeButton(this), IDC_REPORT, DluRect(6, 305, 69, 19));
    m_btnReport->setText(QStringLiteral("Report"));
    m_btnBrowse = Place(new CxShadeButton(this), IDC_BROWSE, DluRect(404, 81, 21, 14));
    m_linkHelp = Place(new CStaticHyperLink(this), IDC_HELP, DluRect(438, 55, 25, 9));
    m_linkHelp->setText(QStringLiteral("Help"));
    m_linkAbout = Place(new CStaticHyperLink(this), IDC_ABOUT, DluRect(468, 55, 24, 9));
    m_linkAbout->setText(QStringLiteral("About"));
    m_btnRemove = Place(new CxShadeButton(this), IDC_REMOVE, DluRect(333, 305, 69, 19));
    m_btnRemove->setText(QStringLiteral("&Remove"));
    m_btnShowPassword = Place(new CxShadeButton(this), IDC_SHOW_PASSWORD, DluRect(24, 113, 32, 17));
    m_btnShowPassword->setText(QStringLiteral("Show Password"));
    m_btnShowPassword->hide();
    m_listHistory = Place(new CEnhancedListCtrl(this), IDC_HISTORY_LIST, DluRect(6, 147, 480, 145));
    m_listHistory->setAccessibleName(QStringLiteral("Firefox History"));
    m_editUnused = Place(new QLineEdit(this), IDC_UNUSED_EDIT, DluRect(96, 119, 43, 12));
    m_editUnused->hide();
    m_btnSpare = Place(new CxShadeButton(this), IDC_SPARE, DluRect(402, 113, 20, 13));
    m_btnSpare->hide();
    m_linkNewVersion = Place(new CStaticHyperLink(this), IDC_NEW_VERSION, DluRect(8, 56, 189, 9));
    m_linkDownload = Place(new CStaticHyperLink(this), IDC_DOWNLOAD, DluRect(6, 312, 210, 9));
    m_linkDownload->setText(QStringLiteral("Download 100+ Free Password Security Tools"));
    m_btnRemoveAll = Place(new CxShadeButton(this), IDC_REMOVE_ALL, DluRect(416, 305, 70, 19));
    // Not "&Remove All": Alt+R stays the single removal's key alone.
    m_btnRemoveAll->setText(QString::fromLatin1(REMOVE_ALL_TEXT));
    // Left of the removals, in the room the row of buttons leaves.
    m_btnEraseByDate = Place(new CxShadeButton(this), IDC_ERASE_BY_DATE, DluRect(247, 305, 72, 19));
    m_btnEraseByDate->setText(QString::fromUtf8(ERASE_BY_DATE_TEXT));
    // Left of "Show History", where the file row leaves room.
    m_labelStatus = Place(new QLabel(this), IDC_STATUS, DluRect(12, 104, 184, 26));
    m_labelStatus->setWordWrap(true);
    m_labelStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelStatus->hide();
    // Over the summary's place, while long work runs.
    m_busy = Place(new CBusyIndicator(this), IDC_BUSY, DluRect(12, 104, 184, 26));
    // Right of "Show History": the filter, and how many sites the list shows.
    m_editFilter = Place(new QLineEdit(this), IDC_FILTER, DluRect(302, 104, 176, 13));
    m_labelSites = Place(new QLabel(this), IDC_SITE_COUNT, DluRect(302, 119, 176, 10));
    // Pictures and frames lie under the controls they surround.
    m_groupBox->lower();
    m_banner->lower();
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    AnchorControls();
    m_focusMark = new CFocusMark(this);

    for (CStaticHyperLink* link : {m_linkHelp, m_linkAbout, m_linkNewVersion, m_linkDownload})
        link->PreSubclassWindow();
    connect(m_linkAbout, &CStaticHyperLink::linkClicked, this, &CQuillonDlg::OnLinkClicked);
    connect(m_btnShowHistory, &QPushButton::clicked, this, &CQuillonDlg::OnShowHistory);
    connect(m_btnBrowse, &QPushButton::clicked, this, &CQuillonDlg::OnBrowse);
    connect(m_btnReport, &QPushButton::clicked, this, &CQuillonDlg::OnReport);
    connect(m_btnRemove, &QPushButton::clicked, this, &CQuillonDlg::OnRemove);
    connect(m_btnRemoveAll, &QPushButton::clicked, this, &CQuillonDlg::OnRemoveAll);
    connect(m_btnEraseByDate, &QPushButton::clicked, this, &CQuillonDlg::OnEraseByDate);
    connect(m_listHistory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQuillonDlg::OnHistoryItemChanged);
    connect(m_listHistory, &CEnhancedListCtrl::menuRequested, this,
            &CQuillonDlg::OnHistoryListMenu);
    ConnectSession();
}

// The session's reports reach the window; a sort of the list counts as its work.
void CQuillonDlg::ConnectSession() {
    CHistorySession* session = m_session.get();
    connect(m_listHistory, &CEnhancedListCtrl::busyChanged, session, &CHistorySession::SetSorting);
    connect(session, &CHistorySession::busyChanged, this, &CQuillonDlg::OnSessionBusy);
    connect(session, &CHistorySession::loadBegun, this, &CQuillonDlg::BeginLoad);
    connect(session, &CHistorySession::rowsArrived, m_listHistory,
            [this](CRowStore& rows) { m_listHistory->AppendRows(std::move(rows)); });
    connect(session, &CHistorySession::loadFinished, this, &CQuillonDlg::FinishLoad);
    connect(session, &CHistorySession::loadEnded, this, &CQuillonDlg::historyLoaded);
    connect(session, &CHistorySession::siteCounted, this, &CQuillonDlg::ConfirmForgetSite);
    connect(session, &CHistorySession::eraseProgress, this, &CQuillonDlg::OnEraseProgress);
    connect(session, &CHistorySession::eraseFinished, this, &CQuillonDlg::OnEraseFinished);
    connect(session, &CHistorySession::remainderChanged, this,
            [this](const CEraseOutcome& outcome) { ShowEraseSummary(outcome, true); });
}

void CQuillonDlg::AnchorControls() {
    using A = CControlAnchors;
    m_anchors = std::make_unique<CControlAnchors>(QSize(CLIENT_WIDTH, CLIENT_HEIGHT));
    // The list takes the room, or gives it up on a small screen; the buttons
    // under it keep to the bottom edge, the removals at the right.
    m_anchors->Add(m_listHistory, A::GROW_WIDTH | A::GROW_HEIGHT);
    m_anchors->Add(m_btnReport, A::FOLLOW_BOTTOM);
    m_anchors->Add(m_btnRemove, A::FOLLOW_RIGHT | A::FOLLOW_BOTTOM);
    m_anchors->Add(m_btnRemoveAll, A::FOLLOW_RIGHT | A::FOLLOW_BOTTOM);
    m_anchors->Add(m_btnEraseByDate, A::FOLLOW_RIGHT | A::FOLLOW_BOTTOM);
    // Narrower than designed, the boxes and the link give up width and what
    // sits right of them moves along; enlarged, they stay as designed.
    m_anchors->Add(m_linkDownload, A::FOLLOW_BOTTOM | A::NARROW_WIDTH);
    using Controls = std::initializer_list<QWidget*>;
    for (QWidget* control : Controls{m_groupBox, m_editPath, m_editFilter, m_labelSites})
        m_anchors->Add(control, A::NARROW_WIDTH);
    for (QWidget* control : Controls{m_btnBrowse, m_linkHelp, m_linkAbout})
        m_anchors->Add(control, A::NARROW_FOLLOW_RIGHT);
}

void CQuillonDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitToScreen();
}

// The whole window on the work area of the screen it opens on: the designed
// size where it fits, else the largest that fits, down to the smallest at
// which every control keeps its place.
void CQuillonDlg::FitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // 1. The room for the client area: the work area less the frame.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const QSize room = available.size() - frameExtra;
    // 2. The least the user may shrink it to, and the size it takes now.
    const QSize smallest(SMALLEST_CLIENT_WIDTH, SMALLEST_CLIENT_HEIGHT);
    setMinimumSize(QSize(CLIENT_WIDTH, CLIENT_HEIGHT).boundedTo(room).expandedTo(smallest));
    const QSize fitting = size().boundedTo(room).expandedTo(minimumSize());
    if (fitting != size())
        resize(fitting);
    // 3. Moved onto the work area, its top left corner first.
    const QRect frame = frameGeometry();
    const int x = std::clamp(frame.x(), available.left(),
                             std::max(available.left(), available.right() - frame.width() + 1));
    const int y = std::clamp(frame.y(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1));
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

// The template's controls in their order, the filter just before the list
// it filters, "Erase by Date" after the removals, and then the links, which
// the keyboard reaches too.
void CQuillonDlg::SetTabOrder() {
    QWidget* const order[] = {m_btnRemove,    m_editFilter,     m_listHistory,
                              m_btnRemoveAll, m_btnEraseByDate, m_linkHelp,
                              m_linkAbout,    m_linkNewVersion, m_linkDownload};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void CQuillonDlg::OnInitDialog() {
    // Working copies of history that a run which crashed or was killed left behind.
    platform::RemoveStaleTempFolders();
    // 2. The About item in the system menu where the system lets us add it,
    // and in the window's context menu (contextMenuEvent) in any case.
    AddSystemMenuItem(*this, IDM_ABOUTBOX, QString::fromLatin1(ABOUT_MENU_TEXT),
                      [this](int id) { OnSysCommand(id); });
    // 3. The window icon.
    setWindowIcon(m_hIcon);
    // 4. The first single removal of the run warns.
    m_bWarnOnRemove = 1;
    // 5. Every control's look and first state.
    SetUpControls();
    // 6. Files dropped onto the window.
    setAcceptDrops(true);
    // 7. The command line's file, the default profile's history file, or the placeholder.
    std::string path;
    if (!m_startOptions.historyFile.isEmpty())
        ShowPath(m_startOptions.historyFile);
    else if (FindDefaultHistoryFile(path))
        ShowPath(QString::fromStdString(path));
    else
        m_editPath->setText(QString::fromLatin1(PATH_PLACEHOLDER));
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
    SetUpHistoryList();
    // 4., 5. The buttons and their first states.
    SetUpButtons();
    // 6. Labels over the painted surface, white edit boxes.
    OnCtlColor();
    // 7.–11. The links.
    SetUpLinks();
    // 12. The banner.
    SetUpBanner();
    // The filter over the list.
    SetUpFilter();
    // "Erase by Date", in step with "Remove All".
    SetUpEraseByDate();
}

void CQuillonDlg::SetUpHistoryList() {
    CEnhancedListCtrl& list = *m_listHistory;
    list.horizontalHeader()->setSectionsMovable(true);
    // Shift, Ctrl and Ctrl+A select several rows; Delete removes them.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* remove = new QShortcut(QKeySequence::Delete, &list);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &CQuillonDlg::OnRemove);
    // Enter in the list, or a double click, opens the row; Enter never reaches
    // "Show History" from there.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* open = new QShortcut(key, &list);
        open->setContext(Qt::WidgetShortcut);
        connect(open, &QShortcut::activated, this, &CQuillonDlg::OnOpenInBrowser);
    }
    connect(&list, &QAbstractItemView::doubleClicked, this, &CQuillonDlg::OnOpenInBrowser);
    // The columns as HISTORY_COLUMNS describes them; the list adds the colours itself.
    for (const CHistoryColumnInfo& column : HISTORY_COLUMNS) {
        if (column.index >= HISTORY_TEXT_CELLS)
            break;
        list.InsertColumn(column.index, QString::fromLatin1(column.caption),
                          column.shown ? InitialColumnWidth(column.index) : 0);
    }
    list.AddFixedColumn(COL_ROW_ID);
    list.EnableColorColumns();
    for (const CHistoryColumnInfo& column : HISTORY_COLUMNS)
        if (column.sortKind != SORT_NONE)
            list.SetColumnSortType(column.index, column.sortKind);
    list.SetSortArrow(COL_URL, 1);
    list.SetHeaderHeight(28);
    list.SetAccessibleRows({COL_URL, COL_TITLE}, QStringLiteral("website"),
                           QStringLiteral("websites"));

    m_headerFont = DialogFont(12, 600);
    list.horizontalHeader()->setFont(m_headerFont);
    list.SetRowIcon(LoadResourceIcon(146));
}

void CQuillonDlg::SetUpButtons() {
    m_btnShowHistory->SetButtonFont(QString::fromLatin1(DIALOG_FONT_FACE), 12, 600, false, false);
    const struct {
        CxShadeButton* button;
        const char* tip;
        int icon;
        unsigned alignment;
        int disabledIcon;
        int hoverIcon;
        int offset;
    } buttons[] = {
        {m_btnShowHistory, "Click here to view web browsing history from Firefox", 138,
         CxShadeButton::ICON_LEFT, 153, 139, 8},
        {m_btnBrowse, "Select the Firefox History file", 137, CxShadeButton::ICON_ABOVE, 152, 134,
         2},
        {m_btnReport, "Save the Firefox history list to HTML/XML/TEXT/CSV file.", 135,
         CxShadeButton::ICON_LEFT, 151, 136, 10},
        {m_btnRemove, "Remove the selected website data from Firefox history file.", 158,
         CxShadeButton::ICON_LEFT, 159, 160, 8},
        {m_btnRemoveAll, "Remove All the website data from Firefox History file.", 161,
         CxShadeButton::ICON_LEFT, 162, 163, 4},
        {m_btnEraseByDate, ERASE_BY_DATE_TIP, 0, CxShadeButton::ICON_LEFT, 0, 0, 0},
    };
    for (const auto& b : buttons) {
        b.button->SetButtonTips(QString::fromLatin1(b.tip), QString());
        b.button->BuildShades();
        b.button->m_textColor = RGB(0, 0, 0);
        b.button->m_hoverTextColor = RGB(255, 0, 0);
        b.button->SetButtonIcon(b.icon, b.alignment, b.disabledIcon, b.hoverIcon, b.offset);
    }
    // An icon-only button is named for screen readers by what it does.
    m_btnBrowse->setAccessibleName(m_btnBrowse->toolTip());

    m_btnReport->hide();
    m_btnReport->setEnabled(false);
    m_btnRemove->setEnabled(false);
    m_btnRemoveAll->setEnabled(false);
    m_btnShowPassword->setEnabled(false);
}

void CQuillonDlg::SetUpLinks() {
    // 7., 8. Help and About.
    m_smallLinkFont = DialogFont(13, QFont::Bold);
    m_linkHelp->setFont(m_smallLinkFont);
    m_linkAbout->setFont(m_smallLinkFont);
    m_linkAbout->m_notifyParent = true;
    // 9. Help opens the product's page, with a tip.
    m_linkHelp->SetLinkUrl(QStringLiteral(PRODUCT_PAGE_URL));
    m_linkHelp->m_tipEnabled = true;
    m_linkHelp->SetLinkTip(QStringLiteral("Click here to get the latest version of Veltrane"));
    // 10. The new-version label.
    m_largeLinkFont = DialogFont(14, QFont::Bold);
    m_linkNewVersion->setFont(m_largeLinkFont);
    m_linkNewVersion->SetLinkUrl(QStringLiteral(PRODUCT_PAGE_URL));
    m_linkNewVersion->m_tipEnabled = true;
    m_linkNewVersion->SetLinkTip(QStringLiteral("Click here to get New version of Veltrane"));
    m_linkNewVersion->m_tip.SetTipBkColor(RGB(255, 255, 204));
    m_linkNewVersion->m_tip.SetTipTextColor(RGB(0, 0, 0));
    m_linkNewVersion->m_normalColor = RGB(16, 16, 16);
    // 11. The download label.
    m_linkDownload->setFont(m_largeLinkFont);
    m_linkDownload->SetLinkUrl(QStringLiteral(MAKER_DOWNLOAD_URL));
    m_linkDownload->m_tipEnabled = true;
    m_linkDownload->m_normalColor = RGB(0, 0, 0);
    m_linkDownload->m_hoverColor = RGB(255, 0, 0);
    m_linkDownload->SetLinkTip(
        QStringLiteral("Click here to download more Free Password Security Tools from Orvexa"));
    // Keyboard links, after the template's controls; the new-version label
    // once it has something to say. Qt orders only controls that take focus.
    for (CStaticHyperLink* link : {m_linkHelp, m_linkAbout, m_linkNewVersion, m_linkDownload})
        link->setFocusPolicy(Qt::TabFocus);
    SetTabOrder();
    m_linkNewVersion->setFocusPolicy(Qt::NoFocus);
}

void CQuillonDlg::SetUpBanner() {
    const QPixmap picture = LoadResourceBitmap(130);
    m_bannerWidth = picture.isNull() ? m_banner->width() : picture.width();
    m_bannerHeight = picture.isNull() ? m_banner->height() : picture.height();
    m_bLayoutReady = 1;
    ResizeBanner(CLIENT_WIDTH);
}

// The banner spans the width, in the proportion measured at set-up.
void CQuillonDlg::ResizeBanner(int width) {
    const unsigned cx = static_cast<unsigned>(width);
    m_banner->resize(width, static_cast<int>(cx * static_cast<unsigned>(m_bannerHeight) /
                                             static_cast<unsigned>(m_bannerWidth)));
    m_banner->show();
}

void CQuillonDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_anchors)
        m_anchors->Apply(size());
    if (!isMinimized())
        OnSize(width());
}

void CQuillonDlg::OnSize(int cx) {
    if (!m_bLayoutReady)
        return;
    m_bResizingBanner = 1;
    ResizeBanner(cx);
    m_bResizingBanner = 0;
    update();
}

void CQuillonDlg::OnSessionBusy(BusyWork work, bool busy) {
    if (busy) {
        // The dialog's counts are of visits, not of a site.
        const bool countingVisits = work == BusyWork::CountingSite && m_eraseByDate;
        m_busy->Begin(QString::fromLatin1(countingVisits ? BUSY_COUNTING_VISITS : BusyText(work)));
        m_listHistory->SetLocked(true);
        return;
    }
    m_busy->End();
    if (!m_busy->IsBusy())
        m_listHistory->SetLocked(false);
}

// A long erase's busy line says which of its steps runs, and the bar how far it is.
void CQuillonDlg::OnEraseProgress(EraseStep step) {
    m_busy->SetProgress(QString::fromLatin1(EraseStepText(step)), static_cast<int>(step) + 1,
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

int CQuillonDlg::ShowUntitledMessage(const QString& text, unsigned type) {
    return m_dialogs->MessageBox(this, text, QCoreApplication::applicationName(), type);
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
            m_linkNewVersion->setText(QString::fromStdString(NewVersionText(version)));
            m_linkNewVersion->setFocusPolicy(Qt::TabFocus);
            m_linkNewVersion->show();
        }
        emit versionChecked();
    });
}

void CQuillonDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivate();
}

void CQuillonDlg::OnCtlColor() {
    SetTransparentLabel(*m_labelPath);
    SetTransparentLabel(*m_labelStatus);
    SetWhiteEditBox(*m_editPath);
    SetWhiteEditBox(*m_editUnused);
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
    menu->addAction(QString::fromLatin1(ABOUT_MENU_TEXT), this,
                    [this] { OnSysCommand(IDM_ABOUTBOX); });
    return menu;
}

QMenu* CQuillonDlg::CreateHistoryListMenu() {
    // A child of the window, named, so that a screen reader finds it and its items.
    auto* menu = new QMenu(this);
    MakeMenuAccessible(*menu);
    menu->setAccessibleName(QString::fromLatin1(HISTORY_MENU_NAME));
    // The commands on the selected rows, as the session's rule allows them.
    const int selected = SelectedCount();
    const struct {
        const char* text;
        void (CQuillonDlg::*handler)();
        Command command;
    } commands[] = {
        {OPEN_IN_BROWSER_TEXT, &CQuillonDlg::OnOpenInBrowser, Command::OpenInBrowser},
        {COPY_ADDRESS_TEXT, &CQuillonDlg::OnCopyAddress, Command::CopyAddress},
        {REMOVE_MENU_TEXT, &CQuillonDlg::OnRemove, Command::Remove},
        {FORGET_SITE_TEXT, &CQuillonDlg::OnForgetSite, Command::ForgetSite},
    };
    for (const auto& item : commands)
        menu->addAction(QString::fromLatin1(item.text), this, item.handler)
            ->setEnabled(m_session->CanRun(item.command, selected) &&
                         (item.command != Command::ForgetSite || SelectedRowIsOfASite()));
    menu->addAction(QString::fromUtf8(ERASE_BY_DATE_TEXT), this, &CQuillonDlg::OnEraseByDate)
        ->setEnabled(CanEraseByDate());
    menu->addSeparator();
    QMenu* sortBy = menu->addMenu(QString::fromLatin1(SORT_BY_TEXT));
    MakeMenuAccessible(*sortBy);
    sortBy->setAccessibleName(QString(QLatin1String(SORT_BY_TEXT)).remove(QLatin1Char('&')));
    sortBy->menuAction()->setEnabled(m_session->CanRun(Command::Sort));
    // The shown columns in their order, each doing what a click on its header does.
    for (int col : m_listHistory->ShownColumns()) {
        const QString caption =
            m_listHistory->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        sortBy->addAction(caption, m_listHistory,
                          [this, col] { m_listHistory->OnColumnClick(col); });
    }
    menu->addSeparator();
    menu->addAction(QString::fromLatin1(ABOUT_MENU_TEXT), this, &CQuillonDlg::OnAbout);
    return menu;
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
    request.directory = BrowseStartFolder();
    request.showHidden = true;
    request.filters = {QString::fromLatin1(BROWSE_FILTER_HISTORY),
                       QString::fromLatin1(BROWSE_FILTER_ALL)};
    const CFileDialogResult chosen = m_dialogs->FileDialog(this, request);
    if (!chosen.accepted)
        return;
    RememberFolderOf(SETTING_HISTORY_FOLDER, chosen.path);
    ShowPath(chosen.path);
}

// Where the history is: the folder of the path in the box when that folder
// exists, else the folder last browsed to, else Firefox's profiles folder,
// else Documents; never the working folder.
QString CQuillonDlg::BrowseStartFolder() const {
    const QString path =
        QString::fromStdString(std::string(platform::Trim(m_editPath->text().toStdString())));
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isAbsolute()) {
        const QFileInfo folder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
        if (folder.isDir())
            return QDir::toNativeSeparators(folder.absoluteFilePath());
    }
    if (const QString remembered = RememberedFolder(SETTING_HISTORY_FOLDER); !remembered.isEmpty())
        return remembered;
    std::string browserFolder;
    if (platform::FindBrowserFolder(browserFolder))
        return QString::fromStdString(browserFolder);
    return DocumentsFolder();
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
    m_editPath->setText(QDir::toNativeSeparators(path));
}
