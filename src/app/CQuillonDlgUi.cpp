#include "CQuillonDlgUi.h"

#include "DialogUnits.h"
#include "LayerTexts.h"
#include "ListColumns.h"
#include "MainWindowTexts.h"
#include "ProductSettings.h"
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

#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <initializer_list>

QFont DialogFont(int height, int weight) {
    return CreateWinFont(QString::fromLatin1(DIALOG_FONT_FACE), height, weight);
}

CQuillonDlgUi::CQuillonDlgUi() = default;
CQuillonDlgUi::~CQuillonDlgUi() = default;

// The controls of the window, in tab order.
void CQuillonDlgUi::CreateUi(QDialog& window) {
    btnShowHistory = Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_SHOW_HISTORY,
                           DluRect(200, 103, 95, 25));
    btnShowHistory->setText(Tr(SHOW_HISTORY_TEXT));
    btnShowHistory->setDefault(true);
    banner = Place(new QLabel(&window), CQuillonDlgIds::IDC_BANNER, DluRect(0, 0, 497, 68));
    banner->setPixmap(LoadResourceBitmap(130));
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setAccessibleName(QStringLiteral(PRODUCT_NAME));
    groupBox = Place(new QGroupBox(&window), -1, DluRect(6, 68, 480, 70));
    labelPath = Place(
        new QLabel(QCoreApplication::translate("MainWindow", "Firefox History File:"), &window),
        CQuillonDlgIds::IDC_PATH_LABEL, DluRect(34, 83, 85, 9));
    labelPath->setAlignment(Qt::AlignRight | Qt::AlignTop);
    editPath = Place(new QLineEdit(&window), CQuillonDlgIds::IDC_PATH, DluRect(127, 81, 271, 14));
    editPath->setAccessibleName(labelPath->text());
    editPath->setAcceptDrops(false); // files dropped on it go to the window
    labelPath->setBuddy(editPath);
    btnReport =
        Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_REPORT, DluRect(6, 305, 69, 19));
    btnReport->setText(Tr(REPORT_TEXT));
    btnBrowse =
        Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_BROWSE, DluRect(404, 81, 21, 14));
    linkHelp =
        Place(new CStaticHyperLink(&window), CQuillonDlgIds::IDC_HELP, DluRect(438, 55, 25, 9));
    linkHelp->setText(QCoreApplication::translate("MainWindow", "Help"));
    linkAbout =
        Place(new CStaticHyperLink(&window), CQuillonDlgIds::IDC_ABOUT, DluRect(468, 55, 24, 9));
    linkAbout->setText(QCoreApplication::translate("MainWindow", "About"));
    btnRemove =
        Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_REMOVE, DluRect(333, 305, 69, 19));
    btnRemove->setText(Tr(REMOVE_MENU_TEXT));
    btnShowPassword = Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_SHOW_PASSWORD,
                            DluRect(24, 113, 32, 17));
    btnShowPassword->setText(QCoreApplication::translate("MainWindow", "Show Password"));
    btnShowPassword->hide();
    listHistory = Place(new CEnhancedListCtrl(&window), CQuillonDlgIds::IDC_HISTORY_LIST,
                        DluRect(6, 147, 480, 145));
    listHistory->setAccessibleName(QCoreApplication::translate("MainWindow", "Firefox History"));
    editUnused =
        Place(new QLineEdit(&window), CQuillonDlgIds::IDC_UNUSED_EDIT, DluRect(96, 119, 43, 12));
    editUnused->hide();
    btnSpare =
        Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_SPARE, DluRect(402, 113, 20, 13));
    btnSpare->hide();
    linkNewVersion = Place(new CStaticHyperLink(&window), CQuillonDlgIds::IDC_NEW_VERSION,
                           DluRect(8, 56, 189, 9));
    linkDownload =
        Place(new CStaticHyperLink(&window), CQuillonDlgIds::IDC_DOWNLOAD, DluRect(6, 312, 210, 9));
    linkDownload->setText(
        QCoreApplication::translate("MainWindow", "Download 100+ Free Password Security Tools"));
    btnRemoveAll = Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_REMOVE_ALL,
                         DluRect(416, 305, 70, 19));
    // Not "&Remove All": Alt+R stays the single removal's key alone.
    btnRemoveAll->setText(Tr(REMOVE_ALL_TEXT));
    // Left of the removals, in the room the row of buttons leaves.
    btnEraseByDate = Place(new CxShadeButton(&window), CQuillonDlgIds::IDC_ERASE_BY_DATE,
                           DluRect(247, 305, 72, 19));
    btnEraseByDate->setText(Tr(ERASE_BY_DATE_TEXT));
    // Left of "Show History", where the file row leaves room.
    labelStatus = Place(new QLabel(&window), CQuillonDlgIds::IDC_STATUS, DluRect(12, 104, 184, 26));
    labelStatus->setWordWrap(true);
    labelStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelStatus->hide();
    // Over the summary's place, while long work runs.
    busy = Place(new CBusyIndicator(&window), CQuillonDlgIds::IDC_BUSY, DluRect(12, 104, 184, 26));
    // Right of "Show History": the filter, and how many sites the list shows.
    editFilter =
        Place(new QLineEdit(&window), CQuillonDlgIds::IDC_FILTER, DluRect(302, 104, 176, 13));
    labelSites =
        Place(new QLabel(&window), CQuillonDlgIds::IDC_SITE_COUNT, DluRect(302, 119, 176, 10));
    // Pictures and frames lie under the controls they surround.
    groupBox->lower();
    banner->lower();
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->setAutoDefault(false);
    AnchorControls();
    focusMark = new CFocusMark(&window);
}

