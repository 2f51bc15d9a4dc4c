/*
 * Gives the process one private temporary folder and clears away those of processes that are gone.
 * On first use GetPrivateTempFolder finds the system's folder, sweeps stale ones out of it, makes
 * its own and registers the removal at exit. The process id in each name is what the sweep reads
 * back to decide whether the owner still runs. One mutex guards the remembered path; the sweep and
 * the making step do not take it, so they can be called while it is held.
 */
#include "TempFolder.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "WideText.h"
#include "WinUser.h"

#include <random>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

std::mutex g_tempMutex;
std::string g_tempFolder; // empty until made
// Stays true once atexit has accepted the handler, so a folder made again after a removal does not
// register it twice.
bool g_removalRegistered = false;

unsigned long CurrentProcessId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// The process id in a private folder's name; 0 when the name is not one.
unsigned long OwnerOf(const std::string& name) {
    const size_t prefix = sizeof PRIVATE_FOLDER_PREFIX - 1;
    if (name.compare(0, prefix, PRIVATE_FOLDER_PREFIX) != 0)
        return 0;
    size_t end = prefix;
    unsigned long pid = 0;
    // In "veltrane-4711-a8Zq3x" the digits run from index 9 to 12 and the dash must stand at 13,
    // which gives 4711. An eleventh digit would stand where the dash is expected, so such a name
    // gives 0.
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])) &&
           end - prefix < 10)
        pid = pid * 10 + static_cast<unsigned long>(name[end++] - '0');
    // The upper bound keeps the id positive as a pid_t; kill would take a negative one for a
    // process group.
    const bool wellFormed =
        end > prefix && end < name.size() && name[end] == '-' && pid <= 0x7FFFFFFFul;
    return wellFormed ? pid : 0;
}

// Whether a process with this id runs; when in doubt, it does.
bool ProcessRuns(unsigned long pid) {
#ifdef _WIN32
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Only an invalid parameter says that there is no such process; a refused access means that
    // there is one.
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so its exit
    // code decides.
    const bool runs = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
#else
    // Signal 0 delivers nothing and only tests; EPERM means that the process exists but belongs to
    // another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

// A real folder (not a link to one) that this user owns.
bool IsOwnFolder(const fs::path& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsOwnedByCurrentUser(path.wstring());
#else
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
#endif
}

#ifdef _WIN32
std::string SystemTempFolder() {
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return length > 0 && length <= MAX_PATH ? ToUtf8(std::wstring_view(path, length)) : "";
}

// Letters and digits that no other process can foresee.
std::string RandomPart() {
    constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string part;
    for (int i = 0; i < 6; ++i)
        part += LETTERS[random() % (sizeof LETTERS - 1)];
    return part;
}
#else
std::string SystemTempFolder() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    return ec ? std::string() : base.u8string();
}
#endif

} // namespace

std::string MakePrivateFolderIn(const std::string& base) {
    const std::string name = PRIVATE_FOLDER_PREFIX + std::to_string(CurrentProcessId()) + "-";
#ifdef _WIN32
    // The user's own %TEMP% may be another's too when TMP names a shared folder.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::u8path(base) / fs::u8path(name + RandomPart());
        if (CreatePrivateFolder(candidate.wstring()))
            return candidate.u8string();
        // Only a name already taken is worth another random part; any other error ends the
        // attempts.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
#else
    const std::string pattern = (fs::u8path(base) / (name + "XXXXXX")).string();
    // mkdtemp writes the letters it chose over the X's, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) // mode 0700
        return {};
    return std::string(buffer.data());
#endif
}

int RemoveStaleTempFolders(const std::string& base) {
    const std::string folder = base.empty() ? SystemTempFolder() : base;
    if (folder.empty())
        return 0;
    // Names first: removing while iterating would disturb the iteration.
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const unsigned long pid = OwnerOf(it->path().filename().u8string());
        // An id of 0 is dropped before ProcessRuns, since kill would take it for the caller's own
        // process group.
        if (pid != 0 && pid != CurrentProcessId() && !ProcessRuns(pid) && IsOwnFolder(it->path()))
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        fs::remove_all(path, ec);
        // A folder that could not be removed completely is not counted, and the rest are still
        // tried.
        removed += ec ? 0 : 1;
    }
    return removed;
}

int GetPrivateTempFolder(std::string& folder) {
    // Held until the folder is made, so two threads that ask first at the same time get the same
    // one.
    std::lock_guard<std::mutex> lock(g_tempMutex);
    if (g_tempFolder.empty()) {
        const std::string base = SystemTempFolder();
        if (base.empty())
            return 0;
        // Whatever mode this run is in, what a crashed run left goes first.
        RemoveStaleTempFolders(base);
        g_tempFolder = MakePrivateFolderIn(base);
        if (g_tempFolder.empty())
            return 0;
        if (!g_removalRegistered)
            g_removalRegistered = std::atexit(RemovePrivateTempFolder) == 0;
    }
    folder = (fs::u8path(g_tempFolder) / "").u8string();
    return 1;
}

void RemovePrivateTempFolder() {
    std::lock_guard<std::mutex> lock(g_tempMutex);
    if (g_tempFolder.empty())
        return;
    std::error_code ec;
    fs::remove_all(fs::u8path(g_tempFolder), ec);
    // Forgotten even when the removal failed, so the next request makes a new folder.
    g_tempFolder.clear();
}

} // namespace platform
