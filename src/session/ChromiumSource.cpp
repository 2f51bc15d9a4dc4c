// Chrome and the browsers built on Chromium: Local State, History, Bookmarks.
#include "HistorySource.h"

#include "history/BrowserControl.h"
#include "history/ChromiumEraser.h"
#include "history/ChromiumHistory.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "session/ChromiumBookmarks.h"
#include "session/ChromiumProfiles.h"

namespace {

constexpr char BROWSER_HOLDS_PROFILE[] = "the browser runs on this profile";
constexpr char NOT_THE_FILE_SHOWN[] = "the file is no longer the one whose history is shown";
constexpr char BOOKMARKS_UNREADABLE[] =
    "the profile's bookmarks cannot be read, so what they keep cannot be told";

// The programs of Chrome, Chromium, Brave, Edge, Vivaldi and Opera, as their
// processes' executables are named.
const std::vector<std::string>& ChromiumExecutables() {
#ifdef _WIN32
    static const std::vector<std::string> names{"chrome.exe", "brave.exe", "msedge.exe",
                                                "vivaldi.exe", "opera.exe"};
#else
    static const std::vector<std::string> names{
        "chrome", "google-chrome",  "chromium", "chromium-browser", "brave", "brave-browser",
        "msedge", "microsoft-edge", "vivaldi",  "vivaldi-bin",      "opera"};
#endif
    return names;
}

constexpr char VISITED_LINKS_FILE[] = "Visited Links";

// The table of every address visited, by a salted hash, that colours links:
// Chromium builds it anew from History when the file is missing.
CStoreOutcome DeleteVisitedLinks(const std::string& profileFolder) {
    CStoreOutcome outcome(ProfileStore::VisitedLinks);
    const std::string file = platform::JoinPath(profileFolder, VISITED_LINKS_FILE);
    if (!platform::PathExists(file))
        return outcome;
    if (platform::RemoveFile(file))
        outcome.Removed(1);
    else
        outcome.Leave(file, "it cannot be deleted");
    return outcome;
}

// The bookmarks of the profile whose history file pathText names. A bookmark
// file that cannot be read keeps nothing out: the list then shows more, and
// no erase runs on this family yet.
std::vector<std::string> BookmarkedUrls(const std::string& pathText) {
    const std::string path(platform::Trim(pathText));
    return ReadChromiumBookmarks(platform::ParentFolder(path)).urls;
}

class CChromiumSource final : public CHistorySource {
public:
    HistoryFamily Family() const override { return HistoryFamily::Chromium; }
    std::vector<CBrowserProfile> Profiles() const override { return ListChromiumProfiles(); }
    int Load(const std::string& pathText, CHistorySink& sink,
             CLoadOutcome& outcome) const override {
        return LoadChromiumHistoryFile(pathText, BookmarkedUrls(pathText), sink, outcome);
    }
    int Count(const std::string& pathText, CLoadOutcome& outcome) const override {
        return CountChromiumHistoryFile(pathText, BookmarkedUrls(pathText), outcome);
    }
    // Forget This Site and Erase by Date are not built for this family yet.
    bool CanErase(EraseKind kind) const override {
        return kind == EraseKind::Rows || kind == EraseKind::All;
    }
    int IsBrowserRunning(const std::string& historyPath) const override {
        std::vector<int> pids;
        return FindChromiumBrowsers(historyPath, ChromiumExecutables(), pids) && !pids.empty();
    }
    void CloseBrowser(const std::string& historyPath) const override {
        TerminateChromiumBrowser(historyPath, ChromiumExecutables());
    }
    // No lock of ours goes into the user-data folder: a browser started on it
    // may end the process a lock names. The browser opens History in
    // exclusive locking mode, so an erase while it runs fails as FileInUse.
    EraseFailure HoldProfile(const std::string& historyPath, platform::CProfileLockHold&,
                             std::string& error) const override {
        if (!IsBrowserRunning(historyPath))
            return EraseFailure::None;
        error = BROWSER_HOLDS_PROFILE;
        return EraseFailure::BrowserRunning;
    }
    int RemoveRows(const platform::CFileIdentity& shown, const std::vector<CPlaceRef>& rows,
                   CEraseOutcome& outcome) const override {
        if (!platform::IsStillFile(shown))
            return FailErase(outcome, EraseFailure::FileChanged, NOT_THE_FILE_SHOWN);
        return RemoveChromiumUrls(shown.realPath, rows, outcome);
    }
    int EraseAll(const platform::CFileIdentity& shown, CEraseOutcome& outcome) const override {
        if (!platform::IsStillFile(shown))
            return FailErase(outcome, EraseFailure::FileChanged, NOT_THE_FILE_SHOWN);
        // A bookmark file that cannot be read could keep anything.
        const CChromiumBookmarks bookmarks =
            ReadChromiumBookmarks(platform::ParentFolder(shown.realPath));
        if (!bookmarks.read)
            return FailErase(outcome, EraseFailure::Other, BOOKMARKS_UNREADABLE);
        return RemoveAllChromiumUrls(shown.realPath, bookmarks.urls, outcome);
    }
    // The bookmarked addresses are all that Remove All keeps.
    CAddressMatch ErasedByAll(const std::string& historyPath) const override {
        return CAddressMatch::AllBut(BookmarkedUrls(historyPath));
    }
    // Of the profile's other files, only the visited links go so far.
    std::vector<CStoreOutcome> EraseStores(const std::string& historyPath,
                                           const CAddressMatch&) const override {
        return {DeleteVisitedLinks(platform::ParentFolder(historyPath))};
    }
};

} // namespace

const CHistorySource& ChromiumHistorySource() {
    static const CChromiumSource source;
    return source;
}
