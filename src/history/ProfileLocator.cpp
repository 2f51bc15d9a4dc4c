#include "ProfileLocator.h"

#include "platform/BrowserFolders.h"
#include "platform/FileOps.h"
#include "platform/FirefoxFolder.h"
#include "platform/StrCase.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// One read of profiles.ini without its line end, and the section it lies in.
struct IniLine {
    std::string text;
    std::size_t section;
};

struct ProfilesIni {
    std::vector<IniLine> lines;
    // Lower-case header lines; the first stands for the lines before any header.
    std::vector<std::string> sections;
};

// Firefox writes line feeds; a file edited on Windows may also carry a carriage
// return, which would otherwise end up in the path.
void StripLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

int ReadProfilesIni(const std::string& path, ProfilesIni& ini) {
    const platform::CFilePtr file = platform::OpenFile(path, "r");
    if (!file)
        return 0;
    ini.sections.assign(1, std::string());
    char buffer[PROFILES_LINE_BUFFER_SIZE];
    bool atLineStart = true; // a long line comes in several reads
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        std::string text(buffer);
        const bool endsLine = !text.empty() && text.back() == '\n';
        StripLineEnd(text);
        if (atLineStart && !text.empty() && text[0] == '[')
            ini.sections.push_back(platform::AsciiLower(text));
        ini.lines.push_back({text, ini.sections.size() - 1});
        atLineStart = endsLine;
    }
    return 1;
}

// Whether the line is "key=value" with this (lower-case) key, letter case ignored.
bool KeyIs(const std::string& line, const char* lowerKey) {
    const std::size_t equals = line.find('=');
    return equals != std::string::npos && platform::AsciiLower(line.substr(0, equals)) == lowerKey;
}

// Everything after the first "=", in its own letter case: file systems may be
// case-sensitive.
std::string ValueOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

bool IsInstallSection(const ProfilesIni& ini, std::size_t section) {
    return ini.sections[section].rfind(INSTALL_SECTION_PREFIX, 0) == 0;
}

// The first [Install…] section's Default= line. An upgraded install still lists
// its abandoned "default" profile first, which the name rule would pick.
int FindInstallDefaultLine(const ProfilesIni& ini, std::size_t& found) {
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const IniLine& line = ini.lines[i];
        if (IsInstallSection(ini, line.section) && KeyIs(line.text, INSTALL_DEFAULT_KEY) &&
            !ValueOf(line.text).empty()) {
            found = i;
            return 1;
        }
    }
    return 0;
}

constexpr char PROFILE_SECTION_PREFIX[] = "[profile";
constexpr char PROFILE_NAME_KEY[] = "name";
constexpr char PROFILE_DEFAULT_KEY[] = "default";
constexpr char DEFAULT_MARK_VALUE[] = "1";

bool IsProfileSection(const ProfilesIni& ini, std::size_t section) {
    return ini.sections[section].rfind(PROFILE_SECTION_PREFIX, 0) == 0;
}

// The Path= line of the first [Profile…] section marked Default=1: the
// profile Firefox starts when no install names one.
int FindMarkedDefaultLine(const ProfilesIni& ini, std::size_t& found) {
    for (std::size_t section = 1; section < ini.sections.size(); ++section) {
        if (!IsProfileSection(ini, section))
            continue;
        bool marked = false;
        std::size_t pathLine = ini.lines.size();
        for (std::size_t i = 0; i < ini.lines.size(); ++i) {
            const IniLine& line = ini.lines[i];
            if (line.section != section)
                continue;
            if (KeyIs(line.text, PROFILE_DEFAULT_KEY))
                marked = ValueOf(line.text) == DEFAULT_MARK_VALUE;
            else if (KeyIs(line.text, PROFILE_PATH_KEY) && !ValueOf(line.text).empty())
                pathLine = i;
        }
        if (marked && pathLine < ini.lines.size()) {
            found = pathLine;
            return 1;
        }
    }
    return 0;
}

