#pragma once

#include <string>

namespace platform {

// Whether a Firefox holds a profile folder.
enum class ProfileUse {
    Free,    // no Firefox has it
    Held,    // the process named holds the profile's lock now, whatever its program
    InUse,   // the lock names the process that has it (it may have died since)
    Unknown, // the platform cannot tell which process has it
};

// Reads the lock Firefox (or a browser built on it) keeps in a profile folder
// while it runs. On Linux it is a write lock on ".parentlock", which the
// system's lock table names the holder of (Held), and a symbolic link named
// "lock" whose target reads "IP:+PID" (InUse), which a crash leaves behind.
// On Windows it is "parent.lock", held open without sharing; the Restart
// Manager names the process that holds it (Held), where the system has one.
// This process's own hold is never reported as Held.
ProfileUse FindProfileOwner(const std::string& profileFolder, int& pid);

#ifdef _WIN32
// Who holds file open without sharing, as the Restart Manager says: Free when
// it opens or is missing, Held with the pid, Unknown when the system cannot
// tell. This process's own hold is never reported as Held.
ProfileUse FindOpenFileHolder(const std::string& file, int& pid);
#endif

} // namespace platform
