// Firefox and the browsers built on it: profiles.ini, places.sqlite.
#include "HistorySource.h"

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
    bool CanErase() const override { return true; }
};

} // namespace

const CHistorySource& FirefoxHistorySource() {
    static const CFirefoxSource source;
    return source;
}
