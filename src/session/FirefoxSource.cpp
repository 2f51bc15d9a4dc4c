// Firefox and the browsers built on it: profiles.ini, places.sqlite.
#include "HistorySource.h"

#include "history/BrowserControl.h"
#include "history/ProfileLock.h"
#include "stores/ProfileStores.h"

namespace {

class CFirefoxSource final : public CHistorySource {
public:
    HistoryFamily Family() const override { return HistoryFamily::Firefox; }
    std::vector<CBrowserProfile> Profiles() const override { return ListFirefoxProfiles(); }
    int Load(const std::string& pathText, CHistorySink& sink,
             CLoadOutcome& outcome) const override {
        return LoadHistoryFile(pathText, sink, outcome);
    }
    int Count(const std::string& pathText, CLoadOutcome& outcome) const override {
        return CountHistoryFile(pathText, outcome);
    }
    bool CanErase(EraseKind) const override { return true; }
    int IsBrowserRunning(const std::string& historyPath) const override {
        return ::IsBrowserRunning(historyPath);
    }
    void CloseBrowser(const std::string& historyPath) const override {
        TerminateBrowser(historyPath);
    }
    EraseFailure HoldProfile(const std::string& historyPath, platform::CProfileLockHold& lock,
                             std::string& error) const override {
        return TakeProfileLock(lock, historyPath, error);
    }
    int RemoveRows(const platform::CFileIdentity& shown, const std::vector<CPlaceRef>& rows,
                   CEraseOutcome& outcome) const override {
        return RemoveHistoryRows(shown, rows, outcome);
    }
    int EraseAll(const platform::CFileIdentity& shown, CEraseOutcome& outcome) const override {
        return DeleteUnbookmarkedHistoryIn(shown, outcome);
    }
    CAddressMatch ErasedByAll(const std::string& historyPath) const override {
        std::vector<std::string> kept;
        std::string error;
        ListKeptPlaces(historyPath, kept, error);
        return CAddressMatch::AllBut(kept);
    }
    std::vector<CStoreOutcome> EraseStores(const std::string& historyPath,
                                           const CAddressMatch& erased) const override {
        return EraseStoresOfHistoryFile(historyPath, erased);
    }
};

} // namespace

const CHistorySource& FirefoxHistorySource() {
    static const CFirefoxSource source;
    return source;
}
