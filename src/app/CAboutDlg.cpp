#include "CAboutDlg.h"

#include "DialogUnits.h"
#include "MainWindowTexts.h"
#include "ProductSettings.h"
#include "controls/CStaticHyperLink.h"
#include "controls/DialogPainting.h"
#include "controls/ResourceImages.h"
#include "controls/WinFont.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>

namespace {

QLabel* Label(QWidget* parent, int id, const QString& text, const QRect& rect) {
    auto* label = Place(new QLabel(text, parent), id, rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTransparentLabel(*label);
    return label;
}

// A sunken line is drawn as a dark row beside a light one, so the height is kept at 2 pixels or
// more: a rectangle 1 pixel high still gives a line of 2.
QFrame* EtchedLine(QWidget* parent, const QRect& rect) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(rect.x(), rect.y(), rect.width(), std::max(2, rect.height()));
    return line;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(
        QCoreApplication::translate("MainWindow", "About %1").arg(QStringLiteral(PRODUCT_NAME)));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(
        CreateWinFont(QString::fromLatin1(DIALOG_FONT_FACE), -DIALOG_FONT_PIXELS, QFont::Normal));
    setFixedSize(DluX(233), DluY(141));
    CreateControls();
    OnInitDialog();
}

// The controls of the box, in tab order.
void CAboutDlg::CreateControls() {
    auto* picture = Place(new QLabel(this), -1, DluRect(21, 51, 43, 39));
    picture->setPixmap(LoadResourceBitmap(IDB_PICTURE));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAccessibleName(QStringLiteral(PRODUCT_NAME));
    m_title = Label(this, IDC_TITLE, QStringLiteral(PRODUCT_NAME " v" PRODUCT_VERSION),
                    DluRect(57, 14, 135, 13));
    Label(this, IDC_LEGAL, QStringLiteral(PRODUCT_LEGAL_NOTICE), DluRect(7, 126, 205, 8));
    Label(
        this, IDC_AUTHOR,
        QCoreApplication::translate("MainWindow", "Author: %1").arg(QStringLiteral(PRODUCT_AUTHOR)),
        DluRect(89, 62, 130, 8));
    m_webLink = Place(new CStaticHyperLink(this), IDC_WEB_LINK, DluRect(88, 93, 130, 8));
    m_webLink->setText(QStringLiteral(MAKER_HOST_NAME));
    m_webLink->PreSubclassWindow();
    EtchedLine(this, DluRect(1, 119, 228, 1));
    Label(
        this, IDC_EMAIL,
        QCoreApplication::translate("MainWindow", "Email: %1").arg(QStringLiteral(PRODUCT_CONTACT)),
        DluRect(89, 73, 136, 8));
    EtchedLine(this, DluRect(2, 36, 228, 1));
}

void CAboutDlg::OnInitDialog() {
    // 2. The link to the product's page.
    m_webLink->SetLinkUrl(QStringLiteral(PRODUCT_PAGE_URL));
    m_webLink->m_normalColor = RGB(0, 0, 102);
    m_webLink->m_tipEnabled = true;
    m_webLink->SetLinkTip(QCoreApplication::translate(
        "MainWindow", "Click here to get the latest version of Veltrane"));
    // 3. The title in bold Verdana.
    m_titleFont = CreateWinFont(QStringLiteral("Verdana"), 14, QFont::Bold);
    m_title->setFont(m_titleFont);
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
    // Only the region that needs repainting is handed on.
    m_background.Paint(*this, event->region());
}

// Esc, Enter and the close box end the box; it has no buttons.
void CAboutDlg::keyPressEvent(QKeyEvent* event) {
    // QDialog answers Enter by clicking a default button, and there is none here, so Enter is
    // accepted by hand. Other keys go on to QDialog, which rejects the dialog on Esc.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
