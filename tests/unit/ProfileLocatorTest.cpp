/*
 * Checks how the history file of a default profile is found, from the text of a profiles.ini up to
 * a home shared by several browsers. The table cases write one profiles.ini into a scratch folder
 * and compare what FindDefaultHistoryFileIn returns with an expected path, both turned into the
 * platform's own form first. The folder tests redirect process-wide state, the roaming folder on
 * Windows or environment variables elsewhere, so their fixture must set it before the body runs
 * and put it back afterwards. The last fixture builds a home of many browsers and compares the
 * listing with the profiles it made. In several tests an output string starts as "untouched",
 * which shows that a search without a result leaves it alone.
 */
#include "history/ProfileLocator.h"
#include "platform/FirefoxFolder.h"

#include "BrowserHomes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    const std::string& path() const { return dir_.Path(); }

private:
    CScratchDir dir_;
};

// Makes the missing parent folders first, since opening a stream does not create them. Binary mode
// keeps line ends exactly as given; text mode on Windows would turn each "\n" into "\r\n" and blur
// the cases about carriage returns. The stream is a temporary, so the text is flushed and the file
// closed before the function returns, and a second call for the same path replaces the old text.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(U8(path).parent_path());
    std::ofstream(U8(path), std::ios::binary) << text;
}

// The cases below are written with POSIX paths. On Windows an absolute path
// "/a/b" stands for "C:\a\b", and a result's "/" for "\", while profiles.ini
// keeps the "/" Firefox writes in relative paths.
std::string NativeIni(const std::string& ini) {
#ifdef _WIN32
    std::string native;
    // True from an "=/" to the end of that line, so that only the slashes of an absolute value are
    // turned. "Path=/srv/ff/Crlf" becomes "Path=C:\srv\ff\Crlf", while
    // "Path=Profiles/Ab12.default" passes through unchanged.
    bool absolute = false;
    for (size_t i = 0; i < ini.size(); ++i) {
        const char c = ini[i];
        if (c == '\n')
            absolute = false;
        else if (c == '=' && i + 1 < ini.size() && ini[i + 1] == '/') {
            // Writes the "=" together with the drive, and the continue keeps it from being added
            // twice. The "/" after it is left for the next turn, which finds the flag set and
            // writes "\".
            native += "=C:";
            absolute = true;
            continue;
        }
        native += absolute && c == '/' ? '\\' : c;
    }
    return native;
#else
    return ini;
#endif
}

std::string NativeSeparators(std::string path) {
#ifdef _WIN32
    for (char& c : path)
        c = c == '/' ? '\\' : c;
#endif
    return path;
}

// Gives an absolute expectation the form that NativeIni gives the same path in the file:
// "/srv/Lone" becomes "C:\srv\Lone" on Windows. The two must stay in step, or the absolute cases
// fail there.
std::string NativePath(const std::string& path) {
#ifdef _WIN32
    return "C:" + NativeSeparators(path);
#else
    return path;
#endif
}

struct IniCase {
    const char* name;
    const char* ini;      // nullptr: no profiles.ini at all
    const char* expected; // nullptr: result 0; otherwise the result, "F" standing for the folder
};

// Names the case in failure reports instead of dumping its bytes.
void PrintTo(const IniCase& c, std::ostream* os) {
    *os << c.name;
}

// "F/..." stands for the Firefox folder; any other expectation is taken as is.
std::string Expand(const std::string& folder, const std::string& expected) {
    // The search from position 0 only matches a leading "F/". Dropping just the "F" keeps the
    // slash as the joint, so with folder "/tmp/x" the text "F/Profiles/a" becomes
    // "/tmp/x/Profiles/a".
    return expected.rfind("F/", 0) == 0 ? folder + NativeSeparators(expected.substr(1))
                                        : NativePath(expected);
}

