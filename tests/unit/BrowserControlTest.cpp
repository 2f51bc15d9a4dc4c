#include "history/BrowserControl.h"
#include "BrowserHomes.h"
#include "StandIn.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/Processes.h"

#include <gtest/gtest.h>

#include <filesystem>
#ifdef _WIN32
#include <windows.h>
#else
#include "ChildProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <vector>

namespace {

// Executable names of the stand-ins: a Firefox, written in another letter
// case where the system ignores it, and another program.
#ifdef _WIN32
constexpr char FIREFOX[] = "firefox.exe";
constexpr char FIREFOX_OTHER_CASE[] = "FireFox.EXE";
constexpr char OTHER_PROGRAM[] = "sleep.exe";
// Under Wine a window's close message and the process's end take a while on a
// busy machine.
constexpr int CLOSE_WAIT_MS = 3000;
#else
constexpr char FIREFOX[] = "firefox";
constexpr char FIREFOX_OTHER_CASE[] = "firefox-esr";
constexpr char OTHER_PROGRAM[] = "sleep";
constexpr int CLOSE_WAIT_MS = 300;
#endif

// A profile folder of the test's own; its stand-in Firefox lives in it too.
std::string MakeProfile(const CScratchDir& dir, const std::string& name) {
    const std::string folder = dir.File(name);
    std::filesystem::create_directory(U8(folder));
    return folder;
}

std::string HistoryIn(const std::string& profile) {
    return profile + SEPARATOR + "places.sqlite";
}

// The lock of a running Firefox that names no process. On Windows it is
// parent.lock held open without sharing, as Firefox holds it; here the test
// holds it, until it ends, and Wine has no Restart Manager to name a holder.
#ifdef _WIN32
class CAnonymousLock {
public:
    explicit CAnonymousLock(const std::string& profile)
        : m_handle(CreateFileW(U8(profile + SEPARATOR + "parent.lock").c_str(),
                               GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~CAnonymousLock() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    CAnonymousLock(const CAnonymousLock&) = delete;
    CAnonymousLock& operator=(const CAnonymousLock&) = delete;

private:
    HANDLE m_handle;
};
#else
class CAnonymousLock {
public:
    explicit CAnonymousLock(const std::string& profile) {
        std::filesystem::create_symlink("no process named here", profile + "/lock");
    }
};
#endif

// Where the lock names no process every Firefox of the user counts. The
// listing shows the test's own processes only, so that no other is touched.
class BrowserControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetProcessLister([this](std::vector<int>& ids, size_t) {
            ids = m_listed;
            return 1;
        });
    }
    void TearDown() override { platform::SetProcessLister(nullptr); }
    void List(const std::vector<int>& pids) { m_listed = pids; }

    CScratchDir m_dir;
    std::vector<int> m_listed;
};

TEST_F(BrowserControlTest, WhereTheLockNamesNoProcessEveryFirefoxCounts) {
    const std::string profile = MakeProfile(m_dir, "profile");
    const std::string elsewhere = MakeProfile(m_dir, "elsewhere");
    CStandIn firefox(elsewhere, FIREFOX_OTHER_CASE);
    CStandIn program(profile, OTHER_PROGRAM);
    List({program.Pid(), firefox.Pid()});
    const CAnonymousLock lock(profile);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 1);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 1);
    EXPECT_EQ(firefox.HowItEnded(), CStandIn::CLOSED);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);

    // Processes that cannot be listed: nothing is asked or ended.
    platform::SetProcessLister([](std::vector<int>&, size_t) { return 0; });
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 0);
}

TEST_F(BrowserControlTest, AllAreAskedInOnePassAndWhatDoesNotCloseIsEnded) {
    const std::string profile = MakeProfile(m_dir, "profile");
    const std::string elsewhere = MakeProfile(m_dir, "elsewhere");
    CStandIn firefox(profile, FIREFOX);
    CStandIn stubborn(elsewhere, FIREFOX_OTHER_CASE, CStandIn::IGNORES_CLOSE);
    List({firefox.Pid(), stubborn.Pid()});
    const CAnonymousLock lock(profile);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile), CLOSE_WAIT_MS), 1);
    EXPECT_EQ(firefox.HowItEnded(), CStandIn::CLOSED);
    EXPECT_EQ(stubborn.HowItEnded(), CStandIn::KILLED);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
}

