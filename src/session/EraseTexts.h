#pragma once

#include "history/EraseProgress.h"
#include "session/SessionResults.h"

#include <QtGlobal>

#include <string>
#include <vector>

// The designed messages of a failed erase; they name Firefox, so they are
// shown only when Firefox is the cause. Every text here is translated in the
// context EraseTexts.
constexpr char MSG_REMOVE_FAILED[] = QT_TRANSLATE_NOOP(
    "EraseTexts",
    "Failed to remove the selected Website from the Firefox history file. \n\nMake sure Firefox "
    "is not running on your system. If so please close it and try again.");
constexpr char MSG_REMOVE_ALL_FAILED[] = QT_TRANSLATE_NOOP(
    "EraseTexts",
    "Failed to remove all the websites from the Firefox History file. \n\nMake sure Firefox is "
    "not running on your system. If so please close it and try again.");
constexpr char MSG_FORGET_FAILED[] = QT_TRANSLATE_NOOP(
    "EraseTexts",
    "Failed to remove the site from the Firefox history file. \n\nMake sure Firefox is not "
    "running on your system. If so please close it and try again.");

constexpr char MSG_ERASE_RANGE_FAILED[] = QT_TRANSLATE_NOOP(
    "EraseTexts",
    "Failed to remove the visits of that time from the Firefox history file. \n\nMake sure "
    "Firefox is not running on your system. If so please close it and try again.");

// An erase refused because the profile's browser's history cannot be erased
// yet, whatever was asked.
constexpr char MSG_ERASE_NOT_SUPPORTED[] = QT_TRANSLATE_NOOP(
    "EraseTexts",
    "Erasing the history of this browser is not supported yet. Veltrane can show this history "
    "and save it as a report.");

// The message of an erase that left the file as it was: what failed, its
// cause in plain words, and SQLite's own text as detail.
std::string EraseFailureText(EraseKind kind, EraseResult result, const CEraseOutcome& outcome);

// The summary line of an erase that was done: what went, and what is still
// left of it and why; once nothing is left, says that too.
std::string EraseSummaryText(const CEraseOutcome& outcome, bool finishedLater = false);

// What the profile's other stores gave up, and what they kept because they
// could not be changed: "Also removed from the profile: the cache (11),
// cookies (14)." Empty when nothing there named what was erased. Every file
// left is named, with why.
std::string StoresSummaryText(const std::vector<CStoreOutcome>& stores);

// What one store left: each file, those left for the same reason together,
// then the entries that could not be read: "recovery.jsonlz4,
// previous.jsonlz4: not a mozLz4 file; 3 entries could not be read". Files by
// their names, or by their whole paths.
std::string LeftInStoreText(const CStoreOutcome& store, bool wholePaths);

// What an erase is doing at this step, as a few words for the busy line:
// "Removing the visits...".
std::string EraseStepText(EraseStep step);

// What is counted in the texts of an erase.
enum class Counted { Addresses, Visits, Cookies, UnreadEntries };

// "1 address", "127 addresses", in the user's language.
std::string CountText(long long count, Counted what);

// What forgetting a site takes, as the question names it:
// "127 addresses, 14 cookies, site data".
std::string SiteContentsText(const CSiteCount& site);