// Together the cases fix an order of precedence: the Default of an Install section, then a profile
// marked Default=1, then the first profile named default or default-release. Under the name rule
// the path is the first Path line after the matching Name, even one in a later section. A new case
// needs a name that stays unique once its punctuation has become underscores.
const IniCase kIniCases[] = {
    {"relative path keeps its case and slash",
     "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\nIsRelative=1\n"
     "Path=Profiles/Ab12.default\n",
     "F/Profiles/Ab12.default/places.sqlite"},
    {"keys match without regard to case", "[Profile0]\nNAME=DEFAULT\nPATH=Profiles/Up.Case\n",
     "F/Profiles/Up.Case/places.sqlite"},
    {"default-release listed first wins",
     "[Profile1]\nName=default-release\nIsRelative=1\nPath=Profiles/rel.default-release\n\n"
     "[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/old.default\n",
     "F/Profiles/rel.default-release/places.sqlite"},
    {"no default entry", "[Profile0]\nName=work\nIsRelative=1\nPath=Profiles/w.work\n", nullptr},
    {"path before the default entry is not taken",
     "[Profile0]\nName=work\nPath=Profiles/w.work\n\n[Profile1]\nName=default\n", nullptr},
    {"path line in a later section",
     "[Profile0]\nName=default\n\n[Profile1]\nName=other\nPath=Profiles/o.other\n",
     "F/Profiles/o.other/places.sqlite"},
    {"last line without line feed keeps its last character",
     "[Profile0]\nName=default\nPath=Profiles/xyz", "F/Profiles/xyz/places.sqlite"},
    {"carriage returns removed",
     "[Profile0]\r\nName=default\r\nIsRelative=0\r\nPath=/srv/ff/Crlf\r\n",
     "/srv/ff/Crlf/places.sqlite"},
    {"empty file", "", nullptr},
    {"missing profiles.ini", nullptr, nullptr},
    {"install default wins over an abandoned default listed first",
     "[Install4F96D1932A9F858E]\nDefault=Profiles/New.default-release\nLocked=1\n\n"
     "[Profile1]\nName=default\nIsRelative=1\nPath=Profiles/old.default\nDefault=1\n\n"
     "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/New.default-release\n",
     "F/Profiles/New.default-release/places.sqlite"},
    {"install section after the profiles, keys in other case",
     "[Profile0]\nName=default\nPath=Profiles/old.default\n\n"
     "[INSTALL11457493C5A56847]\nDEFAULT=Profiles/Cur.default-esr\n",
     "F/Profiles/Cur.default-esr/places.sqlite"},
    {"a profile's Default=1, when no install names one, before the name rule",
     "[Profile0]\nName=default\nPath=Profiles/d.default\n\n"
     "[Profile1]\nName=work\nPath=Profiles/w.work\nDefault=1\n",
     "F/Profiles/w.work/places.sqlite"},
    {"the only profile, called Work, marked Default=1",
     "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=Work\nIsRelative=1\n"
     "Path=Profiles/x.Work\nDefault=1\n",
     "F/Profiles/x.Work/places.sqlite"},
    {"Default=0 marks nothing",
     "[Profile0]\nName=Work\nPath=Profiles/x.Work\nDefault=0\n\n"
     "[Profile1]\nName=default\nPath=Profiles/d.default\n",
     "F/Profiles/d.default/places.sqlite"},
    {"an install's default before a profile's Default=1",
     "[Profile0]\nName=work\nPath=Profiles/w.work\nDefault=1\n\n"
     "[Install4F96D1932A9F858E]\nDefault=Profiles/i.esr\n",
     "F/Profiles/i.esr/places.sqlite"},
    {"absolute path used as is, IsRelative after Path",
     "[Profile0]\nName=default\nPath=/home/u/Firefox Data/Abs\nIsRelative=0\n",
     "/home/u/Firefox Data/Abs/places.sqlite"},
    {"IsRelative=0 of another section does not apply",
     "[Profile0]\nName=other\nIsRelative=0\nPath=/srv/other\n\n"
     "[Profile1]\nName=default\nIsRelative=1\nPath=Profiles/r.default\n",
     "F/Profiles/r.default/places.sqlite"},
    {"install default naming an absolute profile",
     "[Install1]\nDefault=/mnt/data/Esr\n\n[Profile0]\nName=default\nIsRelative=1\n"
     "Path=Profiles/old\n\n[Profile1]\nName=esr\nIsRelative=0\nPath=/mnt/data/Esr\n",
     "/mnt/data/Esr/places.sqlite"},
    {"install default absolute without a profile section", "[Install1]\nDefault=/srv/Lone\n",
     "/srv/Lone/places.sqlite"},
    {"install default relative to the folder",
     "[Install1]\nDefault=Profiles/Rel\n\n[Profile0]\nName=x\nIsRelative=0\nPath=/srv/x\n\n"
     "[Profile1]\nName=y\nIsRelative=1\nPath=Profiles/Rel\n",
     "F/Profiles/Rel/places.sqlite"},
};

