#include "FileIdentity.h"

#ifdef _WIN32
#include "WideText.h"
#include "WinHandle.h"

#include <vector>
#else
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#endif

namespace platform {

// The paths are not compared, so two hard links to one file count as the same file.
bool SameFile(const CFileIdentity& a, const CFileIdentity& b) {
    return a.IsKnown() && b.IsKnown() && a.device == b.device && a.file == b.file;
}

#ifdef _WIN32

namespace {

// GetFinalPathNameByHandle's path without its \\?\ prefix.
std::string PlainPath(std::wstring path) {
    static const std::wstring UNC = L"\\\\?\\UNC\\";
    static const std::wstring LONG = L"\\\\?\\";
    // The UNC prefix begins with the shorter one, so it is tested first: \\?\UNC\server\share\a
    // becomes \\server\share\a, and \\?\C:\a becomes C:\a.
    if (path.compare(0, UNC.size(), UNC) == 0)
        path = L"\\\\" + path.substr(UNC.size());
    else if (path.compare(0, LONG.size(), LONG) == 0)
        path = path.substr(LONG.size());
    return ToUtf8(path);
}

} // namespace

bool ReadFileIdentity(const std::string& path, CFileIdentity& identity) {
    identity = CFileIdentity();
    // 1. The file itself, links followed, opened for its attributes only.
    CWinHandle file(CreateFileW(ToUtf16(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!IsValid(file))
        return false;
    // 2. Its volume and index.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // 3. The path it has on its volume.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return false;
        // On success the length leaves out the terminator and is below the buffer's size;
        // otherwise it is the size needed, and the call is repeated with a larger buffer.
        if (length < buffer.size()) {
            identity.realPath = PlainPath(std::wstring(buffer.data(), length));
            break;
        }
        buffer.resize(length + 1);
    }
    identity.device = info.dwVolumeSerialNumber;
    // The high half goes above the low 32 bits: high 1 and low 2 give 4294967298.
    identity.file = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

#else

bool ReadFileIdentity(const std::string& path, CFileIdentity& identity) {
    identity = CFileIdentity();
    // Given null, realpath allocates the result with malloc, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    struct stat info {};
    // The resolved path is examined, not the one passed in, so the numbers belong to the path that
    // is stored.
    if (!real || stat(real.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity.realPath = real.get();
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.file = static_cast<uint64_t>(info.st_ino);
    return true;
}

#endif

bool IsStillFile(const CFileIdentity& identity) {
    CFileIdentity now;
    return ReadFileIdentity(identity.realPath, now) && SameFile(now, identity) &&
           now.realPath == identity.realPath;
}

} // namespace platform
