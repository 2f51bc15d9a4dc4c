/*
 * Checks how private temporary folders are made and how leftovers are swept, with one pair of
 * tests for Windows and one for other systems. The first of each pair makes a folder, then checks
 * the process id in its name and who may open it. The second fills a scratch folder with one
 * leftover of an ended process and several entries that must survive, and expects the sweep to
 * return 1. The order matters there: one process must be gone before the sweep and another must
 * still run during it.
 */
#include "platform/TempFolder.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#ifdef _WIN32
#include "StandIn.h"

#include <aclapi.h>
#include <windows.h>
#else
#include "HostileHistory.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

// The user's own security id, in a buffer that holds it.
std::vector<BYTE> CurrentUser() {
    HANDLE token = nullptr;
    // GetTokenInformation writes a TOKEN_USER whose Sid pointer leads into this same buffer, so
    // the vector must outlive every use of the id. Returning it keeps the buffer at its address.
    // An empty vector tells the caller that the lookup failed.
    std::vector<BYTE> user(256);
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) ||
        !GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size))
        user.clear();
    if (token)
        CloseHandle(token);
    return user;
}

// Nobody but the user may open it (and the system itself, which Wine lists,
// as it keeps no access list of its own for a file).
TEST(TempFolderTest, PrivateFolderCarriesTheProcessId) {
    const CScratchDir dir;
    const std::string folder = platform::MakePrivateFolderIn(dir.Path());
    const std::string name = U8(folder).filename().u8string();
    // With position 0, rfind can match only at the start, so this is a prefix test that leaves the
    // rest of the name open.
    EXPECT_EQ(name.rfind("veltrane-" + std::to_string(GetCurrentProcessId()) + "-", 0), 0u) << name;
    const std::vector<BYTE> user = CurrentUser();
    ASSERT_FALSE(user.empty());
    const PSID userSid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
    // The list lies inside the descriptor, so it is read before LocalFree and not freed by itself.
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(U8(folder).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &list, nullptr, &descriptor),
              ERROR_SUCCESS);
    ASSERT_TRUE(list); // a null list would let in everyone
    bool userAllowed = false;
    for (DWORD i = 0; i < list->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* entry = nullptr;
        ASSERT_TRUE(GetAce(list, i, reinterpret_cast<void**>(&entry)));
        // A deny entry lets nobody in, so it does not count against the folder.
        if (entry->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        // The id is stored inline in the entry, and SidStart is merely its first part, hence the
        // address.
        const PSID sid = &entry->SidStart;
        userAllowed = userAllowed || EqualSid(sid, userSid);
        EXPECT_TRUE(EqualSid(sid, userSid) || IsWellKnownSid(sid, WinLocalSystemSid))
            << "entry " << i << " lets in someone else";
    }
    // An empty list admits nobody and would pass the loop above, so the user's own entry is asked
    // for too.
    EXPECT_TRUE(userAllowed);
    LocalFree(descriptor);
}

TEST(TempFolderTest, StartRemovesOnlyFoldersOfProcessesThatAreGone) {
    const CScratchDir dir;
    // What a killed run left: its folder with a working copy of history.
    CStandIn ended(dir.Path(), "ended.exe");
    ended.End();
    const std::string prefix = "veltrane-" + std::to_string(ended.Pid()) + "-";
    const std::string killed = dir.File(prefix + "abcdef");
    fs::create_directory(U8(killed));
    WriteBytes(killed + SEPARATOR + "history_101", "a full copy of someone's history");
    // A process that runs, this one, and names that only look alike.
    CStandIn running(dir.Path(), "running.exe");
    const std::string live = dir.File("veltrane-" + std::to_string(running.Pid()) + "-abcdef");
    fs::create_directory(U8(live));
    const std::string own = platform::MakePrivateFolderIn(dir.Path());
    // Each of these misses one condition: the first is a file, the second has a word where the id
    // belongs, and the third ends after the id.
    WriteBytes(dir.File(prefix + "file"), "a file, not a folder");
    fs::create_directory(U8(dir.File("veltrane-test-abcdef")));
    fs::create_directory(U8(dir.File("veltrane-" + std::to_string(ended.Pid()))));

    EXPECT_EQ(platform::RemoveStaleTempFolders(dir.Path()), 1);

    EXPECT_FALSE(fs::exists(U8(killed)));
    for (const std::string& kept :
         {live, own, dir.File(prefix + "file"), dir.File("veltrane-test-abcdef"),
          dir.File("veltrane-" + std::to_string(ended.Pid()))})
        EXPECT_TRUE(fs::exists(U8(kept))) << kept;
}

#else

TEST(TempFolderTest, PrivateFolderCarriesTheProcessId) {
    const CScratchDir dir;
    const std::string folder = platform::MakePrivateFolderIn(dir.Path());
    const std::string name = fs::path(folder).filename().string();
    EXPECT_EQ(name.rfind("veltrane-" + std::to_string(getpid()) + "-", 0), 0u) << name;
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST(TempFolderTest, StartRemovesOnlyFoldersOfProcessesThatAreGone) {
    const CScratchDir dir;
    // What a killed run left: its folder with a working copy of history.
    const std::string killed = FolderOfKilledProcess(dir.Path());
    ASSERT_FALSE(killed.empty());
    ASSERT_TRUE(fs::exists(killed + "/history_101"));
    // A process that runs, this one, and names that only look alike.
    const pid_t running = fork();
    if (running == 0) {
        // Keeps the child alive, and with it the id in the name of its folder, until the SIGKILL
        // after the sweep.
        pause();
        _exit(0);
    }
    const std::string live = dir.File("veltrane-" + std::to_string(running) + "-abcdef");
    fs::create_directory(live);
    const std::string own = platform::MakePrivateFolderIn(dir.Path());
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    // An ended child keeps its process id until it is waited for, so without this it could still
    // look like a running process.
    waitpid(gone, nullptr, 0);
    const std::string dead = "veltrane-" + std::to_string(gone) + "-";
    fs::create_directory(dir.File("elsewhere"));
    WriteBytes(dir.File("elsewhere/keep"), "not ours to remove");
    // A sweep that followed this link would empty a folder outside its reach; elsewhere/keep shows
    // whether that happened.
    fs::create_directory_symlink(dir.File("elsewhere"), dir.File(dead + "link"));
    WriteBytes(dir.File(dead + "file"), "a file, not a folder");
    fs::create_directory(dir.File("veltrane-test-abcdef"));
    fs::create_directory(dir.File("veltrane-" + std::to_string(gone)));
    // Handing a folder to another user takes root, so other runs leave this case out.
    const bool root = geteuid() == 0;
    if (root) {
        fs::create_directory(dir.File(dead + "other"));
        ASSERT_EQ(chown(dir.File(dead + "other").c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(platform::RemoveStaleTempFolders(dir.Path()), 1);
    // Killed only now, as an earlier end would have made its folder a leftover too and raised the
    // count to 2.
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);

    EXPECT_FALSE(fs::exists(killed));
    // symlink_status looks at the link itself, so a removed link is noticed even though its target
    // still exists.
    for (const std::string& kept :
         {live, own, dir.File(dead + "link"), dir.File(dead + "file"),
          dir.File("veltrane-test-abcdef"), dir.File("veltrane-" + std::to_string(gone)),
          dir.File("elsewhere/keep")})
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
    if (root) {
        EXPECT_TRUE(fs::exists(dir.File(dead + "other"))); // another user's
    }
}

#endif

} // namespace
