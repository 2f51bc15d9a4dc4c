/*
 * Checks what the dialogs paint and which colours their controls carry. A dialog is rendered
 * without its children into an image; the tests compare such images with each other, or pixels
 * near opposite corners of one, so no reference picture is needed. The font faces are replaced
 * once, before the first dialog is made.
 */
#include "HistoryFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "WindowControls.h"
#include "app/CAboutDlg.h"
#include "app/CQuillonDlg.h"
#include "controls/WinFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// Largest difference of a colour channel between two images of one size.
int MaxChannelDifference(const QImage& a, const QImage& b) {
    // The loops run over a's size, so b must be at least as large. (200, 100, 50) against (190,
    // 130, 50) gives 30.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Sum of the three channels, from 0 for black to 765 for white.
int Brightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private:
    CScratchDir m_dir;

    // The dialog's own painting, without its children.
    static QImage Surface(QWidget& dialog) {
        QImage image(dialog.size(), QImage::Format_RGB32);
        // Only the window background is asked for; the default flags would draw the children too.
        dialog.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

private slots:
    void initTestCase() { SubstituteWindowsFaces(); }

    void surfaceShadedOncePerPalette() {
        CQuillonDlg dlg(OfflineStart());
        dlg.show();
        const QImage first = Surface(dlg);
        QCOMPARE(Surface(dlg), first); // built once, painted from the picture
        // Another palette: a new surface, with the same shading under its noise.
        QPalette darker = dlg.palette();
        // darker(110) divides the brightness by 1.1, so 220 becomes 200: enough to make another
        // surface, little enough for the limit of 60 below.
        darker.setColor(QPalette::Button, darker.color(QPalette::Button).darker(110));
        dlg.setPalette(darker);
        const QImage second = Surface(dlg);
        QVERIFY(first != second);
        QVERIFY(MaxChannelDifference(first, second) < 60);
        // Highlight at the top left, shadow at the bottom right.
        const QPoint topLeft(2, 2), bottomRight(dlg.width() - 3, dlg.height() - 3);
        // 60 in the sum is 20 a channel on average.
        QVERIFY(Brightness(first.pixel(topLeft)) > Brightness(first.pixel(bottomRight)) + 60);
    }

    void controlColours() {
        CQuillonDlg dlg(OfflineStart());
        auto* path = FindControl<QLineEdit>(dlg, CQuillonDlg::IDC_PATH);
        QCOMPARE(path->palette().color(QPalette::Base), QColor(Qt::white));
        auto* label = FindControl<QLabel>(dlg, CQuillonDlg::IDC_PATH_LABEL);
        // A label that filled its own background would cover the shading with a flat patch.
        QVERIFY(!label->autoFillBackground());
        QVERIFY(label->testAttribute(Qt::WA_TranslucentBackground));
        CAboutDlg about;
        // The object names are the control ids as decimal text.
        for (const char* id : {"1012", "1015", "1017", "1018"})
            QVERIFY(!about.findChild<QLabel*>(QString::fromLatin1(id))->autoFillBackground());
        const QImage surface = Surface(about);
        QVERIFY(Brightness(surface.pixel(2, 2)) >
                Brightness(surface.pixel(about.width() - 3, about.height() - 3)) + 60);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
