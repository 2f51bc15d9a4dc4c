#include "EraseTexts.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

const char* DesignedFailure(EraseKind kind) {
    switch (kind) {
    case EraseKind::Rows:
        return MSG_REMOVE_FAILED;
    case EraseKind::Site:
        return MSG_FORGET_FAILED;
    case EraseKind::Range:
        return MSG_ERASE_RANGE_FAILED;
    case EraseKind::All:
        break;
    }
    return MSG_REMOVE_ALL_FAILED;
}

// The designed message's first sentence, which says what failed.
std::string WhatFailed(EraseKind kind) {
    const std::string text = DesignedFailure(kind);
    return text.substr(0, text.find("\n\n"));
}

const char* CauseText(EraseFailure failure) {
    switch (failure) {
    case EraseFailure::DiskFull:
        return "The disk that holds the file is full. Make room on it and try again.";
    case EraseFailure::NotWritable:
        return "The file or its folder cannot be written: it may be on read-only media, or you "
               "may not have the right to change it.";
    case EraseFailure::FileInUse:
        return "Another program is using the file. Close that program and try again.";
    case EraseFailure::AnotherErase:
        return "Another erase of this profile is under way in Veltrane. Wait until it has "
               "finished and try again.";
    case EraseFailure::FileChanged:
        return "The file has changed since its history was shown, and nothing was removed. "
               "Press \"Show History\" to show it again.";
    case EraseFailure::NotDatabase:
        return "The file is not a Firefox history file, or it is damaged.";
    case EraseFailure::NotSupported:
        return MSG_ERASE_NOT_SUPPORTED;
    case EraseFailure::None:
    case EraseFailure::BrowserRunning:
    case EraseFailure::Other:
        break;
    }
    return "The file could not be changed.";
}

std::string Count(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Until when what is left stays, by what stops it.
std::string UntilWhen(const CEraseRemainder& left, bool several) {
    switch (left.why) {
    case EraseFailure::FileInUse:
        return several ? " until the other programs that are using them let go"
                       : " until another program that is using it lets go";
    case EraseFailure::BrowserRunning:
        return " until Firefox is closed";
    case EraseFailure::AnotherErase:
        return " until the other erase of this profile has finished";
    case EraseFailure::DiskFull:
        return " until the disk has room";
    case EraseFailure::FileChanged:
        return ": the history file has changed since it was shown, so Veltrane has stopped "
               "clearing it";
    case EraseFailure::None:
    case EraseFailure::NotWritable:
    case EraseFailure::NotDatabase:
    case EraseFailure::NotSupported:
    case EraseFailure::Other:
        break;
    }
    return left.error.empty() ? std::string(" for now") : " for now (" + left.error + ")";
}

// "Their old text stays in the history file's log until ...".
std::string WhatIsLeft(const CEraseRemainder& left) {
    std::string where;
    int places = 0;
    for (const auto& [isLeft, place] :
         {std::pair<bool, const char*>{left.historyLog, "the history file's log"},
          {left.icons, "the icon file"},
          {left.iconLog && !left.icons, "the icon file's log"}}) {
        if (!isLeft)
            continue;
        where += std::string(places++ ? " and " : "") + place;
    }
    return " Their old text stays in " + where + UntilWhen(left, places > 1) + ".";
}

} // namespace

std::string EraseFailureText(EraseKind kind, EraseResult result, const CEraseOutcome& outcome) {
    // 1. Firefox's fault: the designed message, which says so.
    if (result != EraseResult::Failed || outcome.failure == EraseFailure::BrowserRunning)
        return DesignedFailure(kind);
    // 2. Nothing was tried: the message says why, and nothing else.
    if (outcome.failure == EraseFailure::NotSupported)
        return MSG_ERASE_NOT_SUPPORTED;
    // 3. Another cause, in plain words, with SQLite's text.
    std::string text = WhatFailed(kind) + "\n\n" + CauseText(outcome.failure);
    if (!outcome.error.empty())
        text += "\n\nDetails: " + outcome.error + ".";
    return text;
}

std::string EraseSummaryText(const CEraseOutcome& outcome, bool finishedLater) {
    const std::string removed = "Removed " + Count(outcome.places, "address", "addresses") +
                                " and " + Count(outcome.visits, "visit", "visits");
    if (outcome.left.Any())
        return removed + "." + WhatIsLeft(outcome.left);
    std::string text = removed + " from the history file.";
    if (finishedLater)
        text += " What was left of them is gone now too.";
    else if (outcome.iconFailure != EraseFailure::None)
        text += " Their icons could not be removed from the icon file. " +
                std::string(CauseText(outcome.iconFailure));
    return text;
}

std::string StoresSummaryText(const std::vector<CStoreOutcome>& stores) {
    std::string removed;
    std::string left;
    for (const CStoreOutcome& store : stores) {
        if (store.removed > 0)
            removed += std::string(removed.empty() ? "" : ", ") + StoreName(store.store) + " (" +
                       std::to_string(store.removed) + ")";
        if (const std::string kept = LeftInStoreText(store, false); !kept.empty())
            left +=
                std::string(left.empty() ? "" : "; ") + StoreName(store.store) + " (" + kept + ")";
    }
    std::string text;
    if (!removed.empty())
        text = "Also removed from the profile: " + removed + ".";
    if (!left.empty())
        text += std::string(text.empty() ? "" : " ") + "Left as they were: " + left + ".";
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
        text += (text.empty() ? "" : "; ") +
                Count(store.unread, "entry could not be read", "entries could not be read");
    return text;
}

std::string SiteContentsText(const CSiteCount& site) {
    std::string text = Count(site.places, "address", "addresses");
    if (site.cookies > 0)
        text += ", " + Count(site.cookies, "cookie", "cookies");
    if (site.siteData)
        text += ", site data";
    return text;
}

const char* EraseStepText(EraseStep step) {
    switch (step) {
    case EraseStep::Counting:
        return "Finding what to remove...";
    case EraseStep::Visits:
        return "Removing the visits...";
    case EraseStep::Places:
        return "Removing the addresses...";
    case EraseStep::Shrinking:
        return "Shrinking the history file...";
    case EraseStep::Icons:
        return "Removing the icons...";
    case EraseStep::OtherStores:
        return "Removing from the profile's other files...";
    }
    return "";
}
