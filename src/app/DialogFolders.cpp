/*
 * Keeps the folder of each file dialog in the application's settings, checks it again whenever it
 * is read, and offers a standard folder for when none can be used.
 */
#include "DialogFolders.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool SameFolder(const QString& a, const QString& b) {
    const QString first = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so two missing folders do not
    // count as the same one.
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString RememberedFolder(const char* settingKey) {
    const QString folder = OpenSettings()->value(QString::fromLatin1(settingKey)).toString();
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isAbsolute() || !info.isDir() ||
        SameFolder(folder, QCoreApplication::applicationDirPath()))
        return {};
    return QDir::toNativeSeparators(info.absoluteFilePath());
}

void RememberFolderOf(const char* settingKey, const QString& chosenFile) {
    const QFileInfo info(chosenFile);
    // A relative name would resolve against the working folder, so it leaves the remembered folder
    // unchanged.
    if (!info.isAbsolute())
        return;
    OpenSettings()->setValue(QString::fromLatin1(settingKey),
                             QDir::toNativeSeparators(info.absolutePath()));
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::toNativeSeparators(documents);
    return QDir::toNativeSeparators(QDir::homePath());
}
