#include "EraseTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

std::string Translated(const char* text) {
    return QCoreApplication::translate("EraseTexts", text).toStdString();
}

// A translated text with its %1 and %2.
std::string Translated(const char* text, const std::string& first, const std::string& second = {}) {
    const QString translated = QCoreApplication::translate("EraseTexts", text);
    return (translated.contains(QLatin1String("%2"))
                ? translated.arg(QString::fromStdString(first), QString::fromStdString(second))
                : translated.arg(QString::fromStdString(first)))
        .toStdString();
}

std::string DesignedFailure(EraseKind kind) {
    switch (kind) {
    case EraseKind::Rows:
        return Translated(MSG_REMOVE_FAILED);
    case EraseKind::Site:
        return Translated(MSG_FORGET_FAILED);
    case EraseKind::Range:
        return Translated(MSG_ERASE_RANGE_FAILED);
    case EraseKind::All:
        break;
    }
    return Translated(MSG_REMOVE_ALL_FAILED);
}

// The names of the profile's other stores, as the summaries name them.
std::string StoreText(ProfileStore store) {
    switch (store) {
    case ProfileStore::SessionFiles:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "the session files"));
    case ProfileStore::Cache:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "the cache"));
    case ProfileStore::Cookies:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "cookies"));
    case ProfileStore::Permissions:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "permissions"));
    case ProfileStore::SitePreferences:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "site preferences"));
    case ProfileStore::LocalStorage:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "local storage"));
    case ProfileStore::SiteStorage:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "site data"));
    case ProfileStore::SiteSecurity:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "HTTPS settings"));
    case ProfileStore::AlternateServices:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "alternative services"));
    case ProfileStore::Thumbnails:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "thumbnails"));
    case ProfileStore::Previews:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "page previews"));
    case ProfileStore::VisitedLinks:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "visited links"));
    }
    return StoreName(store);
}

// The designed message's first sentence, which says what failed.
std::string WhatFailed(EraseKind kind) {
    const std::string text = DesignedFailure(kind);
    // Cuts at the blank line that each designed message has before its advice about Firefox. A
    // message without one would come back whole, as find then gives npos, and the advice would
    // stand beside a cause that has nothing to do with Firefox.
    return text.substr(0, text.find("\n\n"));
}

std::string CauseText(EraseFailure failure) {
    switch (failure) {
    case EraseFailure::DiskFull:
        return Translated(QT_TRANSLATE_NOOP(
            "EraseTexts", "The disk that holds the file is full. Make room on it and try again."));
    case EraseFailure::NotWritable:
        return Translated(QT_TRANSLATE_NOOP(
            "EraseTexts",
            "The file or its folder cannot be written: it may be on read-only media, or you "
            "may not have the right to change it."));
    case EraseFailure::FileInUse:
        return Translated(QT_TRANSLATE_NOOP(
            "EraseTexts", "Another program is using the file. Close that program and try again."));
    case EraseFailure::AnotherErase:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts",
                                            "Another erase of this profile is under way in "
                                            "Veltrane. Wait until it has finished and try again."));
    case EraseFailure::FileChanged:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts",
                                            "The file has changed since its history was shown, "
                                            "and nothing was removed. Press \"Show History\" to "
                                            "show it again."));
    case EraseFailure::NotDatabase:
        return Translated(QT_TRANSLATE_NOOP(
            "EraseTexts", "The file is not a Firefox history file, or it is damaged."));
    case EraseFailure::NotSupported:
        return Translated(MSG_ERASE_NOT_SUPPORTED);
    case EraseFailure::None:
    case EraseFailure::BrowserRunning:
    case EraseFailure::Other:
        break;
    }
    return Translated(QT_TRANSLATE_NOOP("EraseTexts", "The file could not be changed."));
}

