/*
 * Gathers the addresses bookmarked in a profile folder by walking the JSON tree of each bookmark
 * file into one shared list, then sorts the list and drops repeats. A file that fails to read
 * clears the read flag, yet the addresses found in the other one stay in the list.
 */
#include "ChromiumBookmarks.h"

#include "platform/FileOps.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Far beyond any bookmark file a person keeps.
constexpr qint64 BOOKMARKS_MAX_BYTES = qint64(256) << 20;

void CollectUrls(const QJsonObject& node, std::vector<std::string>& urls) {
    if (node.value(QStringLiteral("type")).toString() == QStringLiteral("url")) {
        const QString url = node.value(QStringLiteral("url")).toString();
        if (!url.isEmpty())
            urls.push_back(url.toStdString());
        return;
    }
    // Qt's parser limits how deep a document nests, so this recursion is bounded.
    for (const QJsonValue& child : node.value(QStringLiteral("children")).toArray())
        CollectUrls(child.toObject(), urls);
}

// false when the file is there and holds no bookmark roots.
bool ReadFile(const std::string& path, std::vector<std::string>& urls) {
    if (!platform::PathExists(path))
        return true;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > BOOKMARKS_MAX_BYTES)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonValue roots = document.object().value(QStringLiteral("roots"));
    // Text that is not JSON ends here too: it parses to a null document, whose object is empty and
    // has no roots.
    if (!roots.isObject())
        return false;
    // A root that is not an object becomes an empty one, with neither type nor children, and adds
    // nothing.
    for (const QJsonValue& root : roots.toObject())
        CollectUrls(root.toObject(), urls);
    return true;
}

} // namespace

CChromiumBookmarks ReadChromiumBookmarks(const std::string& profileFolder) {
    CChromiumBookmarks bookmarks;
    for (const char* name : CHROMIUM_BOOKMARK_FILES)
        if (!ReadFile(platform::JoinPath(profileFolder, name), bookmarks.urls))
            bookmarks.read = false;
    std::sort(bookmarks.urls.begin(), bookmarks.urls.end());
    // unique drops only equal neighbours, so the sort must come first: b, a, b is sorted to a, b,
    // b and then cut to a, b.
    bookmarks.urls.erase(std::unique(bookmarks.urls.begin(), bookmarks.urls.end()),
                         bookmarks.urls.end());
    return bookmarks;
}