class ProfilesIniTable : public ::testing::TestWithParam<IniCase> {};

TEST_P(ProfilesIniTable, BuildsTheHistoryPath) {
    const IniCase& c = GetParam();
    const TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // A null text leaves the folder without a profiles.ini, while an empty text still writes an
    // empty one, so the two cases stay distinct.
    if (c.ini)
        WriteFile(dir.path() + SEPARATOR + "profiles.ini", NativeIni(c.ini));

    std::string result = "untouched";
    const int found = FindDefaultHistoryFileIn(dir.path(), result);

    if (c.expected) {
        EXPECT_EQ(found, 1);
        EXPECT_EQ(result, Expand(dir.path(), c.expected));
    } else {
        EXPECT_EQ(found, 0);
        EXPECT_EQ(result, "untouched");
    }
}

INSTANTIATE_TEST_SUITE_P(Locator, ProfilesIniTable, ::testing::ValuesIn(kIniCases),
                         [](const ::testing::TestParamInfo<IniCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, so "Default=0 marks nothing" becomes
                             // "Default_0_marks_nothing". The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ProfileLocator, ResultOfAtMost999Characters) {
    const TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string tail = std::string(SEPARATOR) + PLACES_FILE_NAME;
    // The result is folder, separator, profile and tail, and the 1 stands for that middle
    // separator. With a folder of 30 characters and a tail of 14, the profile may have 999 - 30 -
    // 1 - 14 = 954; one of 955 would give 1000 and must be refused.
    const std::size_t fitting = 999 - dir.path().size() - 1 - tail.size();
    for (const std::size_t length : {fitting, fitting + 1}) {
        const std::string profile(length, 'p');
        WriteFile(dir.path() + SEPARATOR + "profiles.ini",
                  "[Profile0]\nName=default\nPath=" + profile + "\n");
        std::string result;
        const int found = FindDefaultHistoryFileIn(dir.path(), result);
        EXPECT_EQ(found, length == fitting ? 1 : 0) << "profile path of " << length;
        if (found) {
            // Pins the exact length, so an error in the sum above cannot pass as a result that
            // merely happens to be short enough.
            EXPECT_EQ(result.size(), 999u);
        }
    }
}

#ifdef _WIN32

// A roaming application-data folder of the test's own, below a user name that
// is not ASCII, as Windows gives it.
class FirefoxFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        appData_ = dir_.path() + "\\J\xC3\xBCrgen\\AppData\\Roaming";
        fs::create_directories(U8(appData_));
        platform::SetRoamingAppDataFolder(appData_);
    }
    void TearDown() override { platform::SetRoamingAppDataFolder(std::string()); }

    TempDir dir_;
    std::string appData_;
};

TEST_F(FirefoxFolderTest, TheRoamingFolderOfTheUser) {
    // Undoes the folder set by the fixture, so that the user's real one is looked up.
    platform::SetRoamingAppDataFolder(std::string());
    const std::string roaming = platform::RoamingAppDataFolder();
    ASSERT_FALSE(roaming.empty());
    EXPECT_TRUE(fs::is_directory(U8(roaming))) << roaming;
    // Compares the folders themselves, not their spelling. The wide form of the variable is read
    // because a user name outside ASCII may not survive the narrow one.
    EXPECT_TRUE(fs::equivalent(U8(roaming), fs::path(_wgetenv(L"APPDATA")))) << roaming;
}

