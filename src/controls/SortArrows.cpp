#include "SortArrows.h"

#include <QImage>

namespace {

// Rows 4 to 10 of each 14 by 14 arrow: D dark grey, H white, '.' light grey.
constexpr int FIRST_ROW = 4;
constexpr const char* ASCENDING_ROWS[] = {
    "......DH......", ".....DDHH.....", ".....D..H.....", "....DD..HH....",
    "....D....H....", "...DD....HH...", "...HHHHHHHH...",
};
constexpr const char* DESCENDING_ROWS[] = {
    "...DDDDDDDD...", "...DD....HH...", "....D....H....", "....DD..HH....",
    ".....D..H.....", ".....DDHH.....", "......DH......",
};

} // namespace

QPixmap LoadArrowBitmap(int id, const QPalette& palette) {
    if (id != IDB_SORT_ASCENDING && id != IDB_SORT_DESCENDING)
        return QPixmap();
    const char* const* rows = id == IDB_SORT_ASCENDING ? ASCENDING_ROWS : DESCENDING_ROWS;
    const QColor face = palette.color(QPalette::Button);
    const QColor shadow = palette.color(QPalette::Dark);
    QImage image(SORT_ARROW_SIZE, SORT_ARROW_SIZE, QImage::Format_RGB32);
    image.fill(face);
    for (int row = 0; row < 7; ++row) {
        for (int x = 0; x < SORT_ARROW_SIZE; ++x) {
            const char pixel = rows[row][x];
            if (pixel == 'D')
                image.setPixelColor(x, FIRST_ROW + row, shadow);
            else if (pixel == 'H')
                image.setPixelColor(x, FIRST_ROW + row, Qt::white);
        }
    }
    return QPixmap::fromImage(image);
}
