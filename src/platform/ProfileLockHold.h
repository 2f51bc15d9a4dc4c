#pragma once

#include <memory>
#include <string>

namespace platform {

enum class ProfileLockResult {
    Held,       // this process holds the profile now
    InUse,      // a running program holds it
    Unwritable, // the lock cannot be made in the profile folder
};

// The lock a Firefox takes on its profile folder, taken the same way, so that
// a Firefox started meanwhile finds the profile in use and leaves its files
// alone. On Linux: a lock on ".parentlock" and the "lock" link naming this
// process; on Windows: "parent.lock" opened without sharing. The system drops
// the lock of a process that dies, and Firefox then takes the link for stale.
// A lock file made here goes again on release, before the lock is dropped.
// Within this process, a second hold of the same folder waits for the first.
class CProfileLockHold {
public:
    CProfileLockHold() = default;
    ~CProfileLockHold() { Release(); }
    CProfileLockHold(const CProfileLockHold&) = delete;
    CProfileLockHold& operator=(const CProfileLockHold&) = delete;

    ProfileLockResult Take(const std::string& profileFolder);
    void Release();
    // The folder held, by this hold or by the scope it borrowed from; empty when none.
    const std::string& Folder() const { return m_folder; }

private:
    ProfileLockResult TakeFromSystem(const std::string& profileFolder);
    void ReleaseToSystem();

    std::string m_folder;    // held within this process
    bool m_borrowed = false; // the hold of a CProfileLockScope answered Take
#ifdef _WIN32
    // The lock file's handle; windows.h stays out of every includer's way.
    struct CHandleClose {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, CHandleClose> m_lockFile;
#else
    int m_lockFile = -1;
    std::string m_madeFile;  // the lock file, when this process made it
    std::string m_link;      // the link made, removed on release while still this one
    std::string m_signature; // what it names
#endif
};

// While it lives, a Take on this thread of the folder that hold holds is
// answered by that hold, and its release leaves the lock to hold: the steps
// of one erase run under one lock, from its first count to its last store,
// whichever threads they run on. Scopes nest; a null hold adds none.
class CProfileLockScope {
public:
    explicit CProfileLockScope(const CProfileLockHold* hold);
    ~CProfileLockScope();
    CProfileLockScope(const CProfileLockScope&) = delete;
    CProfileLockScope& operator=(const CProfileLockScope&) = delete;

private:
    const CProfileLockHold* m_outer;
};

} // namespace platform
