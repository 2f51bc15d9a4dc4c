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
    // The folder goes unused here, since a forked child does the holding and needs no program
    // file. The parameter stays so that a test can construct the holder the same way on each
    // platform.
    CProfileHolder(const std::string&, const std::string& profile) {
        int ready[2];
        // Without a pipe no child is started: m_pid stays -1 and the destructor has nothing to
        // end.
        if (pipe(ready) != 0)
            return;
        // The lock has to belong to another process. POSIX record locks do not conflict within one
        // process, so a lock taken by the test itself would not stop the code under test.
        m_pid = fork();
        if (m_pid == 0) {
            const int fd = open((profile + "/.parentlock").c_str(), O_WRONLY | O_CREAT, 0666);
            // The empty braces zero the start and the length. With SEEK_SET that means from the
            // first byte to the end of the file, however long it grows.
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // F_SETLK returns at once instead of waiting for another holder, so the child can
            // report quickly either way. The byte goes out after the attempt, and that order is
            // what lets the parent use it as a signal.
            const char held = fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
            (void)!write(ready[1], &held, 1);
            // A record lock ends with its process, so the child sleeps here to keep it. Should a
            // handled signal wake it, _exit leaves without running the exit handlers and test code
            // copied by the fork.
            pause();
            _exit(0);
        }
        // This read blocks until the child has tried for the lock. Without it the test could reach
        // the profile first and find nothing held.
        char held = '0';
        (void)!read(ready[0], &held, 1);
        close(ready[0]);
        close(ready[1]);
    }
    // SIGKILL ends the child wherever it is, and the kernel drops its lock. Waiting for it then
    // leaves no zombie, and the lock is gone by the time the destructor returns.
    ~CProfileHolder() {
        // The check matters beyond tidiness: kill with -1 would signal every process the user may
        // signal.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    // Stays -1 when no child was started; a positive value is a child this object must end and
    // wait for.
    pid_t m_pid = -1;
#endif
};