// Until when what is left stays, by what stops it.
std::string UntilWhen(const CEraseRemainder& left, bool several) {
    switch (left.why) {
    case EraseFailure::FileInUse:
        return several ? Translated(QT_TRANSLATE_NOOP(
                             "EraseTexts", " until the other programs that are using them let go"))
                       : Translated(QT_TRANSLATE_NOOP(
                             "EraseTexts", " until another program that is using it lets go"));
    case EraseFailure::BrowserRunning:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", " until Firefox is closed"));
    case EraseFailure::AnotherErase:
        return Translated(
            QT_TRANSLATE_NOOP("EraseTexts", " until the other erase of this profile has finished"));
    case EraseFailure::DiskFull:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", " until the disk has room"));
    case EraseFailure::FileChanged:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts",
                                            ": the history file has changed since it was shown, "
                                            "so Veltrane has stopped clearing it"));
    case EraseFailure::None:
    case EraseFailure::NotWritable:
    case EraseFailure::NotDatabase:
    case EraseFailure::NotSupported:
    case EraseFailure::Other:
        break;
    }
    return left.error.empty()
               ? Translated(QT_TRANSLATE_NOOP("EraseTexts", " for now"))
               : Translated(QT_TRANSLATE_NOOP("EraseTexts", " for now (%1)"), left.error);
}

// "Their old text stays in the history file's log until ...".
std::string WhatIsLeft(const CEraseRemainder& left) {
    std::string where;
    int places = 0;
    for (const auto& [isLeft, place] :
         {std::pair<bool, const char*>{left.historyLog,
                                       QT_TRANSLATE_NOOP("EraseTexts", "the history file's log")},
          {left.icons, QT_TRANSLATE_NOOP("EraseTexts", "the icon file")},
          {left.iconLog && !left.icons, QT_TRANSLATE_NOOP("EraseTexts", "the icon file's log")}}) {
        if (!isLeft)
            continue;
        where = places++ ? Translated(QT_TRANSLATE_NOOP("EraseTexts", "%1 and %2"), where,
                                      Translated(place))
                         : Translated(place);
    }
    return Translated(QT_TRANSLATE_NOOP("EraseTexts", " Their old text stays in %1%2."), where,
                      UntilWhen(left, places > 1));
}

} // namespace

std::string EraseFailureText(EraseKind kind, EraseResult result, const CEraseOutcome& outcome) {
    // 1. Firefox's fault: the designed message, which says so.
    if (result != EraseResult::Failed || outcome.failure == EraseFailure::BrowserRunning)
        return DesignedFailure(kind);
    // 2. Nothing was tried: the message says why, and nothing else.
    if (outcome.failure == EraseFailure::NotSupported)
        return Translated(MSG_ERASE_NOT_SUPPORTED);
    // 3. Another cause, in plain words, with SQLite's text.
    std::string text = WhatFailed(kind) + "\n\n" + CauseText(outcome.failure);
    if (!outcome.error.empty())
        text += "\n\n" + Translated(QT_TRANSLATE_NOOP("EraseTexts", "Details: %1."), outcome.error);
    return text;
}

std::string EraseSummaryText(const CEraseOutcome& outcome, bool finishedLater) {
    const std::string places = CountText(outcome.places, Counted::Addresses);
    const std::string visits = CountText(outcome.visits, Counted::Visits);
    if (outcome.left.Any())
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "Removed %1 and %2."), places, visits) +
               WhatIsLeft(outcome.left);
    std::string text =
        Translated(QT_TRANSLATE_NOOP("EraseTexts", "Removed %1 and %2 from the history file."),
                   places, visits);
    if (finishedLater)
        text +=
            Translated(QT_TRANSLATE_NOOP("EraseTexts", " What was left of them is gone now too."));
    else if (outcome.iconFailure != EraseFailure::None)
        text += Translated(QT_TRANSLATE_NOOP(
                    "EraseTexts", " Their icons could not be removed from the icon file. ")) +
                CauseText(outcome.iconFailure);
    return text;
}

