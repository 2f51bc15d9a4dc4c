#pragma once

#include "EraseFailure.h"
#include "platform/ProfileLockHold.h"

#include <string>

// Takes the lock of the history file's profile before an erase writes, so
// that no Firefox starts on it until the erase is over; None once held.
// A Firefox holds it for as long as it runs (BrowserRunning); another erase
// or another program may let go soon, so they are waited for a while, as
// SQLite waits for a lock (AnotherErase, FileInUse). error gets a few words.
EraseFailure TakeProfileLock(platform::CProfileLockHold& lock, const std::string& historyPath,
                             std::string& error);
