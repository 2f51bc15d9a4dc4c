#include "CxShadeButton.h"

#include "QtColor.h"

#include "ResourceImages.h"
#include "ShadePainter.h"
#include "ShadeSurface.h"
#include "WinFont.h"

#include <QAction>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int HOVER_TINT_PERCENT = 20;
constexpr int TIP_MAX_WIDTH = 300;
constexpr std::uint8_t DOT_LIGHT = 255;
constexpr std::uint8_t DOT_DARK = 0;

// System colours, the same whatever the state of the button.
QColor SysColor(const QPalette& pal, QPalette::ColorRole role) {
    return pal.color(QPalette::Active, role);
}

// Top and left lines in one colour, bottom and right in the other.
void Draw3dRect(QPainter& dc, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    dc.fillRect(r.x(), r.y(), r.width() - 1, 1, topLeft);
    dc.fillRect(r.x(), r.y(), 1, r.height() - 1, topLeft);
    dc.fillRect(r.x() + r.width() - 1, r.y(), 1, r.height(), bottomRight);
    dc.fillRect(r.x(), r.y() + r.height() - 1, r.width(), 1, bottomRight);
}

// The two-pixel edges of classic buttons, outer line first.
void DrawRaisedEdge(QPainter& dc, const QRect& r, const QPalette& pal) {
    Draw3dRect(dc, r, SysColor(pal, QPalette::Midlight), SysColor(pal, QPalette::Shadow));
    Draw3dRect(dc, r.adjusted(1, 1, -1, -1), SysColor(pal, QPalette::Light),
               SysColor(pal, QPalette::Dark));
}

void DrawSunkenEdge(QPainter& dc, const QRect& r, const QPalette& pal) {
    Draw3dRect(dc, r, SysColor(pal, QPalette::Dark), SysColor(pal, QPalette::Light));
    Draw3dRect(dc, r.adjusted(1, 1, -1, -1), SysColor(pal, QPalette::Shadow),
               SysColor(pal, QPalette::Midlight));
}

// Pixel i of a one-pixel line: light when odd, dark when even.
void FillDots(CShadeDib& line, int count, int step) {
    unsigned char* const pixels = line.PixelRows();
    if (!pixels)
        return;
    for (int i = 0; i < count; ++i)
        pixels[static_cast<std::size_t>(i) * static_cast<std::size_t>(step)] =
            (i % 2) ? DOT_LIGHT : DOT_DARK;
}

// Long tips wrap at a fixed width; short ones keep their own.
QString WrappedTip(const QString& text) {
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(text) <= TIP_MAX_WIDTH)
        return text;
    return QStringLiteral("<table><tr><td width=%1>%2</td></tr></table>")
        .arg(TIP_MAX_WIDTH)
        .arg(text.toHtmlEscaped());
}

} // namespace

CxShadeButton::CxShadeButton(QWidget* parent, unsigned style) : QPushButton(parent) {
    // Hover starts on a plain mouse move.
    setMouseTracking(true);
    // The paint covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetButtonStyle(style);
}

void CxShadeButton::SetButtonStyle(unsigned style) {
    m_style = style;
    // 1. Push-like and flat looks.
    m_pushLike = (style & STYLE_PUSHLIKE) != 0;
    m_flat = (style & STYLE_FLAT) != 0;
    // 2. The caption's alignment.
    const unsigned align = style & STYLE_CENTER;
    m_textFormat = align == STYLE_LEFT    ? Qt::AlignLeft
                   : align == STYLE_RIGHT ? Qt::AlignRight
                                          : Qt::AlignHCenter;
    // 3. Check box, radio button or push button; a push button always looks pushed.
    const unsigned t = style & 0xFFFF;
    if ((t & STYLE_CHECKBOX) == STYLE_CHECKBOX) {
        m_kind = KIND_CHECK;
    } else if ((t & STYLE_RADIO) == STYLE_RADIO) {
        m_kind = KIND_RADIO;
    } else {
        m_kind = KIND_PUSH;
        m_pushLike = true;
    }
    // 4. A frame for push-like buttons; only check boxes and radio buttons stay checked.
    m_border = m_pushLike ? 1 : 0;
    if (m_kind == KIND_PUSH)
        m_checked = false;
    update();
}

bool CxShadeButton::SetButtonFont(const QString& faceName, int height, int weight, bool italic,
                                  bool underline) {
    setFont(CreateWinFont(faceName, height, weight, italic, underline));
    return true;
}