void CQuillonDlgUi::AnchorControls() {
    using A = CControlAnchors;
    anchors = std::make_unique<CControlAnchors>(QSize(CLIENT_WIDTH, CLIENT_HEIGHT));
    // The list takes the room, or gives it up on a small screen; the buttons
    // under it keep to the bottom edge, the removals at the right.
    anchors->Add(listHistory, A::GROW_WIDTH | A::GROW_HEIGHT);
    anchors->Add(btnReport, A::FOLLOW_BOTTOM);
    anchors->Add(btnRemove, A::FOLLOW_RIGHT | A::FOLLOW_BOTTOM);
    anchors->Add(btnRemoveAll, A::FOLLOW_RIGHT | A::FOLLOW_BOTTOM);
    anchors->Add(btnEraseByDate, A::FOLLOW_RIGHT | A::FOLLOW_BOTTOM);
    // Narrower than designed, the boxes and the link give up width and what
    // sits right of them moves along; enlarged, they stay as designed.
    anchors->Add(linkDownload, A::FOLLOW_BOTTOM | A::NARROW_WIDTH);
    using Controls = std::initializer_list<QWidget*>;
    for (QWidget* control : Controls{groupBox, editPath, editFilter, labelSites})
        anchors->Add(control, A::NARROW_WIDTH);
    for (QWidget* control : Controls{btnBrowse, linkHelp, linkAbout})
        anchors->Add(control, A::NARROW_FOLLOW_RIGHT);
}

// The whole window on the work area of the screen it opens on: the designed
// size where it fits, else the largest that fits, down to the smallest at
// which every control keeps its place.
void CQuillonDlgUi::FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // 1. The room for the client area: the work area less the frame.
    const QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    const QSize room = available.size() - frameExtra;
    // 2. The least the user may shrink it to, and the size it takes now.
    const QSize smallest(SMALLEST_CLIENT_WIDTH, SMALLEST_CLIENT_HEIGHT);
    window.setMinimumSize(QSize(CLIENT_WIDTH, CLIENT_HEIGHT).boundedTo(room).expandedTo(smallest));
    const QSize fitting = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (fitting != window.size())
        window.resize(fitting);
    // 3. Moved onto the work area, its top left corner first.
    const QRect frame = window.frameGeometry();
    const int x = std::clamp(frame.x(), available.left(),
                             std::max(available.left(), available.right() - frame.width() + 1));
    const int y = std::clamp(frame.y(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1));
    if (x != frame.x() || y != frame.y())
        window.move(x, y);
}

