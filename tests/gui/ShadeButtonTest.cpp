/*
 * Compares the shaded button's drawing pixel by pixel and checks its answers to mouse, keyboard
 * and direct calls. Tests build their buttons on a new host widget through MakeButton(), which
 * seeds the shade generator anew, so two buttons of one size get the same face and one can supply
 * the expected picture for the other. Render() works on a hidden host too, but tests that need
 * focus or send input call ShowHost() first, since a widget has focus only in an active window.
 */
#include "controls/CxShadeButton.h"
#include "controls/ResourceImages.h"
#include "controls/ShadePainter.h"
#include "controls/ShadeSurface.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Button = CxShadeButton;

namespace {

// A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the channels are moved
// one by one: RGB(255, 0, 0) is 0x0000FF as a number but must become pure red.
QColor ToColor(COLORREF c) {
    return QColor(static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                  static_cast<int>(GetBValue(c)));
}

// QImage counts pictures of different formats as unequal, so all are brought to one. RGB32 is
// opaque, which also lets pixel() be compared with QColor::rgb().
QImage Render(Button& button) {
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The shaded button drawn in its states and driven by mouse and keyboard.
class ShadeButtonTest : public QObject {
    Q_OBJECT

private:
    // Parent of the buttons and so their owner: the plain Button pointers in the tests hold until
    // cleanup().
    std::unique_ptr<QWidget> m_host;

    // A button on the host, set up in the owner's order; the fixed seed gives
    // every button of one size the same face.
    Button* MakeButton(QSize size, unsigned style = Button::STYLE_PUSH,
                       const QString& caption = QString()) {
        auto* const button = new Button(m_host.get(), style);
        button->setText(caption);
        button->resize(size);
        button->SetButtonTips(QStringLiteral("tip"), QString());
        // Seeded right before the shades are built, because an earlier button has already moved
        // the generator on.
        SeedShadeRand(1);
        button->BuildShades();
        // Black at rest and red under the mouse, so a lit caption differs from an unlit one.
        button->m_textColor = RGB(0, 0, 0);
        button->m_hoverTextColor = RGB(255, 0, 0);
        return button;
    }

    void ShowHost() {
        m_host->show();
        m_host->activateWindow();
        // A window may become active only some time after it is asked to, and hasFocus() stays
        // false until then.
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

private slots:
    // Resources linked in from a static library are not registered by themselves, and the icons
    // could not be found without this.
    void initTestCase() { Q_INIT_RESOURCE(veltrane); }

    void init() {
        m_host = std::make_unique<QWidget>();
        m_host->resize(300, 200);
    }

    void cleanup() { m_host.reset(); }

    // Two rows and two columns of alternating light and dark dots, the
    // default button's one pixel further in.
    void focusFrameIsDotted_data() {
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        // The frame lies 4 pixels in, so for a 100 x 30 button its far edges are 100 - 4 = 96 and
        // 30 - 4 = 26. The default button uses 5, giving 95 and 25.
        QTest::newRow("plain") << false << 4 << 4 << 96 << 26;
        QTest::newRow("default") << true << 5 << 5 << 95 << 25;
    }
    void focusFrameIsDotted() {
        QFETCH(bool, isDefault);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        Button* const button = MakeButton(QSize(100, 30));
        button->setDefault(isDefault);
        ShowHost();
        button->setFocus();
        QVERIFY(button->hasFocus());

        const QImage image = Render(*button);
        const ShadeColors colors = ShadeColorsFromPalette(button->palette());
        // Even dots are dark and odd ones light, so each run starts with a dark dot.
        const auto dot = [&](int i) { return ToColor(i % 2 ? colors.hi : colors.shadow).rgb(); };
        // x = left + 1 ... right - 1, the vertical dots counted from the bottom.
        for (int i = 0; i < right - left - 1; ++i) {
            // On the plain button i runs from 0 to 90 and covers x = 5 to 95; the corner columns
            // belong to the vertical runs below.
            QCOMPARE(image.pixel(left + 1 + i, top), dot(i));
            QCOMPARE(image.pixel(left + 1 + i, bottom), dot(i));
        }
        // The vertical runs have 22 dots on both buttons, counted upwards from top + 22. That is y
        // = 26 to 5 on the plain button, and 27 to 6 on the default one, two pixels past its
        // bottom row at 25.
        for (int i = 0; i < 22; ++i) {
            QCOMPARE(image.pixel(left, top + 22 - i), dot(i));
            QCOMPARE(image.pixel(right, top + 22 - i), dot(i));
        }
    }

    // Without a caption the button is its plain face with the icon placed
    // where the state wants it: nothing else, and no focus frame.
    void iconOnlyFaces_data() {
        // The last three columns describe the expected picture: the icon, whether it is greyed,
        // and its top left corner. A 12 x 12 icon centred in 32 x 23 lies at (32 - 12) / 2 = 10
        // and (23 - 12) / 2 = 5, rounded down.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<unsigned>("alignment");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("disabledIcon");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("shownIcon");
        QTest::addColumn<bool>("greyed");
        QTest::addColumn<QPoint>("at");
        // Browse: 12 x 12, centred.
        QTest::newRow("centred") << QSize(32, 23) << true << Button::ICON_ABOVE << 137 << 152 << 2
                                 << 137 << false << QPoint(10, 5);
        QTest::newRow("left") << QSize(100, 30) << true << Button::ICON_LEFT << 138 << 153 << 8
                              << 138 << false << QPoint(12, 2);
        QTest::newRow("disabled icon") << QSize(100, 30) << false << Button::ICON_LEFT << 138 << 153
                                       << 8 << 153 << false << QPoint(12, 2);
        // With 0 in place of a disabled icon, the normal icon 138 is drawn greyed; the row before
        // expects its own disabled icon 153 ungreyed.
        QTest::newRow("greyed icon") << QSize(100, 30) << false << Button::ICON_LEFT << 138 << 0
                                     << 8 << 138 << true << QPoint(12, 2);
    }
    void iconOnlyFaces() {
        QFETCH(QSize, size);
        QFETCH(bool, enabled);
        QFETCH(unsigned, alignment);
        QFETCH(int, icon);
        QFETCH(int, disabledIcon);
        QFETCH(int, offset);
        QFETCH(int, shownIcon);
        QFETCH(bool, greyed);
        QFETCH(QPoint, at);
        // Never given an icon, this button supplies the bare face onto which the expected icon is
        // painted.
        Button* const plain = MakeButton(size);
        Button* const button = MakeButton(size);
        button->SetButtonIcon(icon, alignment, disabledIcon, 134, offset);
        // Drawn before the window shows, so without focus.
        QImage expected = Render(*plain);
        // A focused button that greys out keeps no focus frame.
        if (!enabled) {
            ShowHost();
            button->setFocus();
            QVERIFY(button->hasFocus());
            button->setEnabled(false);
        }
        {
            // The painter ends with this block, before the picture is compared.
            QPainter dc(&expected);
            const QSize iconSize = ResourceIconSize(shownIcon);
            dc.drawPixmap(QRect(at, iconSize),
                          LoadResourceIcon(shownIcon).pixmap(iconSize, greyed ? QIcon::Disabled
                                                                              : QIcon::Normal));
        }
        QCOMPARE(Render(*button), expected);
    }

    // The mouse over the button lights it; leaving or pressing puts it out.
    void hoverEndsOnLeaveOrPress_data() {
        QTest::addColumn<bool>("press");
        QTest::newRow("leave") << false;
        QTest::newRow("press") << true;
    }
    void hoverEndsOnLeaveOrPress() {
        QFETCH(bool, press);
        Button* const plain = MakeButton(QSize(100, 30), Button::STYLE_PUSH, QStringLiteral("Go"));
        Button* const button = MakeButton(QSize(100, 30), Button::STYLE_PUSH, QStringLiteral("Go"));
        for (Button* b : {plain, button})
            b->SetButtonIcon(138, Button::ICON_LEFT, 153, 139, 8);
        // A click would otherwise give the button focus, and the dotted frame would make it differ
        // from the unlit picture.
        button->setFocusPolicy(Qt::NoFocus);
        const QImage unlit = Render(*plain);
        ShowHost();
        const QPoint inside(50, 15);

        // Two moves: Qt drops a move to where the last window left the mouse.
        QTest::mouseMove(button, QPoint(20, 10));
        QTest::mouseMove(button, inside);
        QVERIFY(Render(*button) != unlit);
        if (press) {
            // The pointer is still over the button after the click, and the face must be unlit all
            // the same.
            QTest::mouseClick(button, Qt::LeftButton, {}, inside);
        } else {
            // Sent by hand, so the result does not depend on where the real pointer is.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
        QCOMPARE(Render(*button), unlit);
    }

    // Only the check-box and radio kinds keep a check; a click, the space
    // key or a direct check set it.
    void checkFollowsKind_data() {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("checked");
        const unsigned push = Button::STYLE_PUSH;
        const unsigned check = Button::STYLE_CHECKBOX;
        const unsigned radio = Button::STYLE_RADIO;
        QTest::newRow("push ignores check") << push << "check" << 1 << false;
        QTest::newRow("push ignores clicks") << push << "click" << 1 << false;
        QTest::newRow("check box checks") << check << "check" << 1 << true;
        QTest::newRow("check box toggles") << check << "click" << 1 << true;
        QTest::newRow("check box toggles back") << check << "click" << 2 << false;
        QTest::newRow("check box on space") << check << "space" << 1 << true;
        // Both clicks of a double click toggle the box, so it ends as it began.
        QTest::newRow("check box on double click") << check << "double" << 1 << false;
        QTest::newRow("radio checks") << radio << "check" << 1 << true;
        // The second click tells the kinds apart: a check box would be clear again, a radio button
        // keeps its check.
        QTest::newRow("radio stays checked") << radio << "click" << 2 << true;
        QTest::newRow("radio on space") << radio << "space" << 2 << true;
    }
    void checkFollowsKind() {
        QFETCH(unsigned, style);
        QFETCH(QString, action);
        QFETCH(int, times);
        QFETCH(bool, checked);
        Button* const button = MakeButton(QSize(100, 30), style, QStringLiteral("Check"));
        ShowHost();
        button->setFocus();
        for (int i = 0; i < times; ++i) {
            // A word other than the three tested here falls through to the space key, so a
            // misspelt action in a data row goes unnoticed.
            if (action == QLatin1String("check"))
                button->SetCheck(true);
            else if (action == QLatin1String("click"))
                QTest::mouseClick(button, Qt::LeftButton);
            else if (action == QLatin1String("double"))
                QTest::mouseDClick(button, Qt::LeftButton);
            else
                QTest::keyClick(button, Qt::Key_Space);
        }
        QCOMPARE(button->GetCheck(), checked);
    }

    // A radio button that becomes checked clears the shaded buttons of its
    // group, whatever their kind, once the posted notes arrive.
    void radioUnchecksItsGroup() {
        // STYLE_GROUP starts a group that runs up to the next button with that style: first,
        // second and box form one, and nextGroup begins another.
        Button* const first = MakeButton(QSize(60, 20), Button::STYLE_RADIO | Button::STYLE_GROUP);
        Button* const second = MakeButton(QSize(60, 20), Button::STYLE_RADIO);
        Button* const box = MakeButton(QSize(60, 20), Button::STYLE_CHECKBOX);
        Button* const nextGroup =
            MakeButton(QSize(60, 20), Button::STYLE_RADIO | Button::STYLE_GROUP);
        for (Button* b : {first, box, nextGroup})
            b->SetCheck(true);
        // Delivers the notes posted by the checks above. Left waiting, the one from first would
        // arrive later and clear second.
        QCoreApplication::processEvents();

        second->SetCheck(true);
        // The notes are posted, not sent, so first keeps its check until the event loop runs,
        // which QTRY_VERIFY sees to.
        QVERIFY(first->GetCheck());
        QTRY_VERIFY(!first->GetCheck());
        QVERIFY(!box->GetCheck());
        QVERIFY(second->GetCheck());
        QVERIFY(nextGroup->GetCheck());
    }

    // Dragging off pops the face up; only a release back over the button
    // clicks or toggles.
    void releaseOutsideDoesNothing_data() {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<bool>("back");
        QTest::newRow("push, released outside") << unsigned(Button::STYLE_PUSH) << false;
        QTest::newRow("push, dragged back") << unsigned(Button::STYLE_PUSH) << true;
        QTest::newRow("check box, released outside") << unsigned(Button::STYLE_CHECKBOX) << false;
        QTest::newRow("check box, dragged back") << unsigned(Button::STYLE_CHECKBOX) << true;
    }
    void releaseOutsideDoesNothing() {
        QFETCH(unsigned, style);
        QFETCH(bool, back);
        Button* const button = MakeButton(QSize(100, 30), style, QStringLiteral("Drag"));
        ShowHost();
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        const QPoint inside(50, 15);
        // Beyond the button's width of 100 but still on the host, which is 300 wide.
        const QPoint outside(150, 15);

        QTest::mousePress(button, Qt::LeftButton, {}, inside);
        QVERIFY(button->isDown());
        QTest::mouseMove(button, outside);
        QVERIFY(!button->isDown());
        const QPoint end = back ? inside : outside;
        QTest::mouseMove(button, end);
        // The pressed look follows the pointer while the mouse button is held, so coming back
        // pushes the face down again.
        QCOMPARE(button->isDown(), back);
        QTest::mouseRelease(button, Qt::LeftButton, {}, end);

        QCOMPARE(clicks.count(), back ? 1 : 0);
        // A push button reports no check even after a completed click, so both the way back and
        // the check-box kind are needed for true.
        QCOMPARE(button->GetCheck(), back && style == Button::STYLE_CHECKBOX);
    }
};

QTEST_MAIN(ShadeButtonTest)
#include "ShadeButtonTest.moc"
