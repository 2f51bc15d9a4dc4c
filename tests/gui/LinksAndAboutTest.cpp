#include "ProductSettings.h"
#include "ScriptedDialogs.h"
#include "WindowControls.h"
#include "app/CAboutDlg.h"
#include "app/CQuillonDlg.h"
#include "app/DialogUnits.h"
#include "controls/CStaticHyperLink.h"
#include "controls/WinFont.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class LinksAndAboutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CQuillonDlg> m_dlg;
    // An entry is the address followed by " in browser" or " in editor", so the wrong viewer fails
    // a comparison as surely as the wrong address.
    QStringList m_opened; // what the shell was asked to open

    CStaticHyperLink* Link(int id) const { return FindControl<CStaticHyperLink>(*m_dlg, id); }
    // Runs action, which opens a modal box, and returns the box's title; the box is closed.
    QString ModalTitleAfter(const std::function<void()>& action) {
        QString title;
        // Set before action runs, because a modal box holds action up until it is closed; the
        // timer fires inside the box's own event loop. When no box opens, the title stays empty.
        QTimer::singleShot(0, this, [&title] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                title = modal->windowTitle();
                modal->close();
            }
        });
        action();
        return title;
    }

private slots:
    void initTestCase() {
        SubstituteWindowsFaces();
        // The opener keeps a pointer to this object and is installed once for all tests, so
        // cleanupTestCase has to take it out at the end.
        platform::SetShellOpener([this](const std::string& target, platform::Viewer viewer) {
            m_opened << QString::fromStdString(target) +
                            (viewer == platform::Viewer::Browser ? " in browser" : " in editor");
            return 1;
        });
    }
    void init() {
        m_opened.clear();
        CScriptedDialogs* dialogs = nullptr;
        m_dlg = OpenScriptedWindow(dialogs);
        // Being on screen is enough here; the events are sent directly to their widgets and need
        // no active window.
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    }
    void cleanup() { m_dlg.reset(); }
    void cleanupTestCase() { platform::SetShellOpener(nullptr); }

    void linksAsSetUp() {
        // About has neither address nor tip, because its click is passed on to the window, as the
        // last check of this test confirms.
        const struct {
            int id;
            COLORREF normal;
            COLORREF hover;
            const char* url;
            const char* tip;
        } links[] = {
            {CQuillonDlg::IDC_HELP, RGB(20, 20, 20), RGB(255, 255, 255), PRODUCT_PAGE_URL,
             "Click here to get the latest version of Veltrane"},
            {CQuillonDlg::IDC_ABOUT, RGB(20, 20, 20), RGB(255, 255, 255), "", ""},
            {CQuillonDlg::IDC_NEW_VERSION, RGB(16, 16, 16), RGB(255, 255, 255), PRODUCT_PAGE_URL,
             "Click here to get New version of Veltrane"},
            {CQuillonDlg::IDC_DOWNLOAD, RGB(0, 0, 0), RGB(255, 0, 0), MAKER_DOWNLOAD_URL,
             "Click here to download more Free Password Security Tools from Orvexa"},
        };
        for (const auto& l : links) {
            CStaticHyperLink* link = Link(l.id);
            QCOMPARE(link->m_normalColor, l.normal);
            QCOMPARE(link->m_hoverColor, l.hover);
            QCOMPARE(link->LinkUrl(), QString::fromLatin1(l.url));
            QCOMPARE(link->m_tip.text, QString::fromLatin1(l.tip));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(Link(CQuillonDlg::IDC_NEW_VERSION)->m_tip.backColor, RGB(255, 255, 204));
        QVERIFY(Link(CQuillonDlg::IDC_ABOUT)->m_notifyParent);
    }

    void hoverColours() {
        CStaticHyperLink* link = Link(CQuillonDlg::IDC_DOWNLOAD);
        QCOMPARE(link->CurrentTextColor(), QColor(0, 0, 0));
        // The enter event is made by hand, with the same point given in the label's own and in
        // screen coordinates.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(link, &enter);
        QCOMPARE(link->CurrentTextColor(), QColor(255, 0, 0));
        const QImage shot = link->grab().toImage();
        bool redText = false;
        // Searches for one pixel of pure red and stops at the first, which proves that the hover
        // colour is really painted and not just reported.
        for (int y = 0; y < shot.height() && !redText; ++y)
            for (int x = 0; x < shot.width() && !redText; ++x)
                redText = shot.pixelColor(x, y) == QColor(255, 0, 0);
        QVERIFY(redText);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(link->CurrentTextColor(), QColor(0, 0, 0));
    }

    void clicks() {
        // A notifying label tells its parent and opens nothing.
        CStaticHyperLink* help = Link(CQuillonDlg::IDC_HELP);
        CStaticHyperLink about;
        // The label gets no number except through its object name, yet the signal below must carry
        // IDC_ABOUT.
        about.setObjectName(ControlName(CQuillonDlg::IDC_ABOUT));
        about.resize(40, 12);
        about.m_notifyParent = true;
        // The label has an address on purpose: notifying must win over opening it, so m_opened has
        // to stay empty.
        about.SetLinkUrl(QStringLiteral("http://never.example/"));
        QSignalSpy clicked(&about, &CStaticHyperLink::linkClicked);
        QTest::mouseClick(&about, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), int(CQuillonDlg::IDC_ABOUT));
        QVERIFY(m_opened.isEmpty());
        // Any other label opens its address in the browser.
        QTest::mouseClick(help, Qt::LeftButton);
        QTest::mouseClick(Link(CQuillonDlg::IDC_DOWNLOAD), Qt::LeftButton);
        QCOMPARE(m_opened,
                 (QStringList{PRODUCT_PAGE_URL " in browser", MAKER_DOWNLOAD_URL " in browser"}));
    }

    void tipOnlyWhenEnabledAndTextKeepsTheLink() {
        CStaticHyperLink link;
        // A new label has its tips switched off, and a text given in that state is dropped, not
        // kept for later; the flag must be set first.
        link.SetLinkTip(QStringLiteral("ignored"));
        QCOMPARE(link.m_tip.text, QString());
        link.m_tipEnabled = true;
        link.SetLinkTip(QStringLiteral("shown"));
        QCOMPARE(link.m_tip.text, QStringLiteral("shown"));

        CStaticHyperLink* download = Link(CQuillonDlg::IDC_DOWNLOAD);
        // New text changes what is read on the label, while address, hover colour and tip must
        // stay as they were.
        download->setText(QStringLiteral("Something else"));
        QCOMPARE(download->LinkUrl(), QStringLiteral(MAKER_DOWNLOAD_URL));
        QCOMPARE(download->m_hoverColor, RGB(255, 0, 0));
        QCOMPARE(
            download->m_tip.text,
            QStringLiteral("Click here to download more Free Password Security Tools from Orvexa"));
    }

    void aboutOpensFromTheLinkAndTheMenu() {
        QCOMPARE(ModalTitleAfter(
                     [this] { QTest::mouseClick(Link(CQuillonDlg::IDC_ABOUT), Qt::LeftButton); }),
                 QStringLiteral("About Veltrane"));
        // Both 16 and 31 open the box but 32 below does not, in line with Windows keeping the low
        // four bits of a system command for itself: without them 31 becomes 16, while 32 stays 32.
        for (int command : {16, 31})
            QCOMPARE(ModalTitleAfter([this, command] { m_dlg->OnSysCommand(command); }),
                     QStringLiteral("About Veltrane"));
        QCOMPARE(ModalTitleAfter([this] { m_dlg->OnSysCommand(32); }), QString());
        // A click reported for another link must not open the box.
        QCOMPARE(ModalTitleAfter([this] { m_dlg->OnLinkClicked(CQuillonDlg::IDC_HELP); }),
                 QString());
    }

    void aboutBoxContents() {
        CAboutDlg about;
        // Sizes and places are given in dialog units and turned into pixels by the same helpers
        // for the box and its labels.
        QCOMPARE(about.size(), QSize(DluX(233), DluY(141)));
        const struct {
            int id;
            QRect dialogUnits;
            QString text;
        } labels[] = {
            {1012, {57, 14, 135, 13}, QStringLiteral("Veltrane v1.0")},
            {1017, {7, 126, 205, 8}, QStringLiteral(PRODUCT_LEGAL_NOTICE)},
            {1015, {89, 62, 130, 8}, QStringLiteral("Author: " PRODUCT_AUTHOR)},
            {1016, {88, 93, 130, 8}, QStringLiteral(MAKER_HOST_NAME)},
            {1018, {89, 73, 136, 8}, QStringLiteral("Email: " PRODUCT_CONTACT)},
        };
        for (const auto& l : labels) {
            // The labels carry their number as object name, which is how they are found.
            auto* label = about.findChild<QLabel*>(QString::number(l.id));
            QVERIFY(label);
            QCOMPARE(label->text(), l.text);
            const QRect& r = l.dialogUnits;
            // Place and size are converted together from left, top, width and height, not from two
            // corners.
            QCOMPARE(label->geometry(), DluRect(r.x(), r.y(), r.width(), r.height()));
        }
        const QFont title = about.findChild<QLabel*>(QStringLiteral("1012"))->font();
        QCOMPARE(title.family(), QStringLiteral("Verdana"));
        QCOMPARE(title.weight(), int(QFont::Bold));
        QVERIFY(QFontMetrics(title).height() <= 15);
        // The same control was found above as a plain label showing the host name; as a link it
        // leads to the product page, so text and address differ.
        auto* link = about.findChild<CStaticHyperLink*>(QStringLiteral("1016"));
        QCOMPARE(link->LinkUrl(), QStringLiteral(PRODUCT_PAGE_URL));
        QCOMPARE(link->m_normalColor, RGB(0, 0, 102));
        QVERIFY(link->font().underline());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(m_opened, QStringList{PRODUCT_PAGE_URL " in browser"});
        const QPixmap picture = about.findChild<QLabel*>(QStringLiteral("-1"))->pixmap();
        QCOMPARE(picture.size(), QSize(64, 64));

        // Esc and Enter end it.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            // A new box for each key, since the first key closes the one it is sent to. It is
            // opened with show(), which returns at once and lets the key be sent from here.
            CAboutDlg box;
            box.show();
            QTest::keyClick(&box, key);
            QVERIFY(!box.isVisible());
        }
    }
};

QTEST_MAIN(LinksAndAboutTest)
#include "LinksAndAboutTest.moc"
