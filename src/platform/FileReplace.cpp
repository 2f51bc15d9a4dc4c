#include "FileReplace.h"

#include "FileOps.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <system_error>

#ifdef _WIN32
#include "WideText.h"
#include "WinHandle.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr size_t SUFFIX_LENGTH = 6;
constexpr int NAME_TRIES = 100;
constexpr char SUFFIX_CHARACTERS[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string SystemPhrase(int error) {
    std::string text = std::error_code(error, std::system_category()).message();
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string NewName(const std::string& path) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof SUFFIX_CHARACTERS - 2);
    std::string name = path + REPLACEMENT_MARK;
    for (size_t i = 0; i < SUFFIX_LENGTH; ++i)
        name += SUFFIX_CHARACTERS[pick(random)];
    return name;
}

#ifdef _WIN32

// Writes the new file whole and on the disk, then moves it over the old one.
int WriteAndMove(const std::string& path, std::string_view bytes, std::string& why) {
    // 1. A new file of a name nobody has.
    std::string temporary;
    CWinHandle file;
    for (int i = 0; i < NAME_TRIES && !IsValid(file); ++i) {
        temporary = NewName(path);
        file.reset(CreateFileW(ToUtf16(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!IsValid(file) && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (!IsValid(file)) {
        why = SystemPhrase(static_cast<int>(GetLastError()));
        return 0;
    }
    // 2. The bytes, on the disk.
    DWORD written = 0;
    const bool whole =
        bytes.size() <= MAXDWORD &&
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(file.get());
    const DWORD error = GetLastError();
    file.reset();
    // 3. In its place at once.
    if (whole && MoveFileExW(ToUtf16(temporary).c_str(), ToUtf16(path).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 1;
    why = SystemPhrase(static_cast<int>(whole ? GetLastError() : error));
    DeleteFileW(ToUtf16(temporary).c_str());
    return 0;
}

#else

// Writes the new file whole and on the disk, then renames it over the old one.
int WriteAndMove(const std::string& path, std::string_view bytes, std::string& why) {
    // 1. A new file of a name nobody has, with the old one's mode.
    struct stat old {};
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    std::string temporary;
    int fd = -1;
    for (int i = 0; i < NAME_TRIES && fd < 0; ++i) {
        temporary = NewName(path);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        why = SystemPhrase(errno);
        return 0;
    }
    // 2. The bytes, on the disk.
    bool whole = fchmod(fd, mode) == 0;
    for (size_t done = 0; whole && done < bytes.size();) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        whole = wrote > 0;
        done += whole ? static_cast<size_t>(wrote) : 0;
    }
    whole = whole && fsync(fd) == 0;
    const int error = errno;
    whole = close(fd) == 0 && whole;
    // 3. In its place at once.
    if (whole && rename(temporary.c_str(), path.c_str()) == 0)
        return 1;
    why = SystemPhrase(whole ? errno : error);
    unlink(temporary.c_str());
    return 0;
}

#endif

} // namespace

int ReplaceFileWhole(const std::string& path, std::string_view bytes, std::string& why) {
    if (!WriteAndMove(path, bytes, why))
        return 0;
    // The new name lasts through a power cut too; the file is replaced either way.
    SyncFolder(ParentFolder(path));
    return 1;
}

bool IsReplacementOf(std::string_view name, std::string_view original) {
    const std::string_view mark = REPLACEMENT_MARK;
    if (name.size() != original.size() + mark.size() + SUFFIX_LENGTH ||
        name.substr(0, original.size()) != original ||
        name.substr(original.size(), mark.size()) != mark)
        return false;
    const std::string_view suffix = name.substr(original.size() + mark.size());
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace platform
