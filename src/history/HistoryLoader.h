#pragma once

#include <string>
#include <string_view>

// Receives the rows of a load, in query order. The texts are only valid
// during the call.
class CHistorySink {
public:
    virtual ~CHistorySink() = default;
    virtual void AddHistoryRow(std::string_view url, std::string_view title,
                               std::string_view visits, std::string_view visitedDate,
                               std::string_view rowId) = 0;
    // Polled between rows and while the query sorts; true ends the load early.
    virtual bool IsCancelled() const { return false; }
};

// The loader's messages; LOAD_MSG_NONE when none is due.
enum LoadMessage {
    LOAD_MSG_NONE = 0,
    LOAD_MSG_EMPTY_PATH = 1,
    LOAD_MSG_NOT_FOUND = 2,
    LOAD_MSG_TEMP_FILE = 3,
    LOAD_MSG_OPEN_FAILED = 4,
    LOAD_MSG_NO_HISTORY_DATA = 5,
};

constexpr char LOAD_MSG_EMPTY_PATH_TEXT[] =
    "Kindly specify the valid Firefox History File to view the history";
constexpr char LOAD_MSG_NOT_FOUND_TEXT[] =
    "Firefox History File that you have entered is not found.";
constexpr char LOAD_MSG_TEMP_FILE_TEXT[] =
    "Failed to create temporary file to store the Firefox history file.";
constexpr char LOAD_MSG_OPEN_FAILED_TEXT[] = "Failed to open Firefox history database file.";
constexpr char LOAD_MSG_NO_HISTORY_DATA_TEXT[] =
    "Failed to find proper history data. Make sure you have specified correct Firefox "
    "history file.";
// Shown with the warning icon when the rows stopped on a database error.
constexpr char PARTIAL_LOAD_TEXT[] =
    "Only part of the history could be read: the Firefox history file is damaged.";

// The text of a LoadMessage; empty for LOAD_MSG_NONE.
const char* LoadMessageText(int message);

struct CLoadOutcome {
    int message = LOAD_MSG_NONE; // the error box to show, when the result is 0
    bool partial = false;        // the rows stopped on a database error
    bool cancelled = false;      // the sink asked to stop
    int rows = 0;                // rows handed to the sink
};

// Loads the history file named by pathText (as typed, trimmed here) into sink,
// through a copy in this process's private temporary folder. Returns 1 when the
// query ran (to its end, or cut short: see outcome.partial), 0 with
// outcome.message set when it could not start. The file itself is never opened.
int LoadHistoryFile(const std::string& pathText, CHistorySink& sink, CLoadOutcome& outcome);

// The "Visited Date" text of a last_visit_date text (microseconds since 1970),
// in local time; empty when the text is blank or the time cannot be converted.
std::string FormatVisitedDate(std::string_view lastVisitDate);
