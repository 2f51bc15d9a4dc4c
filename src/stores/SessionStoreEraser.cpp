#include "SessionStoreEraser.h"

#include "history/SiteHost.h"
#include "platform/FileOps.h"
#include "platform/FileReplace.h"
#include "stores/AddressText.h"
#include "stores/JsonValues.h"
#include "stores/MozLz4.h"
#include "stores/SessionShape.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char SESSION_FILE[] = "sessionstore.jsonlz4";
constexpr char BACKUPS_FOLDER[] = "sessionstore-backups";

constexpr char NOT_OF_KNOWN_FORM[] = "not of a form this program knows";

// A base64 text shorter than this cannot hold an address.
constexpr qsizetype MIN_BASE64 = 12;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// "https://host[:port]" of an address; empty when it names no host.
std::string OriginOf(std::string_view url) {
    const std::optional<std::string_view> authority = AuthorityOf(url);
    if (!authority)
        return {};
    return std::string(
        url.substr(0, static_cast<size_t>(authority->data() + authority->size() - url.data())));
}

// Each object of parent's array under key, changed in place by erase.
template <class Erase> void EraseEachObject(QJsonObject& parent, const char* key, Erase erase) {
    if (!parent.contains(key))
        return;
    QJsonArray items = parent.value(key).toArray();
    for (QJsonValueRef item : items) {
        QJsonObject object = item.toObject();
        erase(object);
        item = object;
    }
    parent[key] = items;
}

// The addresses a kept page shows anyway: its own, and its origin.
void AddKept(CUrlSet& kept, const std::string& url) {
    kept.insert(url);
    if (std::string origin = OriginOf(url); !origin.empty())
        kept.insert(std::move(origin));
}

// Whether text names an address of match that kept does not hold.
bool NamesErased(std::string_view text, const CAddressMatch& match, const CUrlSet& kept) {
    return TextNamesAddress(
        text, [&](std::string_view url) { return match.Matches(url); }, kept);
}

// A string value names one as text, or in the bytes its base64 stands for
// (referrers, policies and older principals are written so).
bool StringNamesErased(const QString& value, const CAddressMatch& match, const CUrlSet& kept) {
    const QByteArray text = value.toUtf8();
    if (NamesErased(std::string_view(text.constData(), text.size()), match, kept))
        return true;
    if (text.size() < MIN_BASE64)
        return false;
    const auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& bytes = result.decoded;
    return result && NamesErased(std::string_view(bytes.constData(), bytes.size()), match, kept);
}

// ---- The session's JSON -------------------------------------------------

bool Has(std::initializer_list<const char*> keys, const QString& key) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

int CurrentIndex(const QJsonObject& tab, int count) {
    // As Firefox reads it: 1-based, the last entry when unset.
    const int index = tab.value("index").toInt(0);
    return index < 1 || index > count ? count : index;
}

// The current page's title of the window's selected tab, or its address;
// null when it has none.
QString SelectedTitle(const QJsonObject& window) {
    const QJsonArray tabs = window.value("tabs").toArray();
    if (tabs.isEmpty())
        return {};
    const int selected = std::clamp(window.value("selected").toInt(1), 1, int(tabs.size()));
    const QJsonObject tab = tabs[selected - 1].toObject();
    const QJsonArray entries = tab.value("entries").toArray();
    if (entries.isEmpty())
        return {};
    const QJsonObject entry =
        entries[CurrentIndex(tab, static_cast<int>(entries.size())) - 1].toObject();
    return entry.value("title").toString(entry.value("url").toString());
}

// Removes from one session what names a matching address, counting the
// entries, closed tabs and windows, and session cookies that go.
class CSessionEraser {
public:
    explicit CSessionEraser(const CAddressMatch& match) : m_match(match) {}

    void EraseSession(QJsonObject& session);
    long long Removed() const { return m_removed; }
    // Whether what the erase left of a session still names one outside
    // the pages it kept: in a part of it this eraser does not know.
    bool StillNames(const QJsonObject& erased) const { return ValueNames(erased, m_keptPages); }

private:
    bool Names(const QString& text, const CUrlSet& kept = {}) const {
        return StringNamesErased(text, m_match, kept);
    }
    bool ValueNames(const QJsonValue& value, const CUrlSet& kept) const;
    bool EntryNames(const QJsonObject& entry) const;
    bool TabNames(const QJsonObject& tab) const;

