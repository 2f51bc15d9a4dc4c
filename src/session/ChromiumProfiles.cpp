/*
 * Turns the Local State of user-data folders into one list of profiles with the paths of their
 * history files. Each folder's JSON is read into a CLocalState, which settles the order, the names
 * and the last used folder; the listing then builds the paths, skips those already listed and
 * marks the last used profile. A folder whose Local State cannot be read adds no profiles, and
 * nothing here checks that a history file exists.
 */
#include "ChromiumProfiles.h"

#include "history/ChromiumHistory.h"
#include "platform/FileOps.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// A Local State holds far more than profiles; a bigger one is not a browser's.
constexpr qint64 LOCAL_STATE_MAX_BYTES = qint64(64) << 20;

bool ReadJsonObject(const std::string& path, QJsonObject& object) {
    QFile file(QString::fromStdString(path));
    // The size is tested before readAll, so an oversized file is never read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > LOCAL_STATE_MAX_BYTES)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    object = document.object();
    return true;
}

void AddProfile(CLocalState& state, const QJsonObject& cache, const QString& folder) {
    const bool known = std::any_of(
        state.profiles.begin(), state.profiles.end(),
        [&](const CLocalState::CProfile& p) { return p.folder == folder.toStdString(); });
    // The second pass in ReadLocalState offers every cached folder again, so those placed by the
    // first are turned away here.
    if (known || folder.isEmpty())
        return;
    const QString name = cache.value(folder).toObject().value(QStringLiteral("name")).toString();
    state.profiles.push_back(
        {folder.toStdString(), (name.isEmpty() ? folder : name).toStdString()});
}

} // namespace

CLocalState ReadLocalState(const std::string& userDataFolder) {
    CLocalState state;
    QJsonObject root;
    if (!ReadJsonObject(platform::JoinPath(userDataFolder, LOCAL_STATE_FILE_NAME), root))
        return state;
    state.read = true;
    // 1. The profiles in the order the browser shows them, then any it leaves out.
    const QJsonObject profile = root.value(QStringLiteral("profile")).toObject();
    const QJsonObject cache = profile.value(QStringLiteral("info_cache")).toObject();
    // A folder named in the order but absent from info_cache is left out. With the order "Profile
    // 1" and a cache of "Default" and "Profile 1", the result is "Profile 1", then "Default".
    for (const QJsonValue& folder : profile.value(QStringLiteral("profiles_order")).toArray())
        if (cache.contains(folder.toString()))
            AddProfile(state, cache, folder.toString());
    for (const QString& folder : cache.keys())
        AddProfile(state, cache, folder);
    // 2. The one it opens.
    const QString lastUsed = profile.value(QStringLiteral("last_used")).toString();
    state.lastUsed = lastUsed.isEmpty() ? CHROMIUM_INITIAL_PROFILE : lastUsed.toStdString();
    return state;
}

std::vector<CBrowserProfile>
ListChromiumProfilesIn(const std::vector<platform::CBrowserFolder>& folders) {
    std::vector<CBrowserProfile> profiles;
    for (const platform::CBrowserFolder& folder : folders) {
        const CLocalState state = ReadLocalState(folder.folder);
        for (const CLocalState::CProfile& profile : state.profiles) {
            const std::string history = platform::JoinPath(
                platform::JoinPath(folder.folder, profile.folder), CHROMIUM_HISTORY_FILE_NAME);
            // Paths are compared as text; the first profile with a path stays, with its own name
            // and default mark.
            const bool known =
                std::any_of(profiles.begin(), profiles.end(),
                            [&](const CBrowserProfile& p) { return p.historyFile == history; });
            // When last_used names a folder that is not among the profiles, none of this browser
            // folder's entries is marked as default.
            if (!known)
                profiles.push_back(
                    {profile.name, history, profile.folder == state.lastUsed, folder.browser});
        }
    }
    return profiles;
}

std::vector<CBrowserProfile> ListChromiumProfiles() {
    return ListChromiumProfilesIn(platform::ChromiumFolders());
}
