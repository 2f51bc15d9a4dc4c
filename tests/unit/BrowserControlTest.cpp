#include "history/BrowserControl.h"
#include "StandIn.h"
#include "TestFiles.h"
#include "platform/Processes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

// A profile folder of the test's own; its stand-in Firefox lives in it too.
std::string MakeProfile(const CScratchDir& dir, const std::string& name) {
    const std::string folder = dir.File(name);
    std::filesystem::create_directory(folder);
    return folder;
}

std::string HistoryIn(const std::string& profile) {
    return profile + "/places.sqlite";
}

TEST(BrowserControlTest, ClosesOnlyTheFirefoxOfTheProfile) {
    CScratchDir dir;
    const std::string mine = MakeProfile(dir, "mine");
    const std::string other = MakeProfile(dir, "other");
    const std::string unused = MakeProfile(dir, "unused");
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
    EXPECT_EQ(firefox.EndSignal(), SIGTERM);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(mine)), 0);
    EXPECT_TRUE(otherFirefox.Running());
}

TEST(BrowserControlTest, EndsByForceWhatDoesNotClose) {
    CScratchDir dir;
    const std::string profile = MakeProfile(dir, "profile");
    CStandIn stubborn(profile, "firefox-esr", /*ignoreTerm=*/true);
    MakeProfileLock(profile, stubborn.Pid());
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile), 300), 1);
    EXPECT_EQ(stubborn.EndSignal(), SIGKILL);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
}

TEST(BrowserControlTest, AStaleLockNamesNoFirefox) {
    CScratchDir dir;
    const std::string profile = MakeProfile(dir, "profile");
    // After a crash the lock stays, and its id may go to another program.
    CStandIn program(profile, "sleep");
    MakeProfileLock(profile, program.Pid());
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 1);
    EXPECT_TRUE(program.Running());

    CStandIn ended(profile, "firefox");
    const pid_t gone = ended.Pid();
    kill(gone, SIGKILL);
    ASSERT_EQ(ended.EndSignal(), SIGKILL);
    MakeProfileLock(profile, gone);
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
}

TEST(BrowserControlTest, WhereTheLockNamesNoProcessEveryFirefoxCounts) {
    CScratchDir dir;
    const std::string profile = MakeProfile(dir, "profile");
    const std::string elsewhere = MakeProfile(dir, "elsewhere");
    CStandIn firefox(elsewhere, "firefox");
    CStandIn program(profile, "sleep");
    // The listing shows the test's own processes only.
    platform::SetProcessLister([&](std::vector<int>& ids, size_t) {
        ids = {program.Pid(), firefox.Pid()};
        return 1;
    });
    std::filesystem::create_symlink("no process named here", profile + "/lock");
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 1);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 1);
    EXPECT_EQ(firefox.EndSignal(), SIGTERM);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);

    // Processes that cannot be listed: nothing is asked or ended.
    platform::SetProcessLister([](std::vector<int>&, size_t) { return 0; });
    EXPECT_EQ(IsBrowserRunning(HistoryIn(profile)), 0);
    EXPECT_EQ(TerminateBrowser(HistoryIn(profile)), 0);
    platform::SetProcessLister(nullptr);
}

} // namespace