    void EraseWindow(QJsonObject& window, bool open);
    void EraseTab(QJsonObject& tab, bool open);
    QJsonArray EraseEntries(QJsonObject& tab, bool open, CUrlSet& removedOrigins);
    void EraseFrames(QJsonObject& entry, CUrlSet& removedOrigins);
    void ClearTabFields(QJsonObject& tab, const CUrlSet& kept, const CUrlSet& removedOrigins) const;
    void ClearEntryFields(QJsonArray& entries, const CUrlSet& kept) const;
    void ClearFields(QJsonObject& object, const CUrlSet& kept,
                     std::initializer_list<const char*> skip = {}) const;
    void ClearFields(QJsonArray& array, const CUrlSet& kept) const;
    QJsonArray EraseClosedTabs(const QJsonArray& closed, int* lastClosedCount,
                               std::vector<QJsonValue>* splitViews);
    QJsonArray EraseGroups(const QJsonArray& groups, bool closed, QJsonObject* window);
    QJsonArray EraseClosedWindows(const QJsonArray& windows);
    int EraseClosedWindowTabs(QJsonObject& window);
    void EraseCookies(QJsonObject& holder);
    void RetitleWindow(QJsonObject& window) const;

    const CAddressMatch& m_match;
    long long m_removed = 0;
    CUrlSet m_keptPages; // what every tab left still shows
};

bool CSessionEraser::ValueNames(const QJsonValue& value, const CUrlSet& kept) const {
    if (value.isString())
        return Names(value.toString(), kept);
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(),
                           [&](const QJsonValue& item) { return ValueNames(item, kept); });
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (Names(it.key(), kept) || ValueNames(it.value(), kept))
            return true;
    return false;
}

// An entry names one by its address or any of its frames' addresses, as
// Firefox's own erase of a domain looks.
bool CSessionEraser::EntryNames(const QJsonObject& entry) const {
    if (Names(entry.value("url").toString()))
        return true;
    const QJsonArray frames = entry.value("children").toArray();
    return std::any_of(frames.begin(), frames.end(),
                       [&](const QJsonValue& frame) { return EntryNames(frame.toObject()); });
}

bool CSessionEraser::TabNames(const QJsonObject& tab) const {
    const QJsonArray entries = tab.value("entries").toArray();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QJsonValue& entry) { return EntryNames(entry.toObject()); });
}

void CSessionEraser::EraseSession(QJsonObject& session) {
    // 1. Open windows: their tabs stay, on their current pages.
    EraseEachObject(session, "windows", [this](QJsonObject& window) { EraseWindow(window, true); });
    // 2. Closed windows and saved groups.
    if (session.contains("_closedWindows"))
        session["_closedWindows"] = EraseClosedWindows(session.value("_closedWindows").toArray());
    if (session.contains("savedGroups"))
        session["savedGroups"] = EraseGroups(session.value("savedGroups").toArray(), true, nullptr);
    // 3. The site's session cookies.
    EraseCookies(session);
    // 4. The sessions kept for later: the last one, one not yet restored.
    for (const char* kept : {"lastSessionState", "deferredInitialState"})
        if (session.value(kept).isObject()) {
            QJsonObject inner = session.value(kept).toObject();
            EraseSession(inner);
            session[kept] = inner;
        }
    // 5. Extensions' values.
    if (session.value("global").isObject()) {
        QJsonObject global = session.value("global").toObject();
        ClearFields(global, {});
        session["global"] = global;
    }
}

