/*
 * Keeps a dialog's shaded background as a pixmap, rebuilt when its size or shade colours differ
 * from the last build, and sets up child widgets to sit on that surface.
 */
#include "DialogPainting.h"

#include "ShadeSurface.h"

#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

void CShadedBackground::Paint(QWidget& dialog, const QRegion& exposed) {
    const ShadeColors colors = ShadeColorsFromPalette(dialog.palette());
    if (m_picture.size() != dialog.size() || colors.hi != m_colors.hi ||
        colors.face != m_colors.face || colors.shadow != m_colors.shadow)
        Build(dialog, colors);
    QPainter screen(&dialog);
    // The copy below names the whole picture; this clip is what limits it to the exposed region.
    screen.setClipRegion(exposed);
    screen.drawPixmap(0, 0, m_picture);
}

void CShadedBackground::Build(const QWidget& dialog, const ShadeColors& colors) {
    const int width = dialog.width();
    const int height = dialog.height();
    FillShadedSurface(m_dib, width, height, colors.hi, colors.face, colors.shadow);
    m_picture = QPixmap(width, height);
    // A new pixmap holds undefined pixels, and PaintAt draws nothing for an empty dib, so the
    // window colour goes down first.
    m_picture.fill(dialog.palette().color(QPalette::Window));
    QPainter memory(&m_picture);
    PaintAt(m_dib, &memory, 0, 0);
    m_colors = colors;
}

void SetTransparentLabel(QWidget& label) {
    label.setAutoFillBackground(false);
    label.setAttribute(Qt::WA_TranslucentBackground);
}

void SetWhiteEditBox(QWidget& edit) {
    QPalette colors = edit.palette();
    colors.setColor(QPalette::Base, Qt::white);
    edit.setPalette(colors);
}
