#pragma once

#include <cstdint>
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
    LOAD_MSG_UNREADABLE = 6, // the history file itself cannot be read: says why
    LOAD_MSG_NO_SPACE = 7,   // the temporary folder cannot hold the copy: says how much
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
// Filled with the reason, such as "permission denied" or "it is a folder".
constexpr char LOAD_MSG_UNREADABLE_FORMAT[] = "Failed to read the Firefox history file: %s.";
// Filled with the space the copy needs and the space there is.
constexpr char LOAD_MSG_NO_SPACE_FORMAT[] =
    "Not enough free space in the temporary folder to copy the Firefox history file: %s needed, "
    "%s free.";
// Shown with the warning icon when the rows stopped on a database error.
constexpr char PARTIAL_LOAD_TEXT[] =
    "Only part of the history could be read: the Firefox history file is damaged.";

// The text of a LoadMessage without figures; empty for LOAD_MSG_NONE.
const char* LoadMessageText(int message);

struct CLoadOutcome {
    int message = LOAD_MSG_NONE; // the error box to show, when the result is 0
    bool partial = false;        // the rows stopped on a database error
    bool cancelled = false;      // the sink asked to stop
    int rows = 0;                // rows handed to the sink
    std::string reason;          // LOAD_MSG_UNREADABLE: why
    uint64_t needed = 0;         // LOAD_MSG_NO_SPACE: bytes the copy needs
    uint64_t available = 0;      // LOAD_MSG_NO_SPACE: bytes free
    std::string sqliteError;     // SQLite's own text of a failed open, prepare or step
};

// The error box's text for an outcome, with its reason or figures filled in.
std::string LoadMessageText(const CLoadOutcome& outcome);

// A byte count as people read it: "248 KB", "3.1 GB".
std::string FormatByteCount(uint64_t bytes);

// Loads the history file named by pathText (as typed, trimmed here) into sink,
// through a copy in this process's private temporary folder. Returns 1 when the
// query ran (to its end, or cut short: see outcome.partial), 0 with
// outcome.message set when it could not start. The file itself is never opened.
int LoadHistoryFile(const std::string& pathText, CHistorySink& sink, CLoadOutcome& outcome);

// How many rows LoadHistoryFile would give, counted by a query without
// loading them: outcome.rows gets the count, and the result and messages are
// the loader's. The file is read where it lies, leaving nothing beside it;
// one that another program holds is counted through the same private copy.
int CountHistoryFile(const std::string& pathText, CLoadOutcome& outcome);

// The "Visited Date" text of a last_visit_date text (microseconds since 1970),
// in local time; empty when the text is blank or the time cannot be converted.
std::string FormatVisitedDate(std::string_view lastVisitDate);
