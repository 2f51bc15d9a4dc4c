// Which addresses an erase took, the site of a host, the profile's folders,
// and a profile that another program holds.
#include "stores/ProfileStores.h"
#include "StandIn.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "stores/AddressMatch.h"
#include "stores/ProfileFolders.h"
#include "stores/SiteDomain.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Another process of the test's own that holds a profile's lock as a running
// Firefox does, until the test ends it.
class CProfileHolder {
public:
#ifdef _WIN32
    CProfileHolder(const std::string& folder, const std::string& profile)
        : m_standIn(folder, FIREFOX_STAND_IN) {
        MakeProfileLock(profile, m_standIn.Pid());
    }

private:
    CStandIn m_standIn;
#else
    CProfileHolder(const std::string&, const std::string& profile) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open((profile + "/.parentlock").c_str(), O_WRONLY | O_CREAT, 0666);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
            (void)!write(ready[1], &held, 1);
            pause();
            _exit(0);
        }
        char held = '0';
        (void)!read(ready[0], &held, 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~CProfileHolder() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
#endif
};

TEST(SiteDomain, ASiteIsItsRegistrableDomain) {
    const struct {
        const char* host;
        const char* site;
    } cases[] = {
        {"www.example.co.uk", "example.co.uk"}, // a suffix of two labels
        {"a.b.example.co.uk", "example.co.uk"},
        {"example.co.uk", "example.co.uk"},
        {"shop.example.com", "example.com"},
        {"a.b.github.io", "b.github.io"}, // a private suffix counts too
        {"www.example.com.", "example.com"},
        {"a.example", "a.example"}, // an unknown top level is a suffix
        {"co.uk", "co.uk"},         // a suffix itself stands for itself
        {"localhost", "localhost"},
        {"127.0.0.1", "127.0.0.1"},
        {"[::1]", "[::1]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistrableDomain(c.host), c.site) << c.host;
}

TEST(AddressMatch, EachFormMatchesItsAddressesOnly) {
    const CAddressMatch rows = CAddressMatch::Addresses({"https://a.example/1"});
    const CAddressMatch site = CAddressMatch::Site("example.co.uk");
    const CAddressMatch all = CAddressMatch::AllBut({"https://kept.example/"});
    const struct {
        const CAddressMatch& match;
        const char* url;
        bool matches;
    } cases[] = {
        {rows, "https://a.example/1", true},
        {rows, "https://a.example/1#part", false}, // exactly the address
        {rows, "https://a.example/", false},
        {site, "https://example.co.uk/", true},
        {site, "http://www.Example.co.uk:8080/x", true},
        {site, "https://user@shop.example.co.uk/", true},
        {site, "https://notexample.co.uk/", false}, // the same last letters
        {site, "https://example.co.uk.evil.test/", false},
        {site, "https://other.test/?u=example.co.uk", false},
        {all, "https://any.example/", true},
        {all, "HTTP://any.example/", true},
        {all, "file:///home/page.html", true},
        {all, "https://kept.example/", false}, // a bookmark keeps it
        {all, "about:newtab", false},          // Firefox's own pages stay
        {all, "moz-extension://id/page.html", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.match.Matches(c.url), c.matches) << c.url;
    EXPECT_EQ(site.Domain(), "example.co.uk");
    EXPECT_TRUE(rows.Domain().empty());
}

class ProfileFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { UseHomeFolder(m_home.Path()); }

    // A Firefox folder below the home with a profile "p" in it; its path.
    std::string MakeProfile(const std::string& root) {
        fs::create_directories(U8(root + SEPARATOR + "p"));
        WriteBytes(root + SEPARATOR + "profiles.ini", "[Profile0]\nPath=p\nIsRelative=1\n");
        return root + SEPARATOR + "p";
    }
    std::string Home(const std::string& below) const { return m_home.Path() + SEPARATOR + below; }

    CScratchDir m_home;
};

TEST_F(ProfileFoldersTest, FirefoxsOwnProfilesKeepTheirLocalHalfApart) {
#ifdef _WIN32
    const std::string profile = MakeProfile(Home("AppData\\Roaming\\Mozilla\\Firefox"));
    const std::string local = Home("AppData\\Local\\Mozilla\\Firefox\\p");
#else
    const std::string profile = MakeProfile(Home(".mozilla/firefox"));
    const std::string local = Home(".cache/mozilla/firefox/p");
#endif
    const std::string history = profile + SEPARATOR + "places.sqlite";
    // No local folder yet: the profile keeps what Firefox would put there.
    EXPECT_EQ(FoldersOfHistoryFile(history).local, profile);
    fs::create_directories(U8(local));
    const CProfileFolders folders = FoldersOfHistoryFile(history);
    EXPECT_EQ(folders.profile, profile);
    EXPECT_EQ(folders.local, local);
}

#ifdef _WIN32
TEST_F(ProfileFoldersTest, TheBrowsersBuiltOnFirefoxKeepTheirLocalHalfApart) {
    for (const char* browser : {"librewolf", "Waterfox", "Floorp", "zen"}) {
        const std::string profile = MakeProfile(Home(std::string("AppData\\Roaming\\") + browser));
        const std::string local = Home(std::string("AppData\\Local\\") + browser + "\\p");
        fs::create_directories(U8(local));
        EXPECT_EQ(FoldersOfHistoryFile(profile + "\\places.sqlite").local, local) << browser;
    }
}
#endif

#ifndef _WIN32
TEST_F(ProfileFoldersTest, TheXdgFoldersAndThePackagesHaveTheirOwnCaches) {
    SetEnvironment("XDG_CONFIG_HOME", Home("config").c_str());
    SetEnvironment("XDG_CACHE_HOME", Home("cache").c_str());
    const struct {
        const char* root;
        const char* local;
    } cases[] = {
        {"config/mozilla/firefox", "cache/mozilla/firefox/p"},
        {".mozilla/firefox", "cache/mozilla/firefox/p"},
        {"snap/firefox/common/.mozilla/firefox", "snap/firefox/common/.cache/mozilla/firefox/p"},
        {".var/app/org.mozilla.firefox/.mozilla/firefox",
         ".var/app/org.mozilla.firefox/cache/mozilla/firefox/p"},
        // The browsers built on Firefox, in the same way.
        {".librewolf", "cache/librewolf/p"},
        {"config/librewolf/librewolf", "cache/librewolf/librewolf/p"},
        {".var/app/io.gitlab.librewolf-community/.librewolf",
         ".var/app/io.gitlab.librewolf-community/cache/librewolf/p"},
        {".waterfox", "cache/waterfox/p"},
        {".floorp", "cache/floorp/p"},
        {".var/app/one.ablaze.floorp/.floorp", ".var/app/one.ablaze.floorp/cache/floorp/p"},
        {".zen", "cache/zen/p"},
        {"snap/zen/common/.zen", "snap/zen/common/.cache/zen/p"},
        // Not one of Firefox's folders: its profiles keep everything in themselves.
        {"elsewhere/firefox", "elsewhere/firefox/p"},
    };
    for (const auto& c : cases) {
        const std::string profile = MakeProfile(Home(c.root));
        fs::create_directories(U8(Home(c.local)));
        EXPECT_EQ(FoldersOfHistoryFile(profile + "/places.sqlite").local, Home(c.local)) << c.root;
    }
    SetEnvironment("XDG_CONFIG_HOME", nullptr);
    SetEnvironment("XDG_CACHE_HOME", nullptr);
}
#endif

TEST_F(ProfileFoldersTest, AProfileThatAnotherProgramHoldsIsLeftAsItWas) {
    const std::string profile = MakeProfile(Home("profiles"));
    const std::string session = profile + SEPARATOR + "sessionstore.jsonlz4";
    WriteBytes(session, "mozLz40");
    const CProfileHolder holder(m_home.Path(), profile);
    const std::vector<CStoreOutcome> outcomes = EraseStoresOfHistoryFile(
        profile + SEPARATOR + "places.sqlite", CAddressMatch::Site("example.co.uk"));
    ASSERT_FALSE(outcomes.empty());
    for (const CStoreOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.state, StoreState::Left) << StoreName(outcome.store);
        EXPECT_FALSE(outcome.error.empty());
    }
    EXPECT_EQ(ReadBytes(session), "mozLz40");
}

} // namespace