TEST(SiteDomain, AHostNamesOneSiteOrNone) {
    using Kind = CSiteRule::Kind;
    // One letter more than the 63 that DNS allows in a label.
    const std::string longLabel(64, 'a');
    const struct {
        std::string host;
        Kind kind;
        const char* site; // the domain; the ASCII name when no site
        bool exact;
    } cases[] = {
        // 1. A name is of its registrable domain, and takes the hosts under it.
        {"www.example.co.uk", Kind::Site, "example.co.uk", false}, // a suffix of two labels
        {"a.b.example.co.uk", Kind::Site, "example.co.uk", false},
        {"example.co.uk", Kind::Site, "example.co.uk", false},
        {"EXAMPLE.Co.UK", Kind::Site, "example.co.uk", false},
        {"shop.example.com", Kind::Site, "example.com", false},
        {"alice.github.io", Kind::Site, "alice.github.io", false}, // a private suffix counts too
        {"a.b.github.io", Kind::Site, "b.github.io", false},
        {"www.example.com.", Kind::Site, "example.com", false},
        {"a.example", Kind::Site, "a.example", false}, // an unknown top level is a suffix
        {"www.ck", Kind::Site, "www.ck", false},       // an exception to "*.ck"
        // 2. A public suffix is many sites, none of them.
        {"com", Kind::PublicSuffix, "com", false},
        {"co.uk", Kind::PublicSuffix, "co.uk", false},
        {"uk", Kind::PublicSuffix, "uk", false},
        {"io", Kind::PublicSuffix, "io", false},
        {"github.io", Kind::PublicSuffix, "github.io", false},
        {"co.uk.", Kind::PublicSuffix, "co.uk", false},
        {"foo.ck", Kind::PublicSuffix, "foo.ck", false}, // under "*.ck"
        {"\u0440\u0444", Kind::PublicSuffix, "xn--p1ai", false},
        // 3. An address is its own site, its one host; a part of one is none.
        {"127.0.0.1", Kind::Site, "127.0.0.1", true},
        {"10.0.0.1", Kind::Site, "10.0.0.1", true},
        {"[::1]", Kind::Site, "[::1]", true},
        {"::1", Kind::Site, "[::1]", true},
        {"[0:0::1]", Kind::Site, "[::1]", true},
        {"0.0.1", Kind::NotAnAddress, "0.0.1", false},
        {"1", Kind::NotAnAddress, "1", false},
        {"127.1", Kind::NotAnAddress, "127.1", false},
        {"127.000.0.1", Kind::NotAnAddress, "127.000.0.1", false},
        {"256.0.0.1", Kind::NotAnAddress, "256.0.0.1", false},
        {"1.2.3.4.5", Kind::NotAnAddress, "1.2.3.4.5", false},
        {"0x7f.0.0.1", Kind::NotAnAddress, "0x7f.0.0.1", false},
        {"example.123", Kind::NotAnAddress, "example.123", false},
        // 4. A single name is its own site: localhost always, another where visited.
        {"localhost", Kind::Site, "localhost", false},
        {"intranet", Kind::LocalName, "intranet", false},
        // 5. Unicode in its ASCII form, as the files hold it.
        {"b\u00fccher.example", Kind::Site, "xn--bcher-kva.example", false},
        {"B\u00dcCHER.example.", Kind::Site, "xn--bcher-kva.example", false},
        {"www.b\u00fccher.example", Kind::Site, "xn--bcher-kva.example", false},
        {"xn--bcher-kva.example", Kind::Site, "xn--bcher-kva.example", false},
        {"XN--BCHER-KVA.example", Kind::Site, "xn--bcher-kva.example", false},
        // 6. No host name.
        {"xn--a.example", Kind::InvalidName, "", false}, // decodes to nothing
        {"xn--.example", Kind::InvalidName, "", false},
        {longLabel + ".example", Kind::InvalidName, "", false}, // a label of 64
        {"", Kind::InvalidName, "", false},
        {".", Kind::InvalidName, "", false},
        {"example.com..", Kind::InvalidName, "", false},
        {"a..example", Kind::InvalidName, "", false},
        {"example.co.uk/a", Kind::InvalidName, "", false},
        {"example.com:80", Kind::InvalidName, "", false},
        {"[::1", Kind::InvalidName, "", false},
        {"[1::2::3]", Kind::InvalidName, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // For example, "a.b.github.io" ends in the public suffix "github.io"; the suffix and one
        // label more give "b.github.io", and the "a" is dropped.
        const CSiteRule rule = SiteOfHost(c.host);
        EXPECT_EQ(rule.kind, c.kind);
        // One column of the table serves two fields: a site is compared by its domain, anything
        // else by its name. "co.uk." is no site, so its name is compared, and that has lost the
        // final dot.
        EXPECT_EQ(rule.IsSite() ? rule.domain : rule.name, c.site);
        EXPECT_EQ(rule.exactHost, c.exact);
        // A host that is no site must leave the domain empty, so a caller cannot take "co.uk" for
        // a domain to erase.
        EXPECT_TRUE(rule.IsSite() || rule.domain.empty());
    }
    // The text explains a refusal and quotes the host as it was typed. For a real site it is
    // empty, as the last of these three checks shows.
    EXPECT_EQ(NotASiteText(SiteOfHost("co.uk"), "co.uk"),
              "'co.uk' is a public suffix that many sites share, not a site");
    EXPECT_EQ(NotASiteText(SiteOfHost("0.0.1"), "0.0.1"), "'0.0.1' is not a whole IP address");
    EXPECT_EQ(NotASiteText(SiteOfHost("example.com"), "example.com"), "");
}

TEST(AddressMatch, EachFormMatchesItsAddressesOnly) {
    const CAddressMatch rows = CAddressMatch::Addresses({"https://a.example/1"});
    const CAddressMatch site = CAddressMatch::Site("example.co.uk");
    const CAddressMatch address = CAddressMatch::Site("127.0.0.1");
    const CAddressMatch part = CAddressMatch::Site("0.0.1");
    const CAddressMatch all = CAddressMatch::AllBut({"https://kept.example/"});
    // The cases hold references, so the matches above must be named objects that live as long as
    // the table.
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
        {site, "https://other.co.uk/", false}, // a neighbour under the same suffix
        {address, "http://127.0.0.1:8080/", true},
        {address, "http://1.127.0.0.1/", false}, // an address has no host under it
        {part, "http://10.0.0.1/", false},
        {part, "http://0.0.1/", true},
        {all, "https://any.example/", true},
        {all, "HTTP://any.example/", true},
        {all, "file:///home/page.html", true},
        {all, "https://kept.example/", false}, // a bookmark keeps it
        {all, "about:newtab", false},          // Firefox's own pages stay
        {all, "moz-extension://id/page.html", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.match.Matches(c.url), c.matches) << c.url;
    // Only the form made for a site has a domain to tell; one made from a list of addresses gives
    // an empty one.
    EXPECT_EQ(site.Domain(), "example.co.uk");
    EXPECT_TRUE(rows.Domain().empty());
}

class ProfileFoldersTest : public ::testing::Test {
protected:
    // Runs before each test's body, so folders are looked up below the scratch home and not in the
    // real profile of whoever runs the tests.
    void SetUp() override { UseHomeFolder(m_home.Path()); }

    // A Firefox folder below the home with a profile "p" in it; its path.
    std::string MakeProfile(const std::string& root) {
        fs::create_directories(U8(root + SEPARATOR + "p"));
        // IsRelative=1 makes "p" relative to the folder that holds profiles.ini, so the entry
        // names the folder created just above.
        WriteBytes(root + SEPARATOR + "profiles.ini", "[Profile0]\nPath=p\nIsRelative=1\n");
        return root + SEPARATOR + "p";
    }
    // Joins the path and creates nothing; a test that needs the folder must make it.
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
    // No such file is written in this test: the folders are worked out from the path and from
    // which directories exist.
    const std::string history = profile + SEPARATOR + "places.sqlite";
    // No local folder yet: the profile keeps what Firefox would put there.
    EXPECT_EQ(FoldersOfHistoryFile(history).local, profile);
    // The directory's existence is what changes the answer: the same call gave the profile itself
    // a moment ago and gives this folder now.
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
        // Has to exist before the lookup, or the profile itself would be the answer, as for
        // Firefox's own folders.
        fs::create_directories(U8(local));
        EXPECT_EQ(FoldersOfHistoryFile(profile + "\\places.sqlite").local, local) << browser;
    }
}
#endif