// Where the lock names no process, only the profile's own browser counts: a
// LibreWolf profile's erase closes LibreWolf, and a Firefox of another
// profile survives.
TEST_F(BrowserControlTest, WhereTheLockNamesNoProcessOnlyTheProfilesBrowserCounts) {
    UseHomeFolder(m_dir.File("home"));
    std::string work;
    for (const CFoundProfile& profile : MakeHomeOfEveryBrowser(m_dir.File("home")))
        if (profile.browser == "LibreWolf" && profile.name == "Work")
            work = profile.historyFile;
    ASSERT_FALSE(work.empty());
    const std::string elsewhere = MakeProfile(m_dir, "elsewhere");
#ifdef _WIN32
    CStandIn librewolf(elsewhere, "LibreWolf.exe");
    CStandIn firefox(elsewhere, FIREFOX);
#else
    CStandIn librewolf(elsewhere, "librewolf");
    CStandIn firefox(elsewhere, FIREFOX);
#endif
    List({firefox.Pid(), librewolf.Pid()});
    const CAnonymousLock lock(std::filesystem::path(U8(work)).parent_path().u8string());
    EXPECT_EQ(TerminateBrowser(work, CLOSE_WAIT_MS), 1);
    EXPECT_EQ(librewolf.HowItEnded(), CStandIn::CLOSED);
    EXPECT_TRUE(firefox.Running());
}

#ifdef _WIN32
// A parent.lock that nobody holds open is what a closed or crashed Firefox
// leaves: no Firefox has the profile, and one of another profile is left alone.
TEST_F(BrowserControlTest, ALockFileNobodyHoldsLeavesEveryFirefoxAlone) {
    const std::string profile = MakeProfile(m_dir, "profile");
    const std::string elsewhere = MakeProfile(m_dir, "elsewhere");
    CStandIn otherFirefox(elsewhere, FIREFOX);
    List({otherFirefox.Pid()});
    WriteBytes(profile + SEPARATOR + "parent.lock", "");
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile), CLOSE_WAIT_MS), 1);
    EXPECT_TRUE(otherFirefox.Running());
}

// Chromium's lockfile held open by a process Wine cannot name: no Chrome of
// the user is taken for the browser, and none is asked to close.
TEST_F(BrowserControlTest, AChromiumLockfileWhoseHolderIsUnknownClosesNothing) {
    const std::string userData = MakeProfile(m_dir, "User Data");
    const std::string profile = userData + SEPARATOR + "Default";
    std::filesystem::create_directory(U8(profile));
    const std::string history = profile + SEPARATOR + "History";
    CStandIn chrome(m_dir.Path(), "chrome.exe");
    List({chrome.Pid()});
    {
        HANDLE lock =
            CreateFileW(U8(userData + SEPARATOR + "lockfile").c_str(), GENERIC_READ | GENERIC_WRITE,
                        0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        std::vector<int> pids;
        FindChromiumBrowsers(history, {"chrome.exe"}, pids);
        EXPECT_TRUE(pids.empty());
        TerminateChromiumBrowser(history, {"chrome.exe"}, CLOSE_WAIT_MS);
        EXPECT_TRUE(chrome.Running());
        CloseHandle(lock);
    }
    std::vector<int> pids;
    EXPECT_EQ(FindChromiumBrowsers(history, {"chrome.exe"}, pids), 1);
    EXPECT_TRUE(pids.empty());
}
#else
// Linux's lock names the process that holds the profile.

TEST_F(BrowserControlTest, ClosesOnlyTheFirefoxOfTheProfile) {
    const std::string mine = MakeProfile(m_dir, "mine");
    const std::string other = MakeProfile(m_dir, "other");
    const std::string unused = MakeProfile(m_dir, "unused");
    CStandIn firefox(mine, "firefox-esr");
    CStandIn otherFirefox(other, "firefox");
    MakeProfileLock(mine, firefox.Pid());
    MakeProfileLock(other, otherFirefox.Pid());

    EXPECT_EQ(IsBrowserRunning(HistoryIn(mine)), 1);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(other)), 1);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(unused)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(unused)), 1);

    // Asked to close, it closes: no force is needed.
    EXPECT_EQ(TerminateBrowser(HistoryIn(mine)), 1);
    EXPECT_EQ(firefox.HowItEnded(), CStandIn::CLOSED);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(mine)), 0);
    EXPECT_TRUE(otherFirefox.Running());
}

