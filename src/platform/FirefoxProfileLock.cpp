#include "FirefoxProfileLock.h"

#include "FileOps.h"

#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

ProfileUse FindProfileOwner(const std::string&, int& pid) {
    // parent.lock is a locked file that names no process.
    pid = 0;
    return ProfileUse::Unknown;
}

#else

namespace {

constexpr char LOCK_LINK_NAME[] = "lock";
constexpr char PID_MARK[] = ":+";

} // namespace

ProfileUse FindProfileOwner(const std::string& profileFolder, int& pid) {
    pid = 0;
    const std::string link = JoinPath(profileFolder, LOCK_LINK_NAME);
    char target[256];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length < 0)
        return ProfileUse::Free;
    const std::string text(target, static_cast<size_t>(length));
    const size_t mark = text.rfind(PID_MARK);
    if (mark == std::string::npos)
        return ProfileUse::Unknown;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + mark + 2, &end, 10);
    if (*end != '\0' || value <= 0 || value > 0x7FFFFFFF)
        return ProfileUse::Unknown;
    pid = static_cast<int>(value);
    return ProfileUse::InUse;
}

#endif

} // namespace platform
