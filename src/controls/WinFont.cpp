/*
 * Builds fonts from Windows-style heights and registers substitutes for two Windows dialog faces.
 */
#include "WinFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

QFont CreateWinFont(const QString& faceName, int height, int weight, bool italic, bool underline) {
    QFont font(faceName);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    // Zero matches neither branch and keeps Qt's default size.
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // Scale the em so that ascent plus descent fill the cell.
        font.setPixelSize(height);
        // Measured at height pixels, then scaled in proportion: a height of 20 whose cell measures
        // 25 gives 400 / 25 = 16. Rounding down keeps the cell from outgrowing the height.
        const qreal cell = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
        if (cell > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::floor(height * height / cell))));
    }
    return font;
}

void SubstituteWindowsFaces() {
    QStringList faces;
    faces << QStringLiteral("Tahoma") << QStringLiteral("Liberation Sans")
          << QStringLiteral("Arimo")
          << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const char* face : {"MS Shell Dlg", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(face), faces);
}