// The template's controls in their order, the filter just before the list
// it filters, "Erase by Date" after the removals, and then the links, which
// the keyboard reaches too.
void CQuillonDlgUi::SetTabOrder() {
    QWidget* const order[] = {btnRemove, editFilter, listHistory,    btnRemoveAll, btnEraseByDate,
                              linkHelp,  linkAbout,  linkNewVersion, linkDownload};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void CQuillonDlgUi::SetUpHistoryList() {
    CEnhancedListCtrl& list = *listHistory;
    list.horizontalHeader()->setSectionsMovable(true);
    // Shift, Ctrl and Ctrl+A select several rows.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The columns as HISTORY_COLUMNS describes them; the list adds the colours itself.
    for (const CHistoryColumnInfo& column : HISTORY_COLUMNS) {
        if (column.index >= HISTORY_TEXT_CELLS)
            break;
        list.InsertColumn(column.index, TrFixed(column.caption),
                          column.shown ? InitialColumnWidth(column.index) : 0);
    }
    list.AddFixedColumn(COL_ROW_ID);
    list.EnableColorColumns();
    for (const CHistoryColumnInfo& column : HISTORY_COLUMNS)
        if (column.sortKind != SORT_NONE)
            list.SetColumnSortType(column.index, column.sortKind);
    list.SetSortArrow(COL_URL, 1);
    list.SetHeaderHeight(28);
    list.SetAccessibleRows({COL_URL, COL_TITLE},
                           QCoreApplication::translate("MainWindow", "website"),
                           QCoreApplication::translate("MainWindow", "websites"));

    headerFont = DialogFont(12, 600);
    list.horizontalHeader()->setFont(headerFont);
    list.SetRowIcon(LoadResourceIcon(146));
}

void CQuillonDlgUi::SetUpButtons() {
    btnShowHistory->SetButtonFont(QString::fromLatin1(DIALOG_FONT_FACE), 12, 600, false, false);
    const struct {
        CxShadeButton* button;
        const char* tip;
        int icon;
        unsigned alignment;
        int disabledIcon;
        int hoverIcon;
        int offset;
    } buttons[] = {
        {btnShowHistory,
         QT_TRANSLATE_NOOP("MainWindow", "Click here to view web browsing history from Firefox"),
         138, CxShadeButton::ICON_LEFT, 153, 139, 8},
        {btnBrowse, QT_TRANSLATE_NOOP("MainWindow", "Select the Firefox History file"), 137,
         CxShadeButton::ICON_ABOVE, 152, 134, 2},
        {btnReport,
         QT_TRANSLATE_NOOP("MainWindow",
                           "Save the Firefox history list to HTML/XML/TEXT/CSV file."),
         135, CxShadeButton::ICON_LEFT, 151, 136, 10},
        {btnRemove,
         QT_TRANSLATE_NOOP("MainWindow",
                           "Remove the selected website data from Firefox history file."),
         158, CxShadeButton::ICON_LEFT, 159, 160, 8},
        {btnRemoveAll,
         QT_TRANSLATE_NOOP("MainWindow", "Remove All the website data from Firefox History file."),
         161, CxShadeButton::ICON_LEFT, 162, 163, 4},
        {btnEraseByDate, ERASE_BY_DATE_TIP, 0, CxShadeButton::ICON_LEFT, 0, 0, 0},
    };
    for (const auto& b : buttons) {
        b.button->SetButtonTips(Tr(b.tip), QString());
        b.button->BuildShades();
        b.button->m_textColor = RGB(0, 0, 0);
        b.button->m_hoverTextColor = RGB(255, 0, 0);
        b.button->SetButtonIcon(b.icon, b.alignment, b.disabledIcon, b.hoverIcon, b.offset);
    }
    // An icon-only button is named for screen readers by what it does.
    btnBrowse->setAccessibleName(btnBrowse->toolTip());

    btnShowPassword->setEnabled(false);
}

void CQuillonDlgUi::SetUpLinks() {
    // 7., 8. Help and About.
    smallLinkFont = DialogFont(13, QFont::Bold);
    linkHelp->setFont(smallLinkFont);
    linkAbout->setFont(smallLinkFont);
    linkAbout->m_notifyParent = true;
    // 9. Help opens the product's page, with a tip.
    linkHelp->SetLinkUrl(QStringLiteral(PRODUCT_PAGE_URL));
    linkHelp->m_tipEnabled = true;
    linkHelp->SetLinkTip(QCoreApplication::translate(
        "MainWindow", "Click here to get the latest version of Veltrane"));
    // 10. The new-version label.
    largeLinkFont = DialogFont(14, QFont::Bold);
    linkNewVersion->setFont(largeLinkFont);
    linkNewVersion->SetLinkUrl(QStringLiteral(PRODUCT_PAGE_URL));
    linkNewVersion->m_tipEnabled = true;
    linkNewVersion->SetLinkTip(
        QCoreApplication::translate("MainWindow", "Click here to get New version of Veltrane"));
    linkNewVersion->m_tip.SetTipBkColor(RGB(255, 255, 204));
    linkNewVersion->m_tip.SetTipTextColor(RGB(0, 0, 0));
    linkNewVersion->m_normalColor = RGB(16, 16, 16);
    // 11. The download label.
    linkDownload->setFont(largeLinkFont);
    linkDownload->SetLinkUrl(QStringLiteral(MAKER_DOWNLOAD_URL));
    linkDownload->m_tipEnabled = true;
    linkDownload->m_normalColor = RGB(0, 0, 0);
    linkDownload->m_hoverColor = RGB(255, 0, 0);
    linkDownload->SetLinkTip(QCoreApplication::translate(
        "MainWindow", "Click here to download more Free Password Security Tools from Orvexa"));
    // Keyboard links, after the template's controls; the new-version label
    // once it has something to say. Qt orders only controls that take focus.
    for (CStaticHyperLink* link : {linkHelp, linkAbout, linkNewVersion, linkDownload})
        link->setFocusPolicy(Qt::TabFocus);
    SetTabOrder();
    linkNewVersion->setFocusPolicy(Qt::NoFocus);
}

void CQuillonDlgUi::SetUpBanner() {
    const QPixmap picture = LoadResourceBitmap(130);
    bannerWidth = picture.isNull() ? banner->width() : picture.width();
    bannerHeight = picture.isNull() ? banner->height() : picture.height();
    bLayoutReady = 1;
    ResizeBanner(CLIENT_WIDTH);
}

// The banner spans the width, in the proportion measured at set-up.
void CQuillonDlgUi::ResizeBanner(int width) {
    const unsigned cx = static_cast<unsigned>(width);
    banner->resize(width, static_cast<int>(cx * static_cast<unsigned>(bannerHeight) /
                                           static_cast<unsigned>(bannerWidth)));
    banner->show();
}

void CQuillonDlgUi::OnCtlColor() {
    SetTransparentLabel(*labelPath);
    SetTransparentLabel(*labelStatus);
    SetWhiteEditBox(*editPath);
    SetWhiteEditBox(*editUnused);
}
