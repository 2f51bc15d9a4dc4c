#include "ShadePainter.h"

#include "QtColor.h"

#include <QPainter>
#include <QPalette>

#include <cstring>

namespace {

QList<QRgb> ColorTable(const CShadeDib& dib) {
    QList<QRgb> table;
    table.reserve(dib.ColorCount());
    for (int i = 0; i < dib.ColorCount(); ++i) {
        const COLORREF entry = dib.PaletteEntry(i);
        table.append(qRgb(GetRValue(entry), GetGValue(entry), GetBValue(entry)));
    }
    return table;
}

// Memory row r is screen row height - 1 - r: the bitmap is stored bottom-up.
const unsigned char* ScreenRow(const CShadeDib& dib, int y) {
    return dib.PixelRows() + static_cast<std::size_t>(dib.Height() - 1 - y) * dib.Stride();
}

// 1- and 4-bit pixels are unpacked one by one; 8-bit rows are copied whole.
void CopyIndexRow(const CShadeDib& dib, int y, uchar* line) {
    if (dib.BitCount() == 8) {
        std::memcpy(line, ScreenRow(dib, y), static_cast<std::size_t>(dib.Width()));
        return;
    }
    const int memoryRow = dib.Height() - 1 - y;
    for (int x = 0; x < dib.Width(); ++x)
        line[x] = static_cast<uchar>(dib.PixelIndex(x, memoryRow));
}

QImage IndexedImage(const CShadeDib& dib) {
    QImage image(dib.Width(), dib.Height(), QImage::Format_Indexed8);
    image.setColorTable(ColorTable(dib));
    for (int y = 0; y < image.height(); ++y)
        CopyIndexRow(dib, y, image.scanLine(y));
    return image;
}

// 24-bit rows hold blue, green, red per pixel.
QImage TrueColorImage(const CShadeDib& dib) {
    QImage image(dib.Width(), dib.Height(), QImage::Format_BGR888);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), ScreenRow(dib, y),
                    static_cast<std::size_t>(dib.Width()) * 3);
    return image;
}

} // namespace

ShadeColors ShadeColorsFromPalette(const QPalette& palette) {
    return {ToColorRef(palette.color(QPalette::Light)), ToColorRef(palette.color(QPalette::Button)),
            ToColorRef(palette.color(QPalette::Dark))};
}

QImage ShadeImage(const CShadeDib& dib) {
    if (dib.IsEmpty())
        return QImage();
    return dib.ColorCount() > 0 ? IndexedImage(dib) : TrueColorImage(dib);
}

bool PaintAt(const CShadeDib& dib, QPainter* dc, int x, int y) {
    if (dib.IsEmpty() || !dc)
        return false;
    dc->save();
    // Like COLORONCOLOR: should the painter scale, pixels are dropped, never blended.
    dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc->drawImage(x, y, ShadeImage(dib));
    dc->restore();
    return true;
}
