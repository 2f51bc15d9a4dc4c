#include "AddressImages.h"

#include "platform/FileOps.h"
#include "platform/StrCase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>

namespace {

using Algorithm = QCryptographicHash::Algorithm;

struct CImageKind {
    ProfileStore store;
    const char* folder;
    const char* extension;
    std::vector<Algorithm> hashes; // the current one first
};

const std::vector<CImageKind>& ImageKinds() {
    static const std::vector<CImageKind> kinds = {
        {ProfileStore::Thumbnails, "thumbnails", ".png", {Algorithm::Md5}},
        {ProfileStore::Previews, "places-previews", ".webp", {Algorithm::Sha256, Algorithm::Md5}},
    };
    return kinds;
}

constexpr char UNFINISHED[] = ".tmp";

// toHex gives lower-case digits, the form HashOfName brings file names to, so the two compare as
// plain strings.
std::string HexHash(const std::string& url, Algorithm algorithm) {
    const QByteArray bytes(url.data(), static_cast<qsizetype>(url.size()));
    return QCryptographicHash::hash(bytes, algorithm).toHex().toStdString();
}

// The names an image of each address may have, without the extension.
std::unordered_set<std::string> HashesOf(const std::unordered_set<std::string>& urls,
                                         const CImageKind& kind) {
    std::unordered_set<std::string> hashes;
    for (const std::string& url : urls)
        for (const Algorithm algorithm : kind.hashes)
            hashes.insert(HexHash(url, algorithm));
    return hashes;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The hash a file's name holds, lower case; empty for a name of another form.
std::string HashOfName(std::string name, const CImageKind& kind) {
    if (EndsWith(name, UNFINISHED))
        name.resize(name.size() - sizeof UNFINISHED + 1);
    const std::string extension = kind.extension;
    if (!EndsWith(name, extension))
        return {};
    name.resize(name.size() - extension.size());
    const bool hex = std::all_of(name.begin(), name.end(),
                                 [](unsigned char c) { return std::isxdigit(c) != 0; });
    const bool sized = std::any_of(kind.hashes.begin(), kind.hashes.end(), [&name](Algorithm a) {
        return name.size() == 2 * static_cast<size_t>(QCryptographicHash::hashLength(a));
    });
    if (!hex || !sized)
        return {};
    return platform::AsciiLower(name);
}

// The folder in each of the profile's two folders, once where they are one.
std::vector<std::string> FoldersOf(const CProfileFolders& folders, const CImageKind& kind) {
    std::vector<std::string> paths;
    for (const std::string& root : {folders.profile, folders.local}) {
        if (root.empty())
            continue;
        const std::string path = platform::JoinPath(root, kind.folder);
        const QFileInfo info(QString::fromStdString(path));
        // Compares the places the paths lead to, not their spelling. A folder searched twice would
        // have its stubborn files reported twice.
        if (std::none_of(paths.begin(), paths.end(), [&info](const std::string& known) {
                return QFileInfo(QString::fromStdString(known)) == info;
            }))
            paths.push_back(path);
    }
    return paths;
}

// Removes a file, or a link in its place, never what a link leads to.
bool RemoveFile(const QFileInfo& file, std::string& why) {
    // A link gets a single try, as changing permissions would act on the file it leads to.
    QFile entry(file.filePath());
    if (entry.remove())
        return true;
    // A read-only file cannot be removed on Windows.
    if (!file.isSymLink() &&
        entry.setPermissions(entry.permissions() | QFileDevice::WriteOwner |
                             QFileDevice::WriteUser) &&
        entry.remove())
        return true;
    why = entry.errorString().toStdString();
    return false;
}

// Removes the images in one folder that gone picks; false when there is no such folder.
template <typename Gone>
bool EraseIn(const std::string& folder, const CImageKind& kind, const Gone& gone,
             CStoreOutcome& outcome, long long& removed) {
    const QFileInfo info(QString::fromStdString(folder));
    // exists follows a link and is false for a broken one, so the link test keeps that case from
    // passing as an absent folder; it is reported below instead.
    if (!info.exists() && !info.isSymLink())
        return false;
    if (info.isSymLink() || info.isJunction() || !info.isDir()) {
        outcome.Leave(folder, "not a folder of the profile's own");
        return true;
    }
    const QFileInfoList files =
        QDir(info.filePath())
            .entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const std::string hash = HashOfName(file.fileName().toStdString(), kind);
        if (hash.empty() || !gone(hash))
            continue;
        std::string why;
        if (RemoveFile(file, why))
            ++removed;
        else
            outcome.Leave(file.filePath().toStdString(), why);
    }
    return true;
}

CStoreOutcome EraseImages(const CProfileFolders& folders, const CAddressMatch& match,
                          const CImageKind& kind) {
    CStoreOutcome outcome(kind.store);
    // 1. The names of the addresses: the erased ones, or for AllBut the kept ones.
    const std::unordered_set<std::string> named = HashesOf(match.Urls(), kind);
    const bool keepNamed = match.Form() == CAddressMatch::Kind::AllBut;
    const auto gone = [&named, keepNamed](const std::string& hash) {
        // The comparison flips the test for AllBut. A named hash is gone for Addresses and Site
        // (true != false) and stays for AllBut (true != true); an unnamed one is the reverse.
        return (named.count(hash) != 0) != keepNamed;
    };
    // 2. The images in either folder.
    long long removed = 0;
    bool present = false;
    // EraseIn stands before the || so that it runs for the second folder too; the other way round,
    // a first folder that is present would skip it.
    for (const std::string& folder : FoldersOf(folders, kind))
        present = EraseIn(folder, kind, gone, outcome, removed) || present;
    // A count of zero is still recorded when a folder was there, which tells an empty store from
    // one the profile does not have.
    if (present)
        outcome.Removed(removed);
    return outcome;
}

} // namespace

std::vector<CStoreOutcome> EraseAddressImages(const CProfileFolders& folders,
                                              const CAddressMatch& match) {
    std::vector<CStoreOutcome> outcomes;
    for (const CImageKind& kind : ImageKinds())
        outcomes.push_back(EraseImages(folders, match, kind));
    return outcomes;
}