TEST_F(BrowserControlTest, EndsByForceWhatDoesNotClose) {
    const std::string profile = MakeProfile(m_dir, "profile");
    CStandIn stubborn(profile, "firefox-esr", CStandIn::IGNORES_CLOSE);
    MakeProfileLock(profile, stubborn.Pid());
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile), CLOSE_WAIT_MS), 1);
    EXPECT_EQ(stubborn.HowItEnded(), CStandIn::KILLED);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
}

// The browsers built on Firefox, named by the lock, are closed as Firefox is.
TEST_F(BrowserControlTest, ClosesEachBrowserBuiltOnFirefox) {
    for (const char* name : {"librewolf", "waterfox-bin", "floorp", "zen", "firefox"}) {
        const std::string profile = MakeProfile(m_dir, std::string("profile-") + name);
        const std::string other = MakeProfile(m_dir, std::string("other-") + name);
        CStandIn browser(profile, name);
        CStandIn otherBrowser(other, "zen-bin");
        MakeProfileLock(profile, browser.Pid());
        MakeProfileLock(other, otherBrowser.Pid());
        EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 1) << name;
        EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 1) << name;
        EXPECT_EQ(browser.HowItEnded(), CStandIn::CLOSED) << name;
        EXPECT_TRUE(otherBrowser.Running()) << name;
    }
}

// Only a browser that holds the profile's lock file is its browser. Another
// program that holds it, such as a second erase (here a copy of this test,
// as a second Veltrane is a copy of the first), is never asked to close nor
// ended; a browser of another profile is left alone.
TEST_F(BrowserControlTest, TheHolderOfTheProfilesLockIsClosedOnlyWhenItIsABrowser) {
    const std::string profile = MakeProfile(m_dir, "profile");
    const std::string other = MakeProfile(m_dir, "other");
    const std::string lockFile = profile + "/.parentlock";
    CChild holder([&] { LockWholeFile(lockFile); });
    ASSERT_GT(holder.Pid(), 0);
    CStandIn otherBrowser(other, "librewolf");
    MakeProfileLock(other, otherBrowser.Pid());
    // A Flatpak browser's link names its id inside the sandbox: here, another process.
    CStandIn unrelated(m_dir.Path(), "sleep");
    MakeProfileLock(profile, unrelated.Pid());

    EXPECT_EQ(HolderOfProfile(HistoryIn(profile)), ProfileHolder::ThisProgram);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 1);
    EXPECT_TRUE(holder.Running());
    EXPECT_TRUE(otherBrowser.Running());
    EXPECT_TRUE(unrelated.Running());
}