QString CxShadeButton::ShownTip() const {
    return m_checked && !m_tipCheckedText.isEmpty() ? m_tipCheckedText : m_tipText;
}

void CxShadeButton::ApplyTip() {
    setToolTip(ShownTip());
}

void CxShadeButton::SetButtonTips(const QString& text, const QString& checkedText) {
    m_tipText = text;
    m_tipCheckedText = checkedText;
    m_tipCreated = true;
    ApplyTip();
}

void CxShadeButton::BuildShades() {
    // 1. The button's size.
    const int w = width();
    const int h = height();
    // 2. The focus frame's lines and the face, 8 bits deep.
    const int lineH = std::max(1, w - 2 * m_focusInset - 1);
    const int lineV = std::max(1, h - 2 * m_focusInset);
    m_focusLineH.Allocate(lineH, 1, 8);
    m_focusLineV.Allocate(1, lineV, 8);
    m_normalFace.Allocate(w, h, 8);
    // 3. Their palettes: from highlight through face to shadow.
    const ShadeColors colors = ShadeColorsFromPalette(palette());
    for (CShadeDib* dib : {&m_focusLineH, &m_focusLineV, &m_normalFace})
        BuildShadeRamp(*dib, colors.hi, colors.face, colors.shadow);
    // 4. The face leans towards the tint colour.
    m_normalFace.TintPalette(SHADE_TINT_COLOR, SHADE_TINT_PERCENT);
    // 5. The vertical line's rows start at its bottom.
    FillDots(m_focusLineH, lineH, 1);
    FillDots(m_focusLineV, lineV, m_focusLineV.Stride());
    // 6. The face's noisy shading.
    FillShadePattern(m_normalFace, w, h);
    // 7. The other faces from it: hover and pressed lighter.
    m_disabledFace.CopyFrom(m_normalFace);
    m_hoverFace.CopyFrom(m_normalFace);
    m_hoverFace.TintPalette(colors.hi, HOVER_TINT_PERCENT);
    m_pressedFace.CopyFrom(m_hoverFace);
    update();
}

void CxShadeButton::SetButtonIcon(int iconId, unsigned alignment, int disabledIconId,
                                  int hoverIconId, int leftOffset) {
    // 1. Forget any earlier icons.
    m_icon = m_pressedIcon = m_hoverIcon = m_disabledIcon = ShadeIcon();
    m_iconBox = QRect();
    // 2. A missing picture leaves the button without one, silently.
    const ShadeIcon icon{LoadResourceIcon(iconId), ResourceIconSize(iconId)};
    if (icon.IsNull()) {
        update();
        return;
    }
    m_icon = icon;
    // 3. The icon's box, from its centre.
    const int xHotspot = icon.size.width() / 2;
    const int yHotspot = icon.size.height() / 2;
    m_iconBox = QRect(0, 0, 2 * xHotspot, 2 * yHotspot);
    // 4. Placed left of the caption or centred above it, mid-height.
    const int dy = std::max(0, height() / 2 - yHotspot);
    if (alignment == ICON_LEFT) {
        m_iconAlign = ICON_LEFT;
        m_iconBox.translate(m_focusInset + leftOffset, dy);
    } else {
        m_iconAlign = ICON_ABOVE;
        m_iconBox.translate(std::max(0, width() / 2 - xHotspot), dy);
    }
    // 5. The pressed, hover and disabled pictures; hover falls back to the normal one.
    m_pressedIcon = m_icon;
    const ShadeIcon hover{LoadResourceIcon(hoverIconId), ResourceIconSize(hoverIconId)};
    m_hoverIcon = hoverIconId != 0 && !hover.IsNull() ? hover : m_icon;
    if (disabledIconId != 0)
        m_disabledIcon = {LoadResourceIcon(disabledIconId), ResourceIconSize(disabledIconId)};
    update();
}

void CxShadeButton::FollowAction(QAction* action) {
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, this, &QWidget::setEnabled);
    setEnabled(action->isEnabled());
}

void CxShadeButton::SetCheck(bool check) {
    m_checked = check && m_kind != KIND_PUSH;
    if (m_checked && m_kind == KIND_RADIO)
        UncheckGroup();
    if (m_tipCreated) {
        QToolTip::hideText();
        ApplyTip();
    }
    update();
}