#ifndef _WIN32
TEST_F(ProfileFoldersTest, TheXdgFoldersAndThePackagesHaveTheirOwnCaches) {
    // Both variables point away from the defaults .config and .cache, so a lookup that ignored
    // them would miss the folders made here. The snap and .var/app cases expect the package's own
    // cache even so.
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
    // The cases share one home, and folders of earlier ones stay. The first two even share a cache
    // folder, reached from two different roots.
    for (const auto& c : cases) {
        const std::string profile = MakeProfile(Home(c.root));
        fs::create_directories(U8(Home(c.local)));
        EXPECT_EQ(FoldersOfHistoryFile(profile + "/places.sqlite").local, Home(c.local)) << c.root;
    }
    // The environment belongs to the whole process and would carry over into later tests. A failed
    // EXPECT does not end the test, so these lines still run after one.
    SetEnvironment("XDG_CONFIG_HOME", nullptr);
    SetEnvironment("XDG_CACHE_HOME", nullptr);
}
#endif

TEST_F(ProfileFoldersTest, AProfileThatAnotherProgramHoldsIsLeftAsItWas) {
    const std::string profile = MakeProfile(Home("profiles"));
    const std::string session = profile + SEPARATOR + "sessionstore.jsonlz4";
    WriteBytes(session, "mozLz40");
    // Must be made before the erase and live past it; the lock is let go when the holder leaves
    // scope at the end of the test.
    const CProfileHolder holder(m_home.Path(), profile);
    const std::vector<CStoreOutcome> outcomes = EraseStoresOfHistoryFile(
        profile + SEPARATOR + "places.sqlite", CAddressMatch::Site("example.co.uk"));
    // With no outcomes the loop below would check nothing and the test would pass, so an empty
    // list ends it here.
    ASSERT_FALSE(outcomes.empty());
    for (const CStoreOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.state, StoreState::Left) << StoreName(outcome.store);
        EXPECT_FALSE(outcome.error.empty());
    }
    // An outcome of Left is only what the erase says; comparing the bytes shows that the file
    // really was not touched.
    EXPECT_EQ(ReadBytes(session), "mozLz40");
}

} // namespace
