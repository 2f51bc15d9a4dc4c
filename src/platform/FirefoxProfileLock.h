#pragma once

#include <string>

namespace platform {

// Whether a Firefox holds a profile folder.
enum class ProfileUse {
    Free,    // no Firefox has it
    InUse,   // the lock names the process that has it (it may have died since)
    Unknown, // the platform cannot tell which process has it
};

// Reads the lock Firefox keeps in a profile folder while it runs. On Linux it
// is a symbolic link named "lock" whose target reads "IP:+PID". On Windows it
// is "parent.lock", held open without sharing; the Restart Manager names the
// process that holds it, where the system has one.
ProfileUse FindProfileOwner(const std::string& profileFolder, int& pid);

} // namespace platform