TEST_F(FirefoxFolderTest, InstallDefaultBelowTheRoamingFolder) {
    const std::string firefox = appData_ + "\\Mozilla\\Firefox";
    // The candidate is named although nothing has been created there yet; the search just below
    // finds no profiles.ini in it and returns 0.
    EXPECT_EQ(platform::FirefoxFolderCandidates(), std::vector<std::string>{firefox});
    std::string result = "untouched";
    EXPECT_EQ(FindDefaultHistoryFile(result), 0);
    EXPECT_EQ(result, "untouched");

    // The profile Firefox uses, in a folder whose name is not ASCII either.
    WriteFile(
        firefox + "\\profiles.ini",
        "[Install308046B0AF4A39CB]\r\nDefault=Profiles/x1.\xE6\x97\xA5\xE6\x9C\xAC\r\n"
        "Locked=1\r\n\r\n[Profile1]\r\nName=default\r\nIsRelative=1\r\n"
        "Path=Profiles/old.default\r\nDefault=1\r\n\r\n[Profile0]\r\n"
        "Name=default-release\r\nIsRelative=1\r\nPath=Profiles/x1.\xE6\x97\xA5\xE6\x9C\xAC\r\n");
    std::string folder;
    ASSERT_EQ(platform::FindFirefoxFolder(folder), 1);
    EXPECT_EQ(folder, firefox);
    ASSERT_EQ(FindDefaultHistoryFile(result), 1);
    EXPECT_EQ(result, firefox + "\\Profiles\\x1.\xE6\x97\xA5\xE6\x9C\xAC\\places.sqlite");
    const std::vector<CFirefoxProfile> profiles = ListFirefoxProfiles();
    // The Install section is not a profile, so two are listed, in file order: index 1 is
    // [Profile0], the second profile section. It is the default because the Install section names
    // its path, although [Profile1] carries Default=1.
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].historyFile, result);
    EXPECT_TRUE(profiles[1].isDefault);
}

#else

// Points HOME and XDG_CONFIG_HOME at a test folder, restoring them afterwards.
class FirefoxFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // Both old values must be saved before either variable is changed, or TearDown would
        // restore the test's own values.
        Save("HOME");
        Save("XDG_CONFIG_HOME");
        home_ = dir_.path() + "/home";
        xdg_ = dir_.path() + "/xdg";
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", xdg_.c_str(), 1);
    }
    // Runs even when SetUp stopped at its first check; nothing has been saved then, so the
    // environment stays as it was. A variable that did not exist is removed again, not left behind
    // as an empty one.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value.second)
                setenv(name.c_str(), value.first.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Save(const std::string& name) {
        // The value is copied at once, since a later setenv may invalidate the pointer from
        // getenv. The flag tells an unset variable from one set to an empty value.
        const char* value = std::getenv(name.c_str());
        saved_.push_back({name, {value ? value : "", value != nullptr}});
    }

    TempDir dir_;
    std::string home_;
    std::string xdg_;
    // Variable name, then its old value and whether it was set at all.
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
};

TEST_F(FirefoxFolderTest, CandidatesInOrder) {
    const std::vector<std::string> expected = {
        xdg_ + "/mozilla/firefox", home_ + "/.mozilla/firefox",
        home_ + "/snap/firefox/common/.mozilla/firefox",
        home_ + "/.var/app/org.mozilla.firefox/.mozilla/firefox"};
    EXPECT_EQ(platform::FirefoxFolderCandidates(), expected);

    // Without a usable XDG_CONFIG_HOME the configuration folder is ~/.config.
    for (const char* xdg : {"", "relative/config"}) {
        setenv("XDG_CONFIG_HOME", xdg, 1);
        EXPECT_EQ(platform::FirefoxFolderCandidates().front(), home_ + "/.config/mozilla/firefox")
            << "XDG_CONFIG_HOME=" << xdg;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::FirefoxFolderCandidates().front(), home_ + "/.config/mozilla/firefox");

    // XDG_CONFIG_HOME is already unset here, so neither variable is left to build a candidate
    // from.
    unsetenv("HOME");
    EXPECT_TRUE(platform::FirefoxFolderCandidates().empty());
    std::string folder = "untouched";
    EXPECT_EQ(platform::FindFirefoxFolder(folder), 0);
    EXPECT_EQ(folder, "untouched");
}