void CSessionEraser::EraseWindow(QJsonObject& window, bool open) {
    // 1. Its tabs.
    EraseEachObject(window, "tabs", [this, open](QJsonObject& tab) { EraseTab(tab, open); });
    // 2. Its closed tabs; the count of those last closed together follows.
    if (window.contains("_closedTabs")) {
        int lastCount = window.value("_lastClosedTabGroupCount").toInt(-1);
        window["_closedTabs"] =
            EraseClosedTabs(window.value("_closedTabs").toArray(), &lastCount, nullptr);
        if (window.contains("_lastClosedTabGroupCount"))
            window["_lastClosedTabGroupCount"] = lastCount;
    }
    // 3. Its closed groups, and the tabs of any saved group it holds.
    if (window.contains("closedGroups")) {
        const QJsonArray groups =
            EraseGroups(window.value("closedGroups").toArray(), true, &window);
        window["closedGroups"] = groups;
    }
    if (window.contains("groups")) {
        const QJsonArray groups = EraseGroups(window.value("groups").toArray(), false, nullptr);
        window["groups"] = groups;
    }
    // 4. Its cookies, as older sessions kept them; its title and other fields.
    EraseCookies(window);
    RetitleWindow(window);
    ClearFields(window, {},
                {"tabs", "_closedTabs", "closedGroups", "groups", "cookies", "title", "selected"});
}

void CollectKept(const QJsonArray& entries, CUrlSet& kept) {
    for (const QJsonValue& entry : entries) {
        AddKept(kept, Utf8(entry.toObject().value("url").toString()));
        CollectKept(entry.toObject().value("children").toArray(), kept);
    }
}

void CSessionEraser::EraseTab(QJsonObject& tab, bool open) {
    CUrlSet removedOrigins;
    QJsonArray entries = EraseEntries(tab, open, removedOrigins);
    // What the tab still shows is no trace; what names another address is.
    CUrlSet kept;
    CollectKept(entries, kept);
    m_keptPages.insert(kept.begin(), kept.end());
    ClearEntryFields(entries, kept);
    if (tab.contains("entries"))
        tab["entries"] = entries;
    ClearTabFields(tab, kept, removedOrigins);
}

QJsonArray CSessionEraser::EraseEntries(QJsonObject& tab, bool open, CUrlSet& removedOrigins) {
    // 1. Each entry that names one goes, but an open tab's current page.
    const QJsonArray entries = tab.value("entries").toArray();
    const int current = CurrentIndex(tab, static_cast<int>(entries.size()));
    const int requested = tab.value("requestedIndex").toInt(0);
    QJsonArray kept;
    int keptCurrent = 0;
    int keptRequested = 0;
    for (int i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries[i].toObject();
        const QString url = entry.value("url").toString();
        if (Names(url) && !(open && i + 1 == current)) {
            removedOrigins.insert(OriginOf(Utf8(url)));
            ++m_removed;
            continue;
        }
        EraseFrames(entry, removedOrigins);
        kept.append(entry);
        const int position = static_cast<int>(kept.size());
        keptCurrent = i + 1 <= current ? position : keptCurrent;
        keptRequested = i + 1 == requested ? position : keptRequested;
    }
    // 2. The index on the same page, or the nearest one before it.
    if (kept.size() != entries.size() && !kept.isEmpty()) {
        tab["index"] = std::max(keptCurrent, 1);
        if (requested > 0)
            tab["requestedIndex"] = keptRequested;
    }
    return kept;
}

// A frame that names one goes. One before a kept frame is left empty, as
// Firefox skips an entry without an address: frames are placed by position.
void CSessionEraser::EraseFrames(QJsonObject& entry, CUrlSet& removedOrigins) {
    if (!entry.contains("children"))
        return;
    QJsonArray frames = entry.value("children").toArray();
    for (QJsonValueRef frame : frames) {
        QJsonObject object = frame.toObject();
        const QString url = object.value("url").toString();
        if (object.contains("url") && Names(url)) {
            removedOrigins.insert(OriginOf(Utf8(url)));
            ++m_removed;
            frame = QJsonObject();
            continue;
        }
        EraseFrames(object, removedOrigins);
        frame = object;
    }
    while (!frames.isEmpty() && frames.last().toObject().isEmpty())
        frames.removeLast();
    if (frames.isEmpty())
        entry.remove("children");
    else
        entry["children"] = frames;
}

void CSessionEraser::ClearEntryFields(QJsonArray& entries, const CUrlSet& kept) const {
    for (QJsonValueRef entry : entries) {
        QJsonObject object = entry.toObject();
        ClearFields(object, kept, {"url", "children"});
        if (object.contains("children")) {
            QJsonArray frames = object.value("children").toArray();
            ClearEntryFields(frames, kept);
            object["children"] = frames;
        }
        entry = object;
    }
}