void CxShadeButton::OnShadeUncheck() {
    if (!m_checked)
        return;
    m_checked = false;
    if (m_tipCreated)
        setToolTip(m_tipText);
    update();
}

// The group runs from the nearest sibling at or before this one that starts
// a group to the next one that does; hidden and disabled controls are skipped.
void CxShadeButton::UncheckGroup() {
    const QWidget* const owner = parentWidget();
    if (!owner)
        return;
    const QList<QWidget*> siblings = owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto startsGroup = [](const QWidget* w) {
        const auto* button = qobject_cast<const CxShadeButton*>(w);
        return button && (button->ButtonStyle() & STYLE_GROUP);
    };
    const int self = static_cast<int>(siblings.indexOf(this));
    int first = self;
    while (first > 0 && !startsGroup(siblings[first]))
        --first;
    int last = self + 1;
    while (last < siblings.size() && !startsGroup(siblings[last]))
        ++last;
    for (int i = first; i < last; ++i) {
        auto* const other = qobject_cast<CxShadeButton*>(siblings[i]);
        // Posted, as between windows: the others clear after this returns.
        if (other && other != this && !other->isHidden() && other->isEnabled())
            QMetaObject::invokeMethod(other, &CxShadeButton::OnShadeUncheck, Qt::QueuedConnection);
    }
}

void CxShadeButton::ToggleOnRelease() {
    SetCheck(m_kind == KIND_CHECK ? !m_checked : true);
}

bool CxShadeButton::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && m_tipCreated) {
        const auto* help = static_cast<QHelpEvent*>(e);
        QToolTip::showText(help->globalPos(), WrappedTip(toolTip()), this, rect());
        return true;
    }
    return QPushButton::event(e);
}

void CxShadeButton::mouseMoveEvent(QMouseEvent* e) {
    // While pressed, the base class pops the face up off the button and
    // down again over it.
    if (!(m_buttonDown && (e->buttons() & Qt::LeftButton)) && !m_hover) {
        m_hover = true;
        update();
    }
    QPushButton::mouseMoveEvent(e);
}

void CxShadeButton::leaveEvent(QEvent* e) {
    m_hover = false;
    update();
    QPushButton::leaveEvent(e);
}

void CxShadeButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(e);
        return;
    }
    if (m_hover) {
        m_hover = false;
        update();
    }
    QPushButton::mousePressEvent(e);
    m_buttonDown = true;
}

// Qt delivers the second press of a double click as a press of its own
// before this, so a double click already acts as two presses.
void CxShadeButton::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}

void CxShadeButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (m_kind != KIND_PUSH && m_buttonDown && hitButton(e->position().toPoint()))
            ToggleOnRelease();
        m_buttonDown = false;
    }
    // Ends the press and reports the click when released over the button.
    QPushButton::mouseReleaseEvent(e);
}

void CxShadeButton::focusOutEvent(QFocusEvent* e) {
    m_buttonDown = false;
    QPushButton::focusOutEvent(e);
}

void CxShadeButton::keyPressEvent(QKeyEvent* e) {
    // Every auto-repeat of the key toggles once more, as the key-down does.
    if (m_kind != KIND_PUSH && e->key() == Qt::Key_Space)
        ToggleOnRelease();
    QPushButton::keyPressEvent(e);
}

QRect CxShadeButton::TextRect() const {
    const int inset = m_focusInset + 2;
    return QRect(inset, 0, width() - 2 * inset, height());
}

QColor CxShadeButton::CaptionColor() const {
    return ToQColor(m_hover ? m_hoverTextColor : m_textColor);
}

void CxShadeButton::DrawFace(QPainter& dc, const CShadeDib& face, int offset) const {
    if (!PaintAt(face, &dc, offset, offset))
        dc.fillRect(rect(), SysColor(palette(), QPalette::Button));
}

void CxShadeButton::DrawIcon(QPainter& dc, const ShadeIcon& icon, QPoint offset,
                             QIcon::Mode mode) const {
    if (icon.IsNull())
        return;
    // Each picture at its own size, from the box's top left.
    const QRect box(m_iconBox.topLeft() + offset, icon.size);
    dc.drawPixmap(box, icon.icon.pixmap(icon.size, mode));
}

void CxShadeButton::DrawCaption(QPainter& dc, const QRect& box, const QColor& color) const {
    dc.setPen(color);
    dc.drawText(box,
                static_cast<int>(m_textFormat) | Qt::AlignVCenter | Qt::TextSingleLine |
                    Qt::TextShowMnemonic,
                text());
}

