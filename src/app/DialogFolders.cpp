/*
 * Picks the folder a file dialog opens in by trying candidates in turn, and keeps the folder of a
 * chosen file in the settings. What RememberFolderOf stores under a key, RememberedFolder checks
 * again on reading, since the folder may have vanished in between.
 */
#include "DialogFolders.h"

#include "AppSettings.h"
#include "platform/BrowserFolders.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Canonical paths resolve links and dot segments, so two spellings of one folder compare equal. A
// missing path gives an empty result; without the empty test, two missing folders would count as
// the same.
bool SameFolder(const QString& a, const QString& b) {
    const QString first = QFileInfo(a).canonicalFilePath();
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
    if (!info.isAbsolute())
        return;
    OpenSettings()->setValue(QString::fromLatin1(settingKey),
                             QDir::toNativeSeparators(info.absolutePath()));
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a location that does not exist yet, hence the check on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::toNativeSeparators(documents);
    return QDir::toNativeSeparators(QDir::homePath());
}

// Where the history is: the folder of the path in the box when that folder
// exists, else the folder last browsed to, else Firefox's profiles folder,
// else Documents; never the working folder.
QString HistoryBrowseFolder(const QString& pathText) {
    const QString path =
        QString::fromStdString(std::string(platform::Trim(pathText.toStdString())));
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isAbsolute()) {
        // An existing folder is taken as it is; otherwise the last part counts as a file name, so
        // "/a/b/x" gives "/a/b" even when x is missing.
        const QFileInfo folder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
        if (folder.isDir())
            return QDir::toNativeSeparators(folder.absoluteFilePath());
    }
    if (const QString remembered = RememberedFolder(SETTING_HISTORY_FOLDER); !remembered.isEmpty())
        return remembered;
    std::string browserFolder;
    if (platform::FindBrowserFolder(browserFolder))
        return QString::fromStdString(browserFolder);
    return DocumentsFolder();
}
