#pragma once

#include "session/SessionResults.h"

#include <QCoreApplication>
#include <QString>

// Texts of the main window, in English as designed; Tr gives them in the
// user's language (context MainWindow).
inline QString Tr(const char* text) {
    return QCoreApplication::translate("MainWindow", text);
}

constexpr char DIALOG_FONT_FACE[] = "MS Shell Dlg";
constexpr int DIALOG_FONT_PIXELS = 11; // 8 points at 96 dots per inch
constexpr char MESSAGE_CAPTION[] = "Veltrane";
constexpr char ABOUT_MENU_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "&About Veltrane...");
constexpr char PATH_PLACEHOLDER[] =
    QT_TRANSLATE_NOOP("MainWindow", "<Drag & Drop the Firefox History file (places.sqlite) here>");
constexpr char REPORT_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Report");
constexpr char SHOW_HISTORY_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Show History");
constexpr char LOADING_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Loading...");
constexpr char REMOVE_ALL_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Remove &All");
constexpr char SORT_BY_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Sort &by");
// The list's menu of the selected rows, and its name for screen readers.
constexpr char HISTORY_MENU_NAME[] = QT_TRANSLATE_NOOP("MainWindow", "Website Actions");
constexpr char OPEN_IN_BROWSER_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "&Open in Browser");
constexpr char COPY_ADDRESS_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "&Copy Address");
constexpr char REMOVE_MENU_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "&Remove");
constexpr char FORGET_SITE_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "&Forget This Site");

constexpr char MSG_ENTER_PATH[] =
    QT_TRANSLATE_NOOP("MainWindow", "Please enter the 'Firefox History File'");
