/*
 * Loads numbered PNG pictures from the Qt resources, as pixmaps or as icons that may hold several
 * sizes.
 */
#include "ResourceImages.h"

#include <QFile>

namespace {

QString ResourcePath(int id) {
    return QStringLiteral(":/res/%1.png").arg(id);
}

} // namespace

QPixmap LoadResourceBitmap(int id) {
    const QString path = ResourcePath(id);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

QIcon LoadResourceIcon(int id) {
    const QString path = ResourcePath(id);
    if (!QFile::exists(path))
        return QIcon();
    QIcon icon(path);
    // Further sizes of the same picture, where there are any.
    for (const int size : {16, 48}) {
        // Number 12 at size 16 is looked for as :/res/12-16.png.
        const QString sized = QStringLiteral(":/res/%1-%2.png").arg(id).arg(size);
        if (QFile::exists(sized))
            icon.addFile(sized);
    }
    return icon;
}

QSize ResourceIconSize(int id) {
    // Loads the whole picture just to measure it.
    return LoadResourceBitmap(id).size();
}