std::string StoresSummaryText(const std::vector<CStoreOutcome>& stores) {
    std::string removed;
    std::string left;
    for (const CStoreOutcome& store : stores) {
        if (store.removed > 0)
            removed += std::string(removed.empty() ? "" : ", ") + StoreText(store.store) + " (" +
                       std::to_string(store.removed) + ")";
        if (const std::string kept = LeftInStoreText(store, false); !kept.empty())
            left +=
                std::string(left.empty() ? "" : "; ") + StoreText(store.store) + " (" + kept + ")";
    }
    std::string text;
    if (!removed.empty())
        text = Translated(QT_TRANSLATE_NOOP("EraseTexts", "Also removed from the profile: %1."),
                          removed);
    if (!left.empty())
        text += std::string(text.empty() ? "" : " ") +
                Translated(QT_TRANSLATE_NOOP("EraseTexts", "Left as they were: %1."), left);
    return text;
}

std::string LeftInStoreText(const CStoreOutcome& store, bool wholePaths) {
    if (store.state != StoreState::Left)
        return {};
    // 1. The files, in groups by reason, each group where its first file is.
    std::vector<std::pair<std::string, std::string>> groups; // files, reason
    for (size_t i = 0; i < store.left.size(); ++i) {
        const std::string file = wholePaths
                                     ? store.left[i]
                                     : std::filesystem::u8path(store.left[i]).filename().u8string();
        const std::string reason = i < store.why.size() ? store.why[i] : store.error;
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const auto& g) { return g.second == reason; });
        if (group == groups.end())
            groups.emplace_back(file, reason);
        else
            group->first += ", " + file;
    }
    std::string text;
    for (const auto& [files, reason] : groups)
        text += (text.empty() ? "" : "; ") + files + (reason.empty() ? "" : ": " + reason);
    // 2. The entries that could not be read.
    if (store.unread > 0)
        text += (text.empty() ? "" : "; ") + CountText(store.unread, Counted::UnreadEntries);
    return text;
}

std::string SiteContentsText(const CSiteCount& site) {
    std::string text = CountText(site.places, Counted::Addresses);
    if (site.cookies > 0)
        text += ", " + CountText(site.cookies, Counted::Cookies);
    if (site.siteData)
        text += ", " + Translated(QT_TRANSLATE_NOOP("EraseTexts", "site data"));
    return text;
}

std::string EraseStepText(EraseStep step) {
    switch (step) {
    case EraseStep::Counting:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "Finding what to remove..."));
    case EraseStep::Visits:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "Removing the visits..."));
    case EraseStep::Places:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "Removing the addresses..."));
    case EraseStep::Shrinking:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "Shrinking the history file..."));
    case EraseStep::Icons:
        return Translated(QT_TRANSLATE_NOOP("EraseTexts", "Removing the icons..."));
    case EraseStep::OtherStores:
        return Translated(
            QT_TRANSLATE_NOOP("EraseTexts", "Removing from the profile's other files..."));
    }
    return {};
}

std::string CountText(long long count, Counted what) {
    // English has one form for 1 and another for the rest; the catalogue
    // gives each language its own forms by %n.
    const bool one = count == 1;
    const int n = int(count);
    QString text;
    switch (what) {
    case Counted::Addresses:
        text = one ? QCoreApplication::translate("EraseTexts", "%n address", nullptr, n)
                   : QCoreApplication::translate("EraseTexts", "%n addresses", nullptr, n);
        break;
    case Counted::Visits:
        text = one ? QCoreApplication::translate("EraseTexts", "%n visit", nullptr, n)
                   : QCoreApplication::translate("EraseTexts", "%n visits", nullptr, n);
        break;
    case Counted::Cookies:
        text = one ? QCoreApplication::translate("EraseTexts", "%n cookie", nullptr, n)
                   : QCoreApplication::translate("EraseTexts", "%n cookies", nullptr, n);
        break;
    case Counted::UnreadEntries:
        text = one ? QCoreApplication::translate("EraseTexts", "%n entry could not be read",
                                                 nullptr, n)
                   : QCoreApplication::translate("EraseTexts", "%n entries could not be read",
                                                 nullptr, n);
        break;
    }
    return text.toStdString();
}
