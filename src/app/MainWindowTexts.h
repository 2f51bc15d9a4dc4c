#pragma once

#include "session/SessionResults.h"

// Texts of the main window.
constexpr char DIALOG_FONT_FACE[] = "MS Shell Dlg";
constexpr int DIALOG_FONT_PIXELS = 11; // 8 points at 96 dots per inch
constexpr char MESSAGE_CAPTION[] = "Veltrane";
constexpr char ABOUT_MENU_TEXT[] = "&About Veltrane...";
constexpr char PATH_PLACEHOLDER[] = "<Drag & Drop the Firefox History file (places.sqlite) here>";
constexpr char SHOW_HISTORY_TEXT[] = "Show History";
constexpr char LOADING_TEXT[] = "Loading...";
constexpr char REMOVE_ALL_TEXT[] = "Remove &All";
constexpr char SORT_BY_TEXT[] = "Sort &by";
// The list's menu of the selected rows, and its name for screen readers.
constexpr char HISTORY_MENU_NAME[] = "Website Actions";
constexpr char OPEN_IN_BROWSER_TEXT[] = "&Open in Browser";
constexpr char COPY_ADDRESS_TEXT[] = "&Copy Address";
constexpr char REMOVE_MENU_TEXT[] = "&Remove";
constexpr char FORGET_SITE_TEXT[] = "&Forget This Site";

constexpr char MSG_ENTER_PATH[] = "Please enter the 'Firefox History File'";
constexpr char MSG_PATH_MISSING[] =
    "Specified 'Firefox History File' does not exist.Make sure you have entered valid path.";
constexpr char MSG_NO_WEBSITE_DATA[] =
    "No website data found in the specified Firefox history file.";

constexpr char REPORT_INITIAL_NAME[] = "FirefoxHistoryList";
constexpr char BROWSE_INITIAL_NAME[] = "places.sqlite";
constexpr char BROWSE_FILTER_HISTORY[] = "Firefox History Files (*.sqlite)";
// "*.*" would hide files without a dot outside Windows.
#ifdef _WIN32
constexpr char BROWSE_FILTER_ALL[] = "All Files (*.*)";
#else
constexpr char BROWSE_FILTER_ALL[] = "All Files (*)";
#endif

constexpr char MSG_CONFIRM_REMOVE[] =
    "Are you sure you want to permanently remove the selected Website from the Firefox "
    "history file?\n\nNote: This warning is shown first time only.";
constexpr char MSG_CONFIRM_REMOVE_ALL[] =
    "Are you sure you want to PERMANENTLY remove ALL the Websites from the Firefox History file?";
constexpr char MSG_CLOSE_FIREFOX[] =
    "Firefox browser is running currently. We need to close it before we proceed further.\n\nDo "
    "you want us to close it and proceed?";
constexpr char MSG_FIREFOX_STILL_RUNNING[] =
    "Unable to close Firefox browser running on your system. \n\nKindly close it manually or try "
    "running this application as Administrator.";
// A removal while the path box names another file than the one shown.
constexpr char MSG_SHOW_HISTORY_FIRST[] =
    "The path box names another file than the one whose history is shown.\n\nPress \"Show "
    "History\" to show that file's history before removing any of it.";
// What the window is busy with, shown when it takes more than a second.
constexpr char BUSY_REMOVING[] = "Removing from the history file...";
constexpr char BUSY_CLOSING_FIREFOX[] = "Waiting for Firefox to close...";
constexpr char BUSY_SAVING_REPORT[] = "Saving the report...";
constexpr char BUSY_SORTING[] = "Sorting the list...";
// How long a removed row shows red before it goes.
constexpr int REMOVE_FLASH_MS = 400;

// The filter over the list, and how many sites it shows.
constexpr char FILTER_PLACEHOLDER[] = "Filter addresses and titles";
constexpr char FILTER_NAME[] = "Filter";
// Several rows removed at once, and a whole site forgotten.
constexpr char MSG_CONFIRM_REMOVE_ROWS[] = "Remove %1 sites from the Firefox history?";
constexpr char MSG_CONFIRM_FORGET_SITE[] =
    "Forget %1?\n\nThis removes %2 of the site from the Firefox profile, with its permissions, "
    "cache and closed tabs, as Firefox's \"Forget About This Site\" does. Addresses that a "
    "bookmark keeps stay.";
constexpr char MSG_SITE_HAS_NOTHING[] = "The Firefox history holds no address of %1 to remove.";
// A row whose host is no site, such as a public suffix; %1 says why.
constexpr char MSG_NOT_A_SITE[] =
    "%1, so it cannot be forgotten.\n\nTo remove its addresses, select them and press Remove.";
constexpr char BUSY_COUNTING[] = "Counting the site's addresses...";

// "Erase by Date": the command, and its dialog's choices and counts.
constexpr char ERASE_BY_DATE_TEXT[] = "Erase by &Date\u2026";
constexpr char ERASE_BY_DATE_TIP[] =
    "Remove the visits of a time range from the Firefox History file.";
constexpr char ERASE_BY_DATE_TITLE[] = "Erase by Date";
constexpr char ERASE_BY_DATE_PROMPT[] = "Remove the visits:";
// In the order of RangeChoice.
constexpr const char* RANGE_CHOICE_TEXTS[] = {
    "Older than 30 days", "Older than 90 days", "Older than a year",   "Older than a date:",
    "The last hour",      "The last two hours", "The last four hours", "Today",
};
constexpr char RANGE_DATE_NAME[] = "Date";
constexpr char BUSY_COUNTING_VISITS[] = "Counting the visits...";
constexpr char RANGE_COUNTING[] = "Counting...";
// "12 visits of 3 addresses will be removed."
constexpr char RANGE_COUNT[] = "%1 of %2 will be removed.";
constexpr char RANGE_EMPTY[] = "No visit of that time is in the history.";
constexpr char RANGE_NOT_COUNTED[] = "The history file could not be read: %1";
constexpr char RANGE_COUNT_REFUSED[] = "The history cannot be counted while other work runs.";
constexpr char ERASE_BUTTON_TEXT[] = "&Erase";
constexpr char CANCEL_BUTTON_TEXT[] = "Cancel";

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
