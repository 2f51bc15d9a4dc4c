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
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
