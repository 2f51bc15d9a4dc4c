#include "ProfileLockHold.h"

#include "FileOps.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#ifdef _WIN32
#include "WideText.h"
#include "WinHandle.h"
#else
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// How long a second hold within this process waits for the first.
constexpr auto IN_PROCESS_WAIT = std::chrono::seconds(30);

// The folders this process holds: the system's locks cannot tell its threads
// apart (closing any handle of a lock file drops every lock on it).
struct CHeldFolders {
    std::mutex mutex;
    std::condition_variable released;
    std::set<std::string> folders;
};

CHeldFolders& HeldFolders() {
    static CHeldFolders held;
    return held;
}

// The hold of this thread's innermost scope.
thread_local const CProfileLockHold* t_scopeHold = nullptr;

} // namespace

CProfileLockScope::CProfileLockScope(const CProfileLockHold* hold) : m_outer(t_scopeHold) {
    if (hold)
        t_scopeHold = hold;
}

CProfileLockScope::~CProfileLockScope() {
    t_scopeHold = m_outer;
}

ProfileLockResult CProfileLockHold::Take(const std::string& profileFolder) {
    Release();
    // 1. The folder of the erase this thread works for is held already.
    if (t_scopeHold && t_scopeHold != this && !t_scopeHold->Folder().empty() &&
        t_scopeHold->Folder() == profileFolder) {
        m_folder = profileFolder;
        m_borrowed = true;
        return ProfileLockResult::Held;
    }
    // 2. Else one hold of a folder at a time within this process, then the system's lock.
    CHeldFolders& held = HeldFolders();
    {
        std::unique_lock<std::mutex> lock(held.mutex);
        if (!held.released.wait_for(lock, IN_PROCESS_WAIT,
                                    [&] { return held.folders.count(profileFolder) == 0; }))
            return ProfileLockResult::InUse;
        held.folders.insert(profileFolder);
    }
    m_folder = profileFolder;
    const ProfileLockResult result = TakeFromSystem(profileFolder);
    if (result != ProfileLockResult::Held)
        Release();
    return result;
}

void CProfileLockHold::Release() {
    if (m_borrowed) {
        m_borrowed = false;
        m_folder.clear();
        return;
    }
    ReleaseToSystem();
    if (m_folder.empty())
        return;
    CHeldFolders& held = HeldFolders();
    {
        const std::lock_guard<std::mutex> lock(held.mutex);
        held.folders.erase(m_folder);
    }
    m_folder.clear();
    held.released.notify_all();
}

#ifdef _WIN32

void CProfileLockHold::CHandleClose::operator()(void* handle) const {
    CWinHandle{handle};
}

namespace {

template <class Handle> bool IsOpen(const Handle& handle) {
    return handle && handle.get() != INVALID_HANDLE_VALUE;
}

} // namespace

ProfileLockResult CProfileLockHold::TakeFromSystem(const std::string& profileFolder) {
    // Opened as Firefox opens it, but never truncated: Firefox reads its time
    // to tell a crash at its own start.
    // A lock file made here is deleted when it is closed, also by a crash.
    const std::wstring lock = ToUtf16(JoinPath(profileFolder, "parent.lock"));
    m_lockFile.reset(CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE,
                                 nullptr));
    if (!IsOpen(m_lockFile) && GetLastError() == ERROR_FILE_EXISTS)
        m_lockFile.reset(CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (IsOpen(m_lockFile))
        return ProfileLockResult::Held;
    const DWORD error = GetLastError();
    m_lockFile.reset();
    return error == ERROR_SHARING_VIOLATION ? ProfileLockResult::InUse
                                            : ProfileLockResult::Unwritable;
}

void CProfileLockHold::ReleaseToSystem() {
    m_lockFile.reset();
}

#else

namespace {

constexpr int LINK_TRIES = 10;

// Whether the lock link names a process that may still hold the profile. As
// for Firefox: a link marked "+" was made by a holder of the lock on
// ".parentlock", which this process holds now, so that holder is gone.
bool LinkNamesLiveHolder(const std::string& link) {
    char target[256];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length < 0)
        return false;
    target[length] = '\0';
    const char* colon = strchr(target, ':');
    if (!colon || colon[1] == '+')
        return false;
    const char* digits = colon + 1;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (*end != '\0' || pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::string ReadLink(const std::string& link) {
    char target[256];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : std::string(target, static_cast<size_t>(length));
}

} // namespace

ProfileLockResult CProfileLockHold::TakeFromSystem(const std::string& profileFolder) {
    // 1. The lock Firefox takes first: a write lock on all of ".parentlock".
    const std::string lockFile = JoinPath(profileFolder, ".parentlock");
    m_lockFile = open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_lockFile >= 0)
        m_madeFile = lockFile;
    else if (errno == EEXIST)
        m_lockFile = open(lockFile.c_str(), O_WRONLY | O_CLOEXEC);
    if (m_lockFile < 0)
        return ProfileLockResult::Unwritable;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(m_lockFile, F_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) {
        ReleaseToSystem();
        return ProfileLockResult::InUse;
    }
    // 2. The link naming this process, marked "+" as one that also holds the
    // lock above: once this process is gone, a Firefox holding that lock
    // takes the link for stale.
    const std::string link = JoinPath(profileFolder, "lock");
    const std::string signature = "127.0.0.1:+" + std::to_string(getpid());
    for (int attempt = 0; attempt < LINK_TRIES; ++attempt) {
        if (symlink(signature.c_str(), link.c_str()) == 0) {
            m_link = link;
            m_signature = signature;
            return ProfileLockResult::Held;
        }
        // A folder that takes no links still has the lock above, as for Firefox.
        if (errno != EEXIST)
            return ProfileLockResult::Held;
        if (LinkNamesLiveHolder(link)) {
            ReleaseToSystem();
            return ProfileLockResult::InUse;
        }
        unlink(link.c_str());
    }
    ReleaseToSystem();
    return ProfileLockResult::InUse;
}

void CProfileLockHold::ReleaseToSystem() {
    // The link goes only while it is still this process's own.
    if (!m_link.empty() && ReadLink(m_link) == m_signature)
        unlink(m_link.c_str());
    m_link.clear();
    m_signature.clear();
    // A lock file made here goes while still locked: a Firefox starting then
    // makes its own. One that was there stays, as Firefox leaves it.
    if (!m_madeFile.empty())
        unlink(m_madeFile.c_str());
    m_madeFile.clear();
    // Closing drops the lock.
    if (m_lockFile >= 0)
        close(m_lockFile);
    m_lockFile = -1;
}

#endif

} // namespace platform
