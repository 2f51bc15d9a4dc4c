/*
 * Recolours the two sort arrow pictures, pixel by pixel, to the shadow and face colours of the
 * given palette.
 */
#include "SortArrows.h"

#include "ResourceImages.h"

#include <QImage>

namespace {

// The greys the arrow pictures are drawn in.
constexpr QRgb DARK_GREY = qRgb(128, 128, 128);
constexpr QRgb LIGHT_GREY = qRgb(192, 192, 192);

} // namespace

QPixmap LoadArrowBitmap(int id, const QPalette& palette) {
    if (id != IDB_SORT_ASCENDING && id != IDB_SORT_DESCENDING)
        return QPixmap();
    // RGB32 gives one opaque QRgb per pixel, which the exact comparisons and the cast below rely
    // on; a null image has height 0 and comes out as a null pixmap.
    QImage image = LoadResourceBitmap(id).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    const QRgb face = palette.color(QPalette::Button).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == DARK_GREY)
                line[x] = shadow;
            else if (line[x] == LIGHT_GREY)
                line[x] = face;
        }
    }
    return QPixmap::fromImage(image);
}