constexpr char MSG_PATH_MISSING[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Specified 'Firefox History File' does not exist.Make sure you have entered valid path.");
constexpr char MSG_NO_WEBSITE_DATA[] =
    QT_TRANSLATE_NOOP("MainWindow", "No website data found in the specified Firefox history file.");

constexpr char REPORT_INITIAL_NAME[] = "FirefoxHistoryList";
constexpr char BROWSE_INITIAL_NAME[] = "places.sqlite";
constexpr char BROWSE_FILTER_HISTORY[] =
    QT_TRANSLATE_NOOP("MainWindow", "Firefox History Files (*.sqlite)");
// "*.*" would hide files without a dot outside Windows.
#ifdef _WIN32
constexpr char BROWSE_FILTER_ALL[] = QT_TRANSLATE_NOOP("MainWindow", "All Files (*.*)");
#else
constexpr char BROWSE_FILTER_ALL[] = QT_TRANSLATE_NOOP("MainWindow", "All Files (*)");
#endif

constexpr char MSG_CONFIRM_REMOVE[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Are you sure you want to permanently remove the selected Website from the Firefox "
    "history file?\n\nNote: This warning is shown first time only.");
constexpr char MSG_CONFIRM_REMOVE_ALL[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?");
constexpr char MSG_CLOSE_FIREFOX[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Firefox browser is running currently. We need to close it before we proceed further.\n\nDo "
    "you want us to close it and proceed?");
constexpr char MSG_FIREFOX_STILL_RUNNING[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Unable to close Firefox browser running on your system. \n\nKindly close it manually or try "
    "running this application as Administrator.");
// A removal while the path box names another file than the one shown.
constexpr char MSG_SHOW_HISTORY_FIRST[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "The path box names another file than the one whose history is shown.\n\nPress \"Show "
    "History\" to show that file's history before removing any of it.");
// What the window is busy with, shown when it takes more than a second.
constexpr char BUSY_REMOVING[] =
    QT_TRANSLATE_NOOP("MainWindow", "Removing from the history file...");
constexpr char BUSY_CLOSING_FIREFOX[] =
    QT_TRANSLATE_NOOP("MainWindow", "Waiting for Firefox to close...");
constexpr char BUSY_SAVING_REPORT[] = QT_TRANSLATE_NOOP("MainWindow", "Saving the report...");
constexpr char BUSY_SORTING[] = QT_TRANSLATE_NOOP("MainWindow", "Sorting the list...");
// How long a removed row shows red before it goes.
constexpr int REMOVE_FLASH_MS = 400;

// The filter over the list, and how many sites it shows.
constexpr char FILTER_PLACEHOLDER[] =
    QT_TRANSLATE_NOOP("MainWindow", "Filter addresses and titles");
constexpr char FILTER_NAME[] = QT_TRANSLATE_NOOP("MainWindow", "Filter");
// Several rows removed at once, and a whole site forgotten.
constexpr char MSG_CONFIRM_REMOVE_ROWS[] =
    QT_TRANSLATE_NOOP("MainWindow", "Remove %1 sites from the Firefox history?");
constexpr char MSG_CONFIRM_FORGET_SITE[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "Forget %1?\n\nThis removes %2 of the site from the Firefox profile, with its permissions, "
    "cache and closed tabs, as Firefox's \"Forget About This Site\" does. Addresses that a "
    "bookmark keeps stay.");
constexpr char MSG_SITE_HAS_NOTHING[] =
    QT_TRANSLATE_NOOP("MainWindow", "The Firefox history holds no address of %1 to remove.");
// A row whose host is no site, such as a public suffix; %1 says why.
constexpr char MSG_NOT_A_SITE[] = QT_TRANSLATE_NOOP(
    "MainWindow",
    "%1, so it cannot be forgotten.\n\nTo remove its addresses, select them and press Remove.");
constexpr char BUSY_COUNTING[] =
    QT_TRANSLATE_NOOP("MainWindow", "Counting the site's addresses...");

// "Erase by Date": the command, and its dialog's choices and counts.
constexpr char ERASE_BY_DATE_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Erase by &Date\u2026");
constexpr char ERASE_BY_DATE_TIP[] = QT_TRANSLATE_NOOP(
    "MainWindow", "Remove the visits of a time range from the Firefox History file.");
constexpr char ERASE_BY_DATE_TITLE[] = QT_TRANSLATE_NOOP("MainWindow", "Erase by Date");
constexpr char ERASE_BY_DATE_PROMPT[] = QT_TRANSLATE_NOOP("MainWindow", "Remove the visits:");
// In the order of RangeChoice.
constexpr const char* RANGE_CHOICE_TEXTS[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Older than 30 days"),
    QT_TRANSLATE_NOOP("MainWindow", "Older than 90 days"),
    QT_TRANSLATE_NOOP("MainWindow", "Older than a year"),
    QT_TRANSLATE_NOOP("MainWindow", "Older than a date:"),
    QT_TRANSLATE_NOOP("MainWindow", "The last hour"),
    QT_TRANSLATE_NOOP("MainWindow", "The last two hours"),
    QT_TRANSLATE_NOOP("MainWindow", "The last four hours"),
    QT_TRANSLATE_NOOP("MainWindow", "Today"),
};
constexpr char RANGE_DATE_NAME[] = QT_TRANSLATE_NOOP("MainWindow", "Date");
constexpr char BUSY_COUNTING_VISITS[] = QT_TRANSLATE_NOOP("MainWindow", "Counting the visits...");
constexpr char RANGE_COUNTING[] = QT_TRANSLATE_NOOP("MainWindow", "Counting...");
// "12 visits of 3 addresses will be removed."
constexpr char RANGE_COUNT[] = QT_TRANSLATE_N_NOOP("MainWindow", "%1 of %2 will be removed.");
constexpr char RANGE_EMPTY[] =
    QT_TRANSLATE_NOOP("MainWindow", "No visit of that time is in the history.");
constexpr char RANGE_NOT_COUNTED[] =
    QT_TRANSLATE_NOOP("MainWindow", "The history file could not be read: %1");
constexpr char RANGE_COUNT_REFUSED[] =
    QT_TRANSLATE_NOOP("MainWindow", "The history cannot be counted while other work runs.");
constexpr char ERASE_BUTTON_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "&Erase");
constexpr char CANCEL_BUTTON_TEXT[] = QT_TRANSLATE_NOOP("MainWindow", "Cancel");

// What the window says it is busy with.
inline const char* BusyText(BusyWork work) {
    switch (work) {
    case BusyWork::Removing:
        return BUSY_REMOVING;
    case BusyWork::CountingSite:
        return BUSY_COUNTING;
    case BusyWork::ClosingBrowser:
        return BUSY_CLOSING_FIREFOX;
    case BusyWork::SavingReport:
        return BUSY_SAVING_REPORT;
    case BusyWork::Sorting:
        return BUSY_SORTING;
    }
    return "";
}