void CSessionEraser::ClearTabFields(QJsonObject& tab, const CUrlSet& kept,
                                    const CUrlSet& removedOrigins) const {
    // 1. Form data goes whole: its parts are matched to frames by position.
    if (tab.contains("formdata") && ValueNames(tab.value("formdata"), kept))
        tab.remove("formdata");
    // 2. A typed address goes with the flag of its load.
    if (Names(tab.value("userTypedValue").toString(), kept)) {
        tab.remove("userTypedValue");
        tab.remove("userTypedClear");
    }
    if (Names(tab.value("urlbarOverrideValue").toString(), kept)) {
        tab.remove("urlbarOverrideValue");
        tab.remove("urlbarOverrideLoadStarted");
    }
    // 3. Session storage of origins only erased pages were of.
    if (tab.value("storage").isObject()) {
        QJsonObject storage = tab.value("storage").toObject();
        for (auto it = storage.begin(); it != storage.end();) {
            const std::string origin = Utf8(it.key());
            it = removedOrigins.count(origin) && !kept.count(origin) ? storage.erase(it) : it + 1;
        }
        tab["storage"] = storage;
    }
    // 4. Any other field that names one: the icon, the canonical address...
    ClearFields(tab, kept, {"entries"});
}

// Removes each member whose name or text names an erased address.
void CSessionEraser::ClearFields(QJsonObject& object, const CUrlSet& kept,
                                 std::initializer_list<const char*> skip) const {
    for (auto it = object.begin(); it != object.end();) {
        if (Has(skip, it.key())) {
            ++it;
            continue;
        }
        const QJsonValue value = it.value();
        if (Names(it.key(), kept) || (value.isString() && Names(value.toString(), kept))) {
            it = object.erase(it);
            continue;
        }
        if (value.isObject()) {
            QJsonObject inner = value.toObject();
            ClearFields(inner, kept);
            it.value() = inner;
        } else if (value.isArray()) {
            QJsonArray inner = value.toArray();
            ClearFields(inner, kept);
            it.value() = inner;
        }
        ++it;
    }
}

void CSessionEraser::ClearFields(QJsonArray& array, const CUrlSet& kept) const {
    for (qsizetype i = array.size() - 1; i >= 0; --i) {
        const QJsonValue item = array.at(i);
        if (item.isString() && Names(item.toString(), kept)) {
            array.removeAt(i);
        } else if (item.isObject()) {
            QJsonObject inner = item.toObject();
            ClearFields(inner, kept);
            array[i] = inner;
        } else if (item.isArray()) {
            QJsonArray inner = item.toArray();
            ClearFields(inner, kept);
            array[i] = inner;
        }
    }
}

// Closed tabs that name one go whole, as in Firefox's own erase; the others
// lose what names one. splitViews gets the split views of those that went.
QJsonArray CSessionEraser::EraseClosedTabs(const QJsonArray& closed, int* lastClosedCount,
                                           std::vector<QJsonValue>* splitViews) {
    QJsonArray kept;
    const int lastCount = lastClosedCount ? *lastClosedCount : 0;
    for (int i = 0; i < closed.size(); ++i) {
        QJsonObject tab = closed[i].toObject();
        QJsonObject state = tab.value("state").toObject();
        if (TabNames(state)) {
            ++m_removed;
            if (lastClosedCount && i < lastCount)
                --*lastClosedCount;
            if (splitViews && state.contains("splitViewId"))
                splitViews->push_back(state.value("splitViewId"));
            continue;
        }
        if (tab.contains("state")) {
            EraseTab(state, false);
            tab["state"] = state;
        }
        ClearFields(tab, {}, {"state"});
        kept.append(tab);
    }
    return kept;
}

