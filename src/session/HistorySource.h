#pragma once

#include "history/EraseFailure.h"
#include "history/HistoryLoader.h"
#include "history/ProfileLocator.h"
#include "platform/FileIdentity.h"
#include "platform/ProfileLockHold.h"
#include "session/SessionResults.h"
#include "stores/AddressMatch.h"

#include <string>
#include <vector>

// Firefox with the browsers built on it, and Chromium with Chrome, Edge,
// Brave, Vivaldi and Opera, keep their history in different files. What
// differs sits behind this seam; the session picks the source from the
// profile and otherwise does not know the family.
enum class HistoryFamily {
    Firefox,
    Chromium,
};

class CHistorySource {
public:
    virtual ~CHistorySource() = default;
    virtual HistoryFamily Family() const = 0;
    // Every profile of the family's browsers found for the current user.
    virtual std::vector<CBrowserProfile> Profiles() const = 0;
    // The rows of a history file into sink; results and messages as LoadHistoryFile's.
    virtual int Load(const std::string& pathText, CHistorySink& sink,
                     CLoadOutcome& outcome) const = 0;
    // How many rows Load would give, as CountHistoryFile says.
    virtual int Count(const std::string& pathText, CLoadOutcome& outcome) const = 0;
    // Whether this family's history can be erased so yet; the session
    // refuses every erase of a kind its file's source cannot.
    virtual bool CanErase(EraseKind kind) const = 0;

    // 1 when the family's browser holds the profile of the history file.
    virtual int IsBrowserRunning(const std::string& historyPath) const = 0;
    // Asks that browser to close, and ends it when it will not.
    virtual void CloseBrowser(const std::string& historyPath) const = 0;
    // Keeps the family's browser off the profile until lock is released, or
    // says why not (BrowserRunning when it runs). None with lock untaken
    // where the family has no lock to take: its browser's own hold on the
    // history file then fails the erase as FileInUse.
    virtual EraseFailure HoldProfile(const std::string& historyPath,
                                     platform::CProfileLockHold& lock,
                                     std::string& error) const = 0;
    // The shown rows' addresses, with all their visits, from the file shown.
    virtual int RemoveRows(const platform::CFileIdentity& shown, const std::vector<CPlaceRef>& rows,
                           CEraseOutcome& outcome) const = 0;
    // Every address no bookmark keeps, with all the visits.
    virtual int EraseAll(const platform::CFileIdentity& shown, CEraseOutcome& outcome) const = 0;
    // What EraseAll took, once it is done: every address but what the file keeps.
    virtual CAddressMatch ErasedByAll(const std::string& historyPath) const = 0;
    // What the erased addresses leave in the profile's other stores.
    virtual std::vector<CStoreOutcome> EraseStores(const std::string& historyPath,
                                                   const CAddressMatch& erased) const = 0;
};

const CHistorySource& FirefoxHistorySource();
const CHistorySource& ChromiumHistorySource();

// Chromium's when the history file lies in a profile folder of a user-data
// folder (one that holds "Local State"), or is named "History"; else Firefox's
// (a folder of profiles.ini, or a file anywhere else).
HistoryFamily FamilyOfHistoryFile(const std::string& pathText);
const CHistorySource& SourceOfHistoryFile(const std::string& pathText);

// Every family's profiles, Firefox's first.
std::vector<CBrowserProfile> ListBrowserProfiles();

// The history file to show at start: Firefox's default profile's (as
// FindDefaultHistoryFile), else the first Chromium browser's default. 1 with
// the path in result, 0 otherwise (result untouched then).
int FindDefaultBrowserHistoryFile(std::string& result);