void CxShadeButton::DrawDisabled(QPainter& dc, QRect& caption) const {
    DrawFace(dc, m_disabledFace, 0);
    if (!m_disabledIcon.IsNull())
        DrawIcon(dc, m_disabledIcon, QPoint(), QIcon::Normal);
    else
        DrawIcon(dc, m_icon, QPoint(), QIcon::Disabled);
    if (m_border && !m_flat)
        DrawRaisedEdge(dc, rect(), palette());
    // Embossed: a light copy below and right of the grey caption.
    DrawCaption(dc, caption, SysColor(palette(), QPalette::Light));
    caption.translate(-1, -1);
}

void CxShadeButton::DrawPressed(QPainter& dc, QRect& caption) const {
    DrawFace(dc, m_pressedFace, m_border);
    const QPoint shift = m_pushLike ? QPoint(1, 1) : QPoint();
    DrawIcon(dc, m_pressedIcon, shift, QIcon::Normal);
    caption.translate(shift);
    if (!m_border)
        return;
    if (m_flat)
        Draw3dRect(dc, rect(), SysColor(palette(), QPalette::Dark),
                   SysColor(palette(), QPalette::Light));
    else
        DrawSunkenEdge(dc, rect(), palette());
}

void CxShadeButton::DrawNormal(QPainter& dc, QRect& frame) const {
    DrawFace(dc, m_hover && !m_hoverFace.IsEmpty() ? m_hoverFace : m_normalFace, 0);
    DrawIcon(dc, m_hover && !m_hoverIcon.IsNull() ? m_hoverIcon : m_icon, QPoint(), QIcon::Normal);
    if (!m_border || (!m_hover && m_flat))
        return;
    if (isDefault()) {
        // The double edge; the focus frame then lies one pixel further in.
        DrawSunkenEdge(dc, frame, palette());
        frame.adjust(1, 1, -1, -1);
        DrawRaisedEdge(dc, frame, palette());
    } else if (m_flat) {
        Draw3dRect(dc, frame, SysColor(palette(), QPalette::Light),
                   SysColor(palette(), QPalette::Dark));
    } else {
        DrawRaisedEdge(dc, frame, palette());
    }
}

void CxShadeButton::DrawFocus(QPainter& dc, QRect frame) const {
    if (m_focusInset <= 0)
        return;
    frame.adjust(m_focusInset, m_focusInset, -m_focusInset, -m_focusInset);
    // Right and bottom as Windows counts them: one past the last pixel.
    const int right = frame.x() + frame.width();
    const int bottom = frame.y() + frame.height();
    PaintAt(m_focusLineH, &dc, frame.x() + 1, frame.y());
    PaintAt(m_focusLineH, &dc, frame.x() + 1, bottom);
    PaintAt(m_focusLineV, &dc, frame.x(), frame.y() + 1);
    PaintAt(m_focusLineV, &dc, right, frame.y() + 1);
}

void CxShadeButton::paintEvent(QPaintEvent* /*e*/) {
    // 2. The whole button, and the box its caption may fill.
    QRect frame = rect();
    QRect textBox = TextRect();
    // 3. One off-screen image, copied once, so hovering and pressing do not flicker.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(SysColor(palette(), QPalette::Button));
    {
        QPainter dc(&image);
        dc.setFont(font());
        // 4. Room for the icon: left of the caption, or above it.
        if (!m_icon.IsNull()) {
            if (m_iconAlign == ICON_LEFT)
                textBox.setLeft(textBox.left() + m_iconBox.width());
            else
                textBox.adjust(0, m_iconBox.y() + m_iconBox.height(), 0, -(m_focusInset + 1));
        }
        // 5., 6. First matching state; no focus frame while disabled.
        QColor caption = CaptionColor();
        if (!isEnabled()) {
            DrawDisabled(dc, textBox);
            caption = palette().color(QPalette::Disabled, QPalette::Text);
        } else {
            if (isDown() || m_checked)
                DrawPressed(dc, textBox);
            else
                DrawNormal(dc, frame);
            if (hasFocus())
                DrawFocus(dc, frame);
        }
        // 7. The caption over it all.
        DrawCaption(dc, textBox, caption);
    }
    // 8. One copy to the screen.
    QPainter(this).drawImage(0, 0, image);
}