// Who holds a profile, as an erase tells a browser from another program.
TEST_F(BrowserControlTest, TheHolderOfAProfileIsNamedByWhatItRuns) {
    const std::string free = MakeProfile(m_dir, "free");
    EXPECT_EQ(HolderOfProfile(HistoryIn(free)), ProfileHolder::Nobody);

    const std::string browser = MakeProfile(m_dir, "browser");
    CStandIn firefox(browser, FIREFOX);
    MakeProfileLock(browser, firefox.Pid());
    EXPECT_EQ(HolderOfProfile(HistoryIn(browser)), ProfileHolder::Browser);

    // flock(1) holds the lock file itself, as a program that is no browser;
    // it and its sleep are ended together, as a group of their own.
    const std::string held = MakeProfile(m_dir, "held");
    const std::string lockFile = held + "/.parentlock";
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execlp("flock", "flock", lockFile.c_str(), "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(
        WaitUntil([&] { return HolderOfProfile(HistoryIn(held)) != ProfileHolder::Nobody; }));
    EXPECT_EQ(HolderOfProfile(HistoryIn(held)), ProfileHolder::OtherProgram);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(held)), 0);
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST_F(BrowserControlTest, AStaleLockNamesNoFirefox) {
    const std::string profile = MakeProfile(m_dir, "profile");
    // After a crash the lock stays, and its id may go to another program.
    CStandIn program(profile, "sleep");
    MakeProfileLock(profile, program.Pid());
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 1);
    EXPECT_TRUE(program.Running());

    CStandIn ended(profile, "firefox");
    const int gone = ended.Pid();
    ended.End();
    MakeProfileLock(profile, gone);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
}
// Chromium's SingletonLock in the user-data folder reads "HOST-PID".
void MakeSingletonLock(const std::string& userData, const std::string& target) {
    std::filesystem::create_symlink(target, userData + "/SingletonLock");
}

std::string ThisHost() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// The browser its lock names on this machine is closed, when it runs a
// Chromium browser; a Chrome of another user-data folder, a program that
// took a stale lock's pid, and a pid of another machine are left alone.
TEST_F(BrowserControlTest, TheChromiumLockNamesItsBrowserOnThisMachineOnly) {
    const std::vector<std::string> chromium{"chrome", "chromium",    "brave",
                                            "msedge", "vivaldi-bin", "opera"};
    const auto historyOf = [](const std::string& userData) {
        std::filesystem::create_directory(userData + "/Default");
        return userData + "/Default/History";
    };
    for (const std::string& name : chromium) {
        const std::string userData = MakeProfile(m_dir, name + "-data");
        const std::string other = MakeProfile(m_dir, name + "-other");
        CStandIn browser(userData, name);
        CStandIn otherBrowser(other, "chrome");
        MakeSingletonLock(userData, ThisHost() + "-" + std::to_string(browser.Pid()));
        MakeSingletonLock(other, ThisHost() + "-" + std::to_string(otherBrowser.Pid()));
        const std::string history = historyOf(userData);
        std::vector<int> pids;
        EXPECT_EQ(FindChromiumBrowsers(history, chromium, pids), 1) << name;
        EXPECT_EQ(pids, std::vector<int>{browser.Pid()}) << name;
        EXPECT_EQ(TerminateChromiumBrowser(history, chromium), 1) << name;
        EXPECT_EQ(browser.HowItEnded(), CStandIn::CLOSED) << name;
        EXPECT_TRUE(otherBrowser.Running()) << name;
    }
    // What the lock names that is no browser of the family, or nothing here.
    CStandIn program(m_dir.Path(), "sleep");
    CStandIn firefox(m_dir.Path(), "firefox");
    CStandIn chrome(m_dir.Path(), "chrome");
    const struct {
        const char* folder;
        std::string target;
    } cases[] = {
        {"program", ThisHost() + "-" + std::to_string(program.Pid())},
        {"firefox", ThisHost() + "-" + std::to_string(firefox.Pid())},
        {"elsewhere", "another-host-" + std::to_string(chrome.Pid())},
        {"garbled", "no pid here"},
        {"free", ""},
    };
    for (const auto& c : cases) {
        const std::string userData = MakeProfile(m_dir, std::string("lock-") + c.folder);
        if (!c.target.empty())
            MakeSingletonLock(userData, c.target);
        const std::string history = historyOf(userData);
        std::vector<int> pids;
        FindChromiumBrowsers(history, chromium, pids);
        EXPECT_TRUE(pids.empty()) << c.folder;
        TerminateChromiumBrowser(history, chromium, CLOSE_WAIT_MS);
    }
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(firefox.Running());
    EXPECT_TRUE(chrome.Running());
}
#endif

} // namespace
