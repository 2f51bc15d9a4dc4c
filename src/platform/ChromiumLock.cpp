#include "ChromiumLock.h"

#include "FileOps.h"

#include <cstdlib>

#ifndef _WIN32
#include <climits>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

ProfileUse FindChromiumOwner(const std::string& userDataFolder, int& pid) {
    return FindOpenFileHolder(JoinPath(userDataFolder, "lockfile"), pid);
}

#else

namespace {

constexpr char SINGLETON_LOCK[] = "SingletonLock";

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

} // namespace

ProfileUse FindChromiumOwner(const std::string& userDataFolder, int& pid) {
    pid = 0;
    // 1. No link, no browser: Chromium makes it before it opens a profile.
    const std::string link = JoinPath(userDataFolder, SINGLETON_LOCK);
    char target[512];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length < 0)
        return ProfileUse::Free;
    // 2. "HOST-PID"; the host name may hold dashes itself.
    const std::string text(target, static_cast<size_t>(length));
    const size_t dash = text.rfind('-');
    if (dash == std::string::npos || dash == 0)
        return ProfileUse::Unknown;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + dash + 1, &end, 10);
    if (end == text.c_str() + dash + 1 || *end != '\0' || value <= 0 || value > 0x7FFFFFFF)
        return ProfileUse::Unknown;
    // 3. A pid of another machine names no process here.
    if (text.compare(0, dash, HostName()) != 0)
        return ProfileUse::Unknown;
    pid = static_cast<int>(value);
    return ProfileUse::InUse;
}

#endif

} // namespace platform
