#pragma once

#include "CommandLine.h"
#include "history/EraseProgress.h"
#include "session/SessionResults.h"

#include <QDateTime>

#include <string>

// How an erase asked for on the command line ended.
struct CCommandErase {
    enum class End {
        NotStarted,     // the session would not start the work
        LoadFailed,     // load says why, or that only part could be read
        BrowserRunning, // a Firefox holds the profile, and closing it was not allowed
        BrowserStayed,  // a Firefox holds the profile, and would not close
        CountFailed,    // the site or the range could not be counted: its error says why
        NotSupported,   // the profile's browser's history cannot be erased yet
        Previewed,      // a dry run: the counts say what would go
        Erased,         // report says how it went
    };
    End end = End::NotStarted;
    CLoadOutcome load;
    long long rows = 0; // the addresses the load counted: those an erase of all takes
    CSiteCount site;    // the site's count, for a site
    CRangeCount range;  // the range's count, for a dry run of a range
    CEraseReport report;
};

// Does what the window does for the same erase, through the window's
// session, asking nothing: the history file is loaded, Firefox closed first
// when request allows it and it holds the profile, then what a site or a
// range takes is counted and the erase runs in one transaction on the file,
// then on the profile's other stores, all under one hold of the profile's
// lock. A dry run counts instead and changes nothing. now is when the ranges end. Needs the
// application object; runs its own event loops.
CCommandErase EraseHistory(const std::string& historyFile, const CEraseRequest& request,
                           const QDateTime& now, const EraseProgress& progress = {});

// The visits a range request covers at now; empty for the other targets.
CVisitRange RangeOfRequest(const CEraseRequest& request, const QDateTime& now);
