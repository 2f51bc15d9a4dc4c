// Chrome and the browsers built on Chromium: Local State, History, Bookmarks.
#include "HistorySource.h"

#include "history/ChromiumHistory.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "session/ChromiumBookmarks.h"
#include "session/ChromiumProfiles.h"

namespace {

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
    // Chromium's own erase is not built yet: nothing may write to its files.
    bool CanErase() const override { return false; }
};

} // namespace

const CHistorySource& ChromiumHistorySource() {
    static const CChromiumSource source;
    return source;
}