// The first line containing "path=" after the first line containing
// "name=default", both in lower case. Names such as default-release match too,
// and the path line may lie in a later section.
int FindDefaultEntryPathLine(const ProfilesIni& ini, std::size_t& found) {
    bool defaultSeen = false;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const std::string lower = platform::AsciiLower(ini.lines[i].text);
        if (!defaultSeen) {
            defaultSeen = lower.find(DEFAULT_NAME_TEXT) != std::string::npos;
        } else if (lower.find(PATH_TEXT) != std::string::npos) {
            found = i;
            return 1;
        }
    }
    return 0;
}

bool SectionSaysAbsolute(const ProfilesIni& ini, std::size_t section) {
    for (const IniLine& line : ini.lines) {
        if (line.section == section && KeyIs(line.text, IS_RELATIVE_KEY) &&
            ValueOf(line.text) == ABSOLUTE_PATH_VALUE)
            return true;
    }
    return false;
}

bool LooksAbsolute(const std::string& path) {
#ifdef _WIN32
    return path.size() > 1 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'));
#else
    return !path.empty() && path[0] == '/';
#endif
}

// Whether the profile of the path line is stored with an absolute path. An
// [Install…] Default= takes IsRelative from the profile section with that path.
bool IsAbsoluteProfile(const ProfilesIni& ini, std::size_t pathLine) {
    const IniLine& line = ini.lines[pathLine];
    if (!IsInstallSection(ini, line.section))
        return SectionSaysAbsolute(ini, line.section);
    const std::string path = ValueOf(line.text);
    for (const IniLine& other : ini.lines) {
        if (!IsInstallSection(ini, other.section) && KeyIs(other.text, PROFILE_PATH_KEY) &&
            ValueOf(other.text) == path)
            return SectionSaysAbsolute(ini, other.section);
    }
    return LooksAbsolute(path); // no profile section describes it
}

// A profile path as written in profiles.ini, made a full path of its folder.
std::string ProfileFolder(const std::string& firefoxFolder, std::string path, bool absolute) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return absolute ? path : firefoxFolder + platform::PATH_SEPARATOR + path;
}

std::string HistoryFileOf(const std::string& profileFolder) {
    return profileFolder + platform::PATH_SEPARATOR + PLACES_FILE_NAME;
}

// The value of key in a section; empty when the section has none.
std::string SectionValue(const ProfilesIni& ini, std::size_t section, const char* lowerKey) {
    for (const IniLine& line : ini.lines) {
        if (line.section == section && KeyIs(line.text, lowerKey))
            return ValueOf(line.text);
    }
    return std::string();
}

void AddProfile(std::vector<CFirefoxProfile>& profiles, const std::string& browser,
                const std::string& name, const std::string& historyFile) {
    const bool known = std::any_of(profiles.begin(), profiles.end(), [&](const auto& profile) {
        return profile.historyFile == historyFile;
    });
    if (!known)
        profiles.push_back({name, historyFile, false, browser});
}

// The default profile's history file of a profile list already read, as
// FindDefaultHistoryFileIn gives it.
int DefaultHistoryFileOf(const std::string& firefoxFolder, const ProfilesIni& ini,
                         std::string& result) {
    const std::string separator = platform::PATH_SEPARATOR;

    // Find the path line: the [Install…] entry, else the profile marked
    // Default=1, else the default entry's.
    std::size_t pathLine = 0;
    if (!FindInstallDefaultLine(ini, pathLine) && !FindMarkedDefaultLine(ini, pathLine) &&
        !FindDefaultEntryPathLine(ini, pathLine))
        return 0;

    std::string line = ini.lines[pathLine].text;
#ifdef _WIN32
    // Firefox writes relative paths with "/"; the system accepts the others.
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos)
        line[slash] = '\\';
#endif
    // The profile path is everything after the first "=".
    const std::string profilePath = ValueOf(line);

    // Join it below the Firefox folder unless it is absolute.
    const std::string profileFolder =
        IsAbsoluteProfile(ini, pathLine) ? profilePath : firefoxFolder + separator + profilePath;
    const std::string historyFile = profileFolder + separator + PLACES_FILE_NAME;
    if (historyFile.size() > HISTORY_PATH_MAX_CHARS)
        return 0;
    result = historyFile;
    return 1;
}