// A split view that lost a tab is undone: it needs two. Its id is a number,
// or a text in sessions older than Firefox 150.
void UndoSplitViews(QJsonObject& group, const std::vector<QJsonValue>& lost) {
    if (lost.empty())
        return;
    const auto isIn = [](const std::vector<QJsonValue>& ids, const QJsonValue& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::vector<QJsonValue> undone;
    QJsonArray views = group.value("splitViews").toArray();
    for (qsizetype i = views.size() - 1; i >= 0; --i) {
        const QJsonValue id = views[i].toObject().value("id");
        if (!isIn(lost, id))
            continue;
        views.removeAt(i);
        undone.push_back(id);
    }
    if (group.contains("splitViews"))
        group["splitViews"] = views;
    QJsonArray tabs = group.value("tabs").toArray();
    for (QJsonValueRef tab : tabs) {
        QJsonObject object = tab.toObject();
        QJsonObject state = object.value("state").toObject();
        if (!state.contains("splitViewId") || !isIn(undone, state.value("splitViewId")))
            continue;
        state.remove("splitViewId");
        object["state"] = state;
        tab = object;
    }
    group["tabs"] = tabs;
}

// The tabs of closed and saved groups; a closed or saved group left without
// tabs goes, as Firefox has no such group.
QJsonArray CSessionEraser::EraseGroups(const QJsonArray& groups, bool closed, QJsonObject* window) {
    QJsonArray kept;
    for (const QJsonValue& value : groups) {
        QJsonObject group = value.toObject();
        if (!group.contains("tabs")) {
            kept.append(group);
            continue;
        }
        const QJsonArray before = group.value("tabs").toArray();
        std::vector<QJsonValue> lostSplitViews;
        const QJsonArray tabs = EraseClosedTabs(before, nullptr, &lostSplitViews);
        if (closed && tabs.isEmpty() && !before.isEmpty()) {
            if (window && group.contains("id") &&
                window->value("lastClosedTabGroupId") == group.value("id"))
                (*window)["lastClosedTabGroupId"] = QJsonValue::Null;
            continue;
        }
        group["tabs"] = tabs;
        UndoSplitViews(group, lostSplitViews);
        kept.append(group);
    }
    return kept;
}

// A closed window loses the tabs that name one, as in Firefox's own erase of
// a domain; it goes once no tab is left.
QJsonArray CSessionEraser::EraseClosedWindows(const QJsonArray& windows) {
    QJsonArray kept;
    for (const QJsonValue& value : windows) {
        QJsonObject window = value.toObject();
        const int removedTabs = EraseClosedWindowTabs(window);
        if (removedTabs > 0 && window.value("tabs").toArray().isEmpty()) {
            ++m_removed;
            continue;
        }
        m_removed += removedTabs;
        EraseWindow(window, false);
        kept.append(window);
    }
    return kept;
}

// Removes the tabs that name one; the same tab stays selected, or the one
// before it, as Firefox counts, and the window takes its title. Returns how
// many went.
int CSessionEraser::EraseClosedWindowTabs(QJsonObject& window) {
    // 1. The tabs, and the selected one's place among those left.
    const QJsonArray tabs = window.value("tabs").toArray();
    int selected = window.value("selected").toInt(1);
    QJsonArray kept;
    for (qsizetype i = tabs.size() - 1; i >= 0; --i) {
        if (!TabNames(tabs[i].toObject()))
            kept.prepend(tabs[i]);
        else if (selected > i)
            --selected;
    }
    const int removed = static_cast<int>(tabs.size() - kept.size());
    if (removed == 0)
        return 0;
    window["tabs"] = kept;
    if (kept.isEmpty())
        return removed;
    // 2. What is left, listed by its selected tab's title.
    if (window.contains("selected"))
        window["selected"] = std::clamp(selected, 1, static_cast<int>(kept.size()));
    const QString title = SelectedTitle(window);
    if (title.isNull())
        window.remove("title");
    else
        window["title"] = title;
    return removed;
}

// "(https,example.com)" or "(https,example.com,8080)": the site a cookie is
// partitioned under.
std::string PartitionHost(const QString& key) {
    const QStringList parts = QString(key).remove('(').remove(')').split(',');
    return parts.size() >= 2 ? Utf8(parts[1].toLower()) : std::string();
}

// Session cookies of the site go, and those set under it as a third party;
// for any erase, a cookie that names one in its value or another field.
void CSessionEraser::EraseCookies(QJsonObject& holder) {
    if (!holder.value("cookies").isArray())
        return;
    const bool site = m_match.Form() == CAddressMatch::Kind::Site;
    QJsonArray cookies = holder.value("cookies").toArray();
    for (qsizetype i = cookies.size() - 1; i >= 0; --i) {
        const QJsonObject cookie = cookies[i].toObject();
        QString host = cookie.value("host").toString().toLower();
        if (host.startsWith('.'))
            host.remove(0, 1);
        const QString partition =
            cookie.value("originAttributes").toObject().value("partitionKey").toString();
        const bool ofSite = site && (m_match.HostMatches(Utf8(host)) ||
                                     m_match.HostMatches(PartitionHost(partition)));
        if (ofSite || ValueNames(cookie, {})) {
            cookies.removeAt(i);
            ++m_removed;
        }
    }
    holder["cookies"] = cookies;
}

// A closed window is listed by its selected tab's title: one that names an
// erased address takes that tab's current title, or goes.
void CSessionEraser::RetitleWindow(QJsonObject& window) const {
    if (!window.contains("title") || !Names(window.value("title").toString()))
        return;
    window.remove("title");
    if (const QString title = SelectedTitle(window); !title.isNull() && !Names(title))
        window["title"] = title;
}

// ---- The files ----------------------------------------------------------

bool IsLeftoverName(const QString& name, bool inBackups);

// The files Firefox reads: sessionstore.jsonlz4 in the profile; in its
// backups recovery.jsonlz4, previous.jsonlz4, recovery.baklz4 and
// upgrade.jsonlz4-<build id>.
bool IsSessionFileName(const QString& name, bool inBackups) {
    const bool named = inBackups ? name.endsWith(".jsonlz4", Qt::CaseInsensitive) ||
                                       name.endsWith(".baklz4", Qt::CaseInsensitive) ||
                                       name.startsWith("upgrade.jsonlz4-", Qt::CaseInsensitive)
                                 : name == SESSION_FILE;
    return named && !IsLeftoverName(name, inBackups);
}

// What a rewrite of one of them left: "recovery.jsonlz4.veltrane-Ab3dEf".
bool IsLeftoverName(const QString& name, bool inBackups) {
    const qsizetype mark = name.lastIndexOf(QLatin1String(platform::REPLACEMENT_MARK));
    if (mark < 1)
        return false;
    const QString original = name.left(mark);
    return platform::IsReplacementOf(Utf8(name), Utf8(original)) &&
           IsSessionFileName(original, inBackups);
}

// The names in the profile and in its backups folder that pass test.
std::vector<QString> FilesWhere(const QString& profile,
                                bool (*test)(const QString& name, bool inBackups)) {
    std::vector<QString> files;
    const QDir::Filters filters = QDir::Files | QDir::System;
    const QDir folders[] = {QDir(profile), QDir(QDir(profile).filePath(BACKUPS_FOLDER))};
    for (const QDir& at : folders) {
        const bool inBackups = &at != &folders[0];
        for (const QString& name : at.entryList(filters, QDir::Name))
            if (test(name, inBackups))
                files.push_back(at.filePath(name));
    }
    return files;
}

// The backups, as the clean file is looked up by its name.
bool IsBackupFileName(const QString& name, bool inBackups) {
    return inBackups && IsSessionFileName(name, true);
}

std::vector<QString> SessionFiles(const QString& profile) {
    std::vector<QString> files;
    // Whatever bears the clean file's name, to be named when it is no file.
    const QFileInfo clean(QDir(profile).filePath(SESSION_FILE));
    if (clean.exists() || clean.isSymLink())
        files.push_back(clean.filePath());
    for (QString& file : FilesWhere(profile, IsBackupFileName))
        files.push_back(std::move(file));
    return files;
}

// The file is the profile's own: not a link, in the profile or its backups
// folder, so that nothing is written elsewhere.
bool IsProfileFile(const QFileInfo& file, const QString& profile) {
    if (file.isSymLink() || !file.isFile())
        return false;
    const QString root = QFileInfo(profile).canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !root.isEmpty() && (folder == root || folder == QDir(root).filePath(BACKUPS_FOLDER));
}

bool ReadSessionFile(const QString& path, const QString& profile, QByteArray& bytes,
                     std::string& why) {
    const QFileInfo info(path);
    if (!IsProfileFile(info, profile)) {
        why = "not a regular file of the profile";
        return false;
    }
    if (info.size() > MOZLZ4_MAX_FILE) {
        why = "too large for a session file";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = "cannot be read: " + Utf8(file.errorString());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        why = "cannot be read: " + Utf8(file.errorString());
        return false;
    }
    return true;
}

bool ParseSession(const QByteArray& file, QByteArray& json, QJsonObject& session,
                  std::string& why) {
    switch (ReadMozLz4(file, json)) {
    case MozLz4Read::NotMozLz4:
        why = "not a mozLz4 file";
        return false;
    case MozLz4Read::Damaged:
        why = "its mozLz4 block is damaged";
        return false;
    case MozLz4Read::Done:
        break;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        why = "not a session: " + (document.isNull() ? Utf8(error.errorString()) : "no object");
        return false;
    }
    session = document.object();
    return true;
}

// Writes beside the file, synced, then renamed over it with its mode: the
// file is either whole as it was or whole as it is now, after a power cut too.
bool ReplaceFile(const QString& path, const QByteArray& bytes, std::string& why) {
    if (bytes.isEmpty()) {
        why = "the session is too large to be written";
        return false;
    }
    if (!platform::ReplaceFileWhole(Utf8(path), std::string_view(bytes.constData(), bytes.size()),
                                    why)) {
        why = "cannot be replaced: " + why;
        return false;
    }
    return true;
}

// Removes what cut-short rewrites of the session files left behind: plain
// files of the profile by those names, nothing else.
void RemoveLeftovers(const QString& profile, CStoreOutcome& outcome) {
    for (const QString& path : FilesWhere(profile, IsLeftoverName)) {
        if (!IsProfileFile(QFileInfo(path), profile))
            continue;
        QFile leftover(path);
        if (!leftover.remove())
            outcome.Leave(Utf8(QDir::toNativeSeparators(path)),
                          "cannot be deleted: " + Utf8(leftover.errorString()));
    }
}

void EraseSessionFile(const QString& path, const QString& profile, const CAddressMatch& match,
                      CStoreOutcome& outcome) {
    const std::string name = Utf8(QDir::toNativeSeparators(path));
    std::string why;
    // 1. Read and parse it; one that cannot be is left as it is.
    QByteArray file;
    QByteArray json;
    QJsonObject session;
    if (!ReadSessionFile(path, profile, file, why) || !ParseSession(file, json, session, why)) {
        outcome.Leave(name, why);
        return;
    }
    // 2. Only a session of the form Firefox writes: of another, the eraser
    // would not know what it reads or writes back.
    if (!IsSessionOfKnownForm(session, why)) {
        outcome.Leave(name, std::string(NOT_OF_KNOWN_FORM) + ": " + why);
        return;
    }
    // 3. Erase, where the eraser reaches every erased address; an unchanged
    // session is not written.
    CSessionEraser eraser(match);
    QJsonObject erased = session;
    eraser.EraseSession(erased);
    if (eraser.StillNames(erased)) {
        outcome.Leave(name, "it names an erased address in a part this program does not know");
        return;
    }
    if (erased == session) {
        outcome.Removed(0);
        return;
    }
    // 4. Replace it whole, when what stays is written back as it was.
    if (!QtKeepsEveryValue(json, QJsonDocument(session))) {
        outcome.Leave(name, "it holds a value that would not be written back exactly");
        return;
    }
    const QByteArray erasedJson = QJsonDocument(erased).toJson(QJsonDocument::Compact);
    if (!ReplaceFile(path, MakeMozLz4(erasedJson), why)) {
        outcome.Leave(name, why);
        return;
    }
    outcome.Removed(eraser.Removed());
    if (outcome.state != StoreState::Left)
        outcome.state = StoreState::Changed;
}

} // namespace

CStoreOutcome EraseSessionFiles(const std::string& profileFolder, const CAddressMatch& match) {
    CStoreOutcome outcome(ProfileStore::SessionFiles);
    const QString profile = QString::fromStdString(profileFolder);
    RemoveLeftovers(profile, outcome);
    for (const QString& path : SessionFiles(profile))
        EraseSessionFile(path, profile, match, outcome);
    return outcome;
}
