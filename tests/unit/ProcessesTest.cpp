// Listing, naming, asking and ending processes: only stand-ins that the test
// starts itself, each ended by its own id.
#include "platform/Processes.h"

#include "StandIn.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

#ifdef _WIN32
constexpr char FIREFOX[] = "firefox.exe";
constexpr char STUBBORN[] = "firefox-stubborn.exe";
#else
constexpr char FIREFOX[] = "firefox";
constexpr char STUBBORN[] = "firefox-stubborn";
#endif

// A folder whose name is not ASCII, as a user's may be.
std::string NonAsciiFolder(const CScratchDir& dir) {
    const std::string folder = dir.File("J\xC3\xBCrgen \xE6\x97\xA5\xE6\x9C\xAC");
    std::filesystem::create_directory(U8(folder));
    return folder;
}

TEST(ProcessesTest, ListsAndNamesARunningProcess) {
    const CScratchDir dir;
    CStandIn firefox(NonAsciiFolder(dir), FIREFOX);
    std::vector<int> ids;
    ASSERT_EQ(platform::ListProcessIds(ids, 100000), 1);
    EXPECT_NE(std::find(ids.begin(), ids.end(), firefox.Pid()), ids.end());
    std::string name;
    ASSERT_EQ(platform::ProcessImageName(firefox.Pid(), name), 1);
    EXPECT_EQ(name, FIREFOX);

    // No more ids than asked for.
    ASSERT_EQ(platform::ListProcessIds(ids, 1), 1);
    EXPECT_EQ(ids.size(), 1u);
}

TEST(ProcessesTest, AskedToCloseItClosesAndEndedByForceItEnds) {
    const CScratchDir dir;
    CStandIn firefox(dir.Path(), FIREFOX);
    CStandIn stubborn(dir.Path(), STUBBORN, CStandIn::IGNORES_CLOSE);

    EXPECT_EQ(platform::AskProcessToClose(firefox.Pid()), 1);
    EXPECT_EQ(firefox.HowItEnded(), CStandIn::CLOSED);

    EXPECT_EQ(platform::AskProcessToClose(stubborn.Pid()), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(stubborn.Running());
    EXPECT_EQ(platform::KillProcess(stubborn.Pid()), 1);
    EXPECT_EQ(stubborn.HowItEnded(), CStandIn::KILLED);
}

TEST(ProcessesTest, WhatHasEndedOrNeverRanIsNeitherNamedNorAskedNorEnded) {
    const CScratchDir dir;
    CStandIn ended(dir.Path(), FIREFOX);
    ended.End();
    std::vector<int> pids = {0, -1};
#ifdef _WIN32
    // The stand-in's handle, still held, keeps its id from going to another
    // process; elsewhere the id may already name one that is not ours to signal.
    pids.push_back(ended.Pid());
#endif
    for (const int pid : pids) {
        SCOPED_TRACE(pid);
        EXPECT_EQ(platform::AskProcessToClose(pid), 0);
        EXPECT_EQ(platform::KillProcess(pid), 0);
    }
    for (const int pid : {ended.Pid(), 0, -1}) {
        std::string name = "untouched";
        EXPECT_EQ(platform::ProcessImageName(pid, name), 0) << pid;
        EXPECT_EQ(name, "untouched");
    }
}

#ifdef _WIN32
TEST(ProcessesTest, AProcessWithoutAVisibleWindowCannotBeAsked) {
    const CScratchDir dir;
    CStandIn hidden(dir.Path(), FIREFOX, CStandIn::SHOWS_NO_WINDOW);
    EXPECT_EQ(platform::AskProcessToClose(hidden.Pid()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(hidden.Running());
    EXPECT_EQ(platform::KillProcess(hidden.Pid()), 1);
    EXPECT_EQ(hidden.HowItEnded(), CStandIn::KILLED);
}
#endif

} // namespace
