#include "DialogPainting.h"

#include "ShadePainter.h"
#include "ShadeSurface.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

void PaintShadedBackground(QWidget& dialog, CShadeDib& background) {
    const int width = dialog.width();
    const int height = dialog.height();
    const ShadeColors colors = ShadeColorsFromPalette(dialog.palette());
    FillShadedSurface(background, width, height, colors.hi, colors.face, colors.shadow);
    QPixmap offscreen(width, height);
    offscreen.fill(dialog.palette().color(QPalette::Window));
    {
        QPainter memory(&offscreen);
        PaintAt(background, &memory, 0, 0);
    }
    QPainter screen(&dialog);
    screen.drawPixmap(0, 0, offscreen);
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