// The history files of a folder's defaults: each install's, and the one
// DefaultHistoryFileOf picks when no install names one.
std::vector<std::string> DefaultsOf(const std::string& folder, const ProfilesIni& ini) {
    std::vector<std::string> defaults;
    for (std::size_t section = 1; section < ini.sections.size(); ++section) {
        const std::string path = SectionValue(ini, section, INSTALL_DEFAULT_KEY);
        if (IsInstallSection(ini, section) && !path.empty())
            defaults.push_back(HistoryFileOf(ProfileFolder(folder, path, LooksAbsolute(path))));
    }
    std::string picked;
    if (DefaultHistoryFileOf(folder, ini, picked))
        defaults.push_back(picked);
    return defaults;
}

// The [Profile…] sections of one folder's profiles.ini, then any default
// that no such section describes; the defaults marked.
void ListProfilesOf(const platform::CBrowserFolder& browserFolder,
                    std::vector<CFirefoxProfile>& profiles) {
    const std::string& folder = browserFolder.folder;
    ProfilesIni ini;
    if (!ReadProfilesIni(folder + platform::PATH_SEPARATOR + platform::PROFILES_INI_NAME, ini))
        return;
    const std::size_t first = profiles.size();
    for (std::size_t section = 1; section < ini.sections.size(); ++section) {
        if (!IsProfileSection(ini, section))
            continue;
        const std::string path = SectionValue(ini, section, PROFILE_PATH_KEY);
        if (path.empty())
            continue;
        const bool absolute = SectionSaysAbsolute(ini, section);
        AddProfile(profiles, browserFolder.browser, SectionValue(ini, section, PROFILE_NAME_KEY),
                   HistoryFileOf(ProfileFolder(folder, path, absolute)));
    }
    const std::vector<std::string> defaults = DefaultsOf(folder, ini);
    for (const std::string& historyFile : defaults)
        AddProfile(profiles, browserFolder.browser, std::string(), historyFile);
    for (std::size_t i = first; i < profiles.size(); ++i)
        profiles[i].isDefault =
            std::find(defaults.begin(), defaults.end(), profiles[i].historyFile) != defaults.end();
}

} // namespace

std::vector<CFirefoxProfile> ListFirefoxProfiles() {
    return ListFirefoxProfilesIn(platform::BrowserFolders());
}

std::vector<CFirefoxProfile>
ListFirefoxProfilesIn(const std::vector<platform::CBrowserFolder>& folders) {
    std::vector<CFirefoxProfile> profiles;
    for (const platform::CBrowserFolder& folder : folders)
        ListProfilesOf(folder, profiles);
    return profiles;
}

std::string BrowserOfHistoryFile(const std::string& historyPath) {
    const std::filesystem::path path = std::filesystem::u8path(historyPath);
    for (const CFirefoxProfile& profile : ListFirefoxProfiles()) {
        const std::filesystem::path listed = std::filesystem::u8path(profile.historyFile);
        std::error_code ec;
        if (std::filesystem::equivalent(path.parent_path(), listed.parent_path(), ec) ||
            path.lexically_normal() == listed.lexically_normal())
            return profile.browser;
    }
    return std::string();
}

int FindDefaultHistoryFile(std::string& result) {
    // Firefox's folders come first: its default, else the first found.
    for (const platform::CBrowserFolder& folder : platform::BrowserFolders())
        if (FindDefaultHistoryFileIn(folder.folder, result))
            return 1;
    return 0;
}

int FindDefaultHistoryFileIn(const std::string& firefoxFolder, std::string& result) {
    // Open and read the profile list; line ends are removed while reading.
    ProfilesIni ini;
    if (!ReadProfilesIni(firefoxFolder + platform::PATH_SEPARATOR + platform::PROFILES_INI_NAME,
                         ini))
        return 0;
    return DefaultHistoryFileOf(firefoxFolder, ini, result);
}
