#include "history/BrowserControl.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "platform/Processes.h"

#include <gtest/gtest.h>

#include <filesystem>
#ifdef _WIN32
#include <windows.h>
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
#endif

} // namespace
