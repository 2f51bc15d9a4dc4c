/*
 * Tries for a profile's lock until it is held, cannot be made, or waiting is pointless. Each
 * failed try asks anew who holds the profile: a browser ends the wait at once, while any other
 * holder is retried until a deadline fixed on entry.
 */
#include "ProfileLock.h"

#include "BrowserControl.h"
#include "HistoryEraser.h"
#include "platform/FileOps.h"

#include <chrono>
#include <thread>

namespace {

constexpr char PROFILE_IN_USE[] = "the profile's lock is held";
constexpr char PROFILE_ERASING[] = "another erase of this profile is under way";
constexpr char PROFILE_UNWRITABLE[] = "the profile's lock cannot be made in its folder";
constexpr auto PROFILE_LOCK_POLL = std::chrono::milliseconds(50);

} // namespace

EraseFailure TakeProfileLock(platform::CProfileLockHold& lock, const std::string& historyPath,
                             std::string& error) {
    // The steady clock keeps the wait the same length when the system time is changed.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ERASER_BUSY_TIMEOUT_MS);
    for (;;) {
        // 1. Taken, or why not.
        switch (lock.Take(platform::ParentFolder(historyPath))) {
        case platform::ProfileLockResult::Held:
            return EraseFailure::None;
        case platform::ProfileLockResult::Unwritable:
            error = PROFILE_UNWRITABLE;
            return EraseFailure::NotWritable;
        case platform::ProfileLockResult::InUse:
            break;
        }
        // 2. A browser keeps it; anyone else is waited for a while.
        const ProfileHolder holder = HolderOfProfile(historyPath);
        // Set on each failed try, so a later success leaves the old words in error; the return
        // value decides.
        error = holder == ProfileHolder::ThisProgram ? PROFILE_ERASING : PROFILE_IN_USE;
        if (holder == ProfileHolder::Browser)
            return EraseFailure::BrowserRunning;
        // Checked after a try, so the lock is tried at least once.
        if (std::chrono::steady_clock::now() >= deadline)
            return holder == ProfileHolder::ThisProgram ? EraseFailure::AnotherErase
                                                        : EraseFailure::FileInUse;
        std::this_thread::sleep_for(PROFILE_LOCK_POLL);
    }
}
