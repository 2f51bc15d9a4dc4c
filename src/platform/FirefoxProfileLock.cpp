#include "FirefoxProfileLock.h"

#include "FileOps.h"

#include <cstdlib>

#ifdef _WIN32
#include "WideText.h"
#include "WinHandle.h"

#include <restartmanager.h>

#include <algorithm>
#include <vector>
#else
#include <fstream>
#include <iomanip>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

namespace {

constexpr char LOCK_FILE_NAME[] = "parent.lock";

// A Restart Manager session, ended whatever path the caller takes.
class CRmSession {
public:
    CRmSession() {
        WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
        m_open = RmStartSession(&m_handle, 0, key) == ERROR_SUCCESS;
    }
    ~CRmSession() {
        if (m_open)
            RmEndSession(m_handle);
    }
    CRmSession(const CRmSession&) = delete;
    CRmSession& operator=(const CRmSession&) = delete;
    bool IsOpen() const { return m_open; }
    DWORD Handle() const { return m_handle; }

private:
    DWORD m_handle = 0;
    bool m_open = false;
};

// The processes that hold file open, as the Restart Manager sees them; false
// when it cannot tell (Wine has none).
bool FileHolders(const std::wstring& file, std::vector<int>& pids) {
    CRmSession session;
    if (!session.IsOpen())
        return false;
    LPCWSTR files[] = {file.c_str()};
    if (RmRegisterResources(session.Handle(), 1, files, 0, nullptr, 0, nullptr) != ERROR_SUCCESS)
        return false;
    std::vector<RM_PROCESS_INFO> infos(4);
    for (int attempt = 0; attempt < 4; ++attempt) {
        UINT needed = 0;
        UINT count = static_cast<UINT>(infos.size());
        DWORD reasons = 0;
        const DWORD result = RmGetList(session.Handle(), &needed, &count, infos.data(), &reasons);
        if (result == ERROR_MORE_DATA) {
            infos.resize(needed + 4);
            continue;
        }
        if (result != ERROR_SUCCESS)
            return false;
        for (UINT i = 0; i < count; ++i)
            pids.push_back(static_cast<int>(infos[i].Process.dwProcessId));
        return true;
    }
    return false;
}

} // namespace

ProfileUse FindProfileOwner(const std::string& profileFolder, int& pid) {
    return FindOpenFileHolder(JoinPath(profileFolder, LOCK_FILE_NAME), pid);
}

ProfileUse FindOpenFileHolder(const std::string& file, int& pid) {
    pid = 0;
    const std::wstring lock = ToUtf16(file);
    // 1. The browser holds its lock file open with no sharing while it runs: a file
    // that opens, or none at all, means nobody does.
    CWinHandle probe(CreateFileW(lock.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (IsValid(probe))
        return ProfileUse::Free;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return ProfileUse::Free;
    if (error != ERROR_SHARING_VIOLATION)
        return ProfileUse::Unknown;
    // 2. Held: the Restart Manager names the process, where there is one.
    std::vector<int> holders;
    if (!FileHolders(lock, holders) || holders.empty())
        return ProfileUse::Unknown;
    const auto other = std::find_if(holders.begin(), holders.end(), [](int holder) {
        return holder != static_cast<int>(GetCurrentProcessId());
    });
    if (other == holders.end())
        return ProfileUse::Free;
    pid = *other;
    return ProfileUse::Held;
}

#else

namespace {

constexpr char LOCK_LINK_NAME[] = "lock";
constexpr char LOCK_FILE_NAME[] = ".parentlock";
constexpr char PID_MARK[] = ":+";
// The system's table of file locks: "1: POSIX  ADVISORY  WRITE 4242 fe:00:1234 0 EOF".
constexpr char LOCKS_TABLE[] = "/proc/locks";

// The process of another program holding a write lock on file, as the
// system's lock table says; 0 when none does or the table cannot be read.
// The table is read rather than the file asked, because closing a file this
// process opened would drop this process's own lock on it.
int WriteLockHolder(const std::string& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return 0;
    std::ostringstream id;
    id << std::hex << std::setfill('0') << std::setw(2) << major(info.st_dev) << ':' << std::setw(2)
       << minor(info.st_dev) << ':' << std::dec << info.st_ino;
    std::ifstream table(LOCKS_TABLE);
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        long holder = 0;
        if (!(fields >> number >> kind >> mode >> access >> holder >> device))
            continue; // "->" lines of waiting locks have one field more and never match
        if ((kind == "POSIX" || kind == "FLOCK") && access == "WRITE" && device == id.str() &&
            holder > 0 && holder != getpid() && holder <= 0x7FFFFFFF)
            return static_cast<int>(holder);
    }
    return 0;
}

} // namespace

ProfileUse FindProfileOwner(const std::string& profileFolder, int& pid) {
    pid = 0;
    // 1. The holder of the lock file, whatever its program.
    if (const int holder = WriteLockHolder(JoinPath(profileFolder, LOCK_FILE_NAME))) {
        pid = holder;
        return ProfileUse::Held;
    }
    // 2. The link, which may outlive its process.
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
