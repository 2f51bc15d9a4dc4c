#include "HistorySource.h"

#include "history/ChromiumHistory.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "session/ChromiumProfiles.h"

#include <filesystem>

HistoryFamily FamilyOfHistoryFile(const std::string& pathText) {
    const std::filesystem::path path =
        std::filesystem::u8path(std::string(platform::Trim(pathText)));
    const std::filesystem::path userData = path.parent_path().parent_path();
    if (path.filename().u8string() == CHROMIUM_HISTORY_FILE_NAME ||
        (!userData.empty() && platform::PathExists((userData / LOCAL_STATE_FILE_NAME).u8string())))
        return HistoryFamily::Chromium;
    return HistoryFamily::Firefox;
}

const CHistorySource& SourceOfHistoryFile(const std::string& pathText) {
    return FamilyOfHistoryFile(pathText) == HistoryFamily::Chromium ? ChromiumHistorySource()
                                                                    : FirefoxHistorySource();
}

std::vector<CBrowserProfile> ListBrowserProfiles() {
    std::vector<CBrowserProfile> profiles = FirefoxHistorySource().Profiles();
    const std::vector<CBrowserProfile> chromium = ChromiumHistorySource().Profiles();
    profiles.insert(profiles.end(), chromium.begin(), chromium.end());
    return profiles;
}

int FindDefaultBrowserHistoryFile(std::string& result) {
    // Firefox's default stays the one shown at start.
    if (FindDefaultHistoryFile(result))
        return 1;
    for (const CBrowserProfile& profile : ChromiumHistorySource().Profiles()) {
        if (profile.isDefault && profile.historyFile.size() <= HISTORY_PATH_MAX_CHARS) {
            result = profile.historyFile;
            return 1;
        }
    }
    return 0;
}
