#pragma once

#include "FirefoxProfileLock.h"

#include <string>

namespace platform {

// Reads the lock a Chromium browser keeps in its user-data folder while it
// runs. On Linux it is the symbolic link "SingletonLock" whose target reads
// "HOST-PID": InUse with the pid when HOST is this machine (the process may
// have died since), Unknown when it is another machine. On Windows it is
// "lockfile", held open by the browser; the Restart Manager names the
// process (Held), where the system has one. Only read: a lock naming this
// program would let the browser end it.
ProfileUse FindChromiumOwner(const std::string& userDataFolder, int& pid);

} // namespace platform