TEST_F(FirefoxFolderTest, FirstFolderHoldingProfilesIniWins) {
    std::string folder = "untouched";
    fs::create_directories(xdg_ + "/mozilla/firefox"); // a folder without the list
    EXPECT_EQ(platform::FindFirefoxFolder(folder), 0);
    EXPECT_EQ(folder, "untouched");

    // The snap folder gets its list first and is found, though it stands third among the
    // candidates. Once the classic folder, second among them, has a list too, it takes over: the
    // order of the candidates decides, not which file is older. The first candidate exists
    // throughout but is passed over for want of a profiles.ini.
    const std::string snap = home_ + "/snap/firefox/common/.mozilla/firefox";
    const std::string classic = home_ + "/.mozilla/firefox";
    WriteFile(snap + "/profiles.ini", "[Profile0]\nName=default\nPath=Profiles/Snap\n");
    ASSERT_EQ(platform::FindFirefoxFolder(folder), 1);
    EXPECT_EQ(folder, snap);

    WriteFile(classic + "/profiles.ini", "[Profile0]\nName=default\nPath=Profiles/Classic\n");
    ASSERT_EQ(platform::FindFirefoxFolder(folder), 1);
    EXPECT_EQ(folder, classic);

    std::string result;
    ASSERT_EQ(FindDefaultHistoryFile(result), 1);
    EXPECT_EQ(result, classic + "/Profiles/Classic/places.sqlite");
}

#endif

// A home holding profiles of every browser built on Firefox, in every folder
// each one uses.
class EveryBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHomeFolder(m_home.File("home"));
        m_profiles = MakeHomeOfEveryBrowser(m_home.File("home"));
    }
    // Goes through all folders because one browser may use several. Removing a file that is not
    // there is no error, so folders without a list do no harm. The profile folders themselves stay
    // on disk.
    void RemoveProfilesIni(const std::string& browser) {
        for (const platform::CBrowserFolder& folder : platform::BrowserFolders())
            if (folder.browser == browser)
                fs::remove(U8(folder.folder + SEPARATOR + "profiles.ini"));
    }

    CScratchDir m_home;
    // The profiles as they were made, in the order in which the listing is expected to return
    // them.
    std::vector<CFoundProfile> m_profiles;
};

TEST_F(EveryBrowserTest, ListsEachProfileWithItsBrowserAndItsDefaults) {
    const std::vector<CFirefoxProfile> listed = ListFirefoxProfiles();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(listed.size(), m_profiles.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].browser, m_profiles[i].browser) << i;
        EXPECT_EQ(listed[i].name, m_profiles[i].name) << i;
        EXPECT_EQ(listed[i].historyFile, m_profiles[i].historyFile) << i;
        EXPECT_EQ(listed[i].isDefault, m_profiles[i].isDefault) << listed[i].historyFile;
        EXPECT_EQ(BrowserOfHistoryFile(listed[i].historyFile), m_profiles[i].browser);
    }
    // A history file outside the made home belongs to no browser.
    EXPECT_EQ(BrowserOfHistoryFile(m_home.File("elsewhere") + SEPARATOR + "places.sqlite"), "");
}

TEST_F(EveryBrowserTest, StartsWithFirefoxsDefaultElseTheFirstDefaultFound) {
    std::string result;
    ASSERT_EQ(FindDefaultHistoryFile(result), 1);
    EXPECT_NE(result.find("a.default-release"), std::string::npos) << result;

    // Without Firefox: LibreWolf's profile "Work", marked Default=1.
    RemoveProfilesIni("Firefox");
    ASSERT_EQ(FindDefaultHistoryFile(result), 1);
    EXPECT_NE(result.find("w.Work"), std::string::npos) << result;
    for (const char* browser : {"LibreWolf", "Waterfox", "Floorp", "Zen"})
        RemoveProfilesIni(browser);
    // Only the lists are gone, not the profile folders, so this also shows that profiles are found
    // through profiles.ini and not by scanning the disk.
    EXPECT_EQ(FindDefaultHistoryFile(result), 0);
    EXPECT_TRUE(ListFirefoxProfiles().empty());
}

} // namespace
