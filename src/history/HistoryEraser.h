#pragma once

#include "EraseFailure.h"
#include "VisitRange.h"
#include "platform/FileIdentity.h"

#include <functional>
#include <string>
#include <vector>

// How long an erase waits for another connection's lock before it gives up.
constexpr int ERASER_BUSY_TIMEOUT_MS = 500;
// The most an erase's page cache may take; a file's own size, up to this.
constexpr unsigned long long MAX_ERASE_CACHE_KIB = 2ull << 20;

// A row as the list shows it: its moz_places id, and its address, which
// proves that the file still holds that row (the list may show it cut).
struct CPlaceRef {
    std::string rowId;
    std::string url;
};

// What an erase could not finish at once, because another program reads a
// file or the disk is full; FinishErase tries it again.
struct CEraseRemainder {
    bool historyLog = false;               // the history file's log still holds erased text
    bool icons = false;                    // the erased pages' icons are still in the icon file
    bool iconLog = false;                  // the icon file's log still holds erased text
    EraseFailure why = EraseFailure::None; // what stops it now
    std::string error;                     // SQLite's text of that
    std::vector<std::string> iconPages;    // the erased addresses, for their icons

    bool Any() const { return historyLog || icons || iconLog; }
};

// What an erase removed, or why it failed.
struct CEraseOutcome {
    long long places = 0;                      // addresses
    long long visits = 0;                      // their visits
    long long iconPages = -1;                  // pages of the icon file; -1 when it was not changed
    EraseFailure failure = EraseFailure::None; // why the file was left as it was
    std::string error;                         // SQLite's text of a failure, for diagnosis
    // Erased, but not yet all gone: what is still left, and why.
    CEraseRemainder left;
    // The icon file could not be changed and will not be tried again.
    EraseFailure iconFailure = EraseFailure::None;
};

class CSqliteDb;
// Marks the outcome failed, with why and SQLite's text; 0, for the erase to return.
int FailErase(CEraseOutcome& outcome, EraseFailure failure, std::string error);
// The same, for the connection's last step, by SQLite's own code.
int FailEraseOn(CEraseOutcome& outcome, const CSqliteDb& db);

// Each erase works on the history file itself, in one transaction: a file
// held by Firefox or locked by another program is left as it was. While it
// runs it holds the profile's lock as Firefox does, so that a Firefox started
// meanwhile finds the profile in use. The forms that take the identity of the
// file shown write only while that file is still the one at its real path.
// Afterwards the logs are emptied, so that no old byte of what went stays;
// what another program delays stays in the outcome's remainder. An erased
// place takes with it its visits, input history, annotations, metadata, the
// origins no other place uses, and its page icons. A place that a bookmark or
// a keyword points to is never erased.

// Removes the place the list shows in this row; 1 when it is gone from the
// file, also when the file no longer had it.
int RemoveHistoryRow(const std::string& path, const std::string& rowId, const std::string& url,
                     CEraseOutcome& outcome);
// Removes the places of several rows at once.
int RemoveHistoryRows(const std::string& path, const std::vector<CPlaceRef>& rows,
                      CEraseOutcome& outcome);
int RemoveHistoryRows(const platform::CFileIdentity& shown, const std::vector<CPlaceRef>& rows,
                      CEraseOutcome& outcome);
// Removes every place of host and of the hosts under it, under any scheme the
// list shows, that may be erased; hosts are as HostOfUrl gives them, and a
// site is forgotten by its registrable domain. An IP address takes only its
// own places; no host takes nothing.
int ForgetSiteHistory(const std::string& path, const std::string& host, CEraseOutcome& outcome);
int ForgetSiteHistory(const platform::CFileIdentity& shown, const std::string& host,
                      CEraseOutcome& outcome);
// How many places ForgetSiteHistory would remove now; 1 on success, else
// error holds SQLite's text.
int CountSitePlaces(const std::string& path, const std::string& host, long long& count,
                    std::string& error);
// The addresses of the places ForgetSiteHistory would remove now; failure,
// when given, gets the cause of a failure.
int ListSitePlaces(const std::string& path, const std::string& host, std::vector<std::string>& urls,
                   std::string& error, EraseFailure* failure = nullptr);
// The addresses of every place the file keeps, as after erasing all
// unbookmarked history.
int ListKeptPlaces(const std::string& path, std::vector<std::string>& urls, std::string& error);
// Removes every place that no bookmark points to.
int DeleteUnbookmarkedHistoryIn(const std::string& path, CEraseOutcome& outcome);
int DeleteUnbookmarkedHistoryIn(const platform::CFileIdentity& shown, CEraseOutcome& outcome);

// Removes the visits of a time range, and the places left with none that may
// be erased, as Firefox's own erase of a time range does; outcome.visits
// counts every visit that went.
int EraseVisitsBetween(const std::string& path, const CVisitRange& range, CEraseOutcome& outcome);
// erasedUrls, when given, receives the addresses of the places erased.
int EraseVisitsBetween(const platform::CFileIdentity& shown, const CVisitRange& range,
                       CEraseOutcome& outcome, std::vector<std::string>* erasedUrls = nullptr);
// How many visits the range holds now, and of how many addresses.
int CountVisitsBetween(const std::string& path, const CVisitRange& range, long long& visits,
                       long long& places, std::string& error, EraseFailure* failure = nullptr);

// Tries again what an erase of the file shown left; left keeps what is still
// left, and why. Nothing is written once the file is no longer the one shown.
void FinishErase(const platform::CFileIdentity& shown, CEraseRemainder& left);

// Receives each statement the history file's connection runs, as it runs
// (benchmarks, to run the same ones elsewhere); an empty function stops it.
using EraseTracer = std::function<void(const std::string& sql)>;
void SetEraseTracer(EraseTracer tracer);
