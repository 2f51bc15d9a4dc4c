#pragma once

#include "history/HistoryEraser.h"
#include "history/HistoryLoader.h"
#include "stores/StoreOutcome.h"

#include <string>
#include <vector>

// The user's commands, as the one rule of what may run when knows them.
enum class Command {
    Load,
    CancelLoad,
    Remove,
    RemoveAll,
    ForgetSite,
    Report,
    Sort,
    OpenInBrowser,
    CopyAddress,
};

// What a session is busy with, off the window's thread or in the list.
enum class BusyWork {
    Removing,
    CountingSite,
    ClosingBrowser,
    SavingReport,
    Sorting,
};

// Why "Show History" did or did not start.
enum class LoadStart {
    Started,
    NoPath, // nothing typed
    NoFile, // nothing at that path
    NotNow, // the rule refuses a load now
};

// How far a load goes: the rows themselves, or only how many there are
// (what an erase without a window needs; no row is read into memory).
enum class LoadDepth {
    Rows,
    Count,
};

enum class LoadResult {
    Done,    // the query ran to its end, or was cancelled
    Partial, // the rows stopped on a database error
    Failed,  // the load could not start: outcome.message says why
};

struct CLoadReport {
    LoadResult result = LoadResult::Failed;
    CLoadOutcome outcome;
    // The trimmed path of this load, the file the session now shows.
    std::string path;
};

enum class EraseKind {
    Rows,
    Site,
    All,
    Range, // the visits of a time range; the list is then loaded again
};

enum class EraseResult {
    Done,
    Failed,              // the file was left as it was: outcome.error says why
    BrowserStillRunning, // Firefox holds the file and would not close
    Declined,            // the user would not let Firefox be closed
};

// What an erase takes from the list, and which row is selected after it.
struct CListRemoval {
    enum class Rows {
        Shown,  // rows as the list shows them, under its filter
        Stored, // rows as the list holds them, shown or not
        All,
    };
    Rows by = Rows::Shown;
    std::vector<int> rows; // ascending
    int selectAt = -1;     // the shown row selected afterwards while rows remain; -1 for none
};

struct CEraseReport {
    EraseKind kind = EraseKind::Rows;
    EraseResult result = EraseResult::Failed;
    CEraseOutcome outcome;
    // What went from the profile's other stores, and what was left there.
    std::vector<CStoreOutcome> stores;
    // Applies to the list only when the result is Done.
    CListRemoval removal;
};

// A site's places counted before it is forgotten.
struct CSiteCount {
    std::string host;     // of the row selected
    std::string domain;   // the site (SiteOfHost); empty when host names none
    bool counted = false; // false: no site, or the file could not be read; error says why
    // Why not: BrowserRunning when a Firefox holds the profile (and, when it
    // was asked to close, would not); AnotherErase, FileInUse, FileChanged, …
    EraseFailure failure = EraseFailure::None;
    long long places = 0;
    std::vector<std::string> urls; // the addresses of those places
    long long cookies = 0;
    bool siteData = false; // the site keeps data in the profile
    std::string error;
};

// A time range's visits counted before they are erased.
struct CRangeCount {
    CVisitRange range;
    bool counted = false;                      // false: the file could not be read, error says why
    EraseFailure failure = EraseFailure::None; // as for a site's count
    long long visits = 0;
    long long places = 0; // the addresses those visits are of
    std::string error;
};
