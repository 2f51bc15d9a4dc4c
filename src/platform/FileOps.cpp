/*
 * Wraps the file system for UTF-8 paths, mostly answering 1 for success and 0 for failure. At its
 * centre is CFileReader: Open accepts only a regular file and notes its size and the extents that
 * hold data, and CopyTo then writes the copy, so Open must have succeeded first. On Windows the
 * copy goes by path. Elsewhere the file stays open between the two calls, so the copy reads the
 * file that Open examined even if its name has since been given to another.
 */
#include "FileOps.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include "WideText.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr char FOLDER_PHRASE[] = "it is a folder";
constexpr char NOT_REGULAR_PHRASE[] = "it is not a regular file";

// The system's text for an error, starting in lower case to follow a colon.
std::string ErrorPhrase(const std::error_code& error) {
    std::string text = error.message();
    // The cast keeps tolower within its domain, as a plain char may be negative: "Permission
    // denied" becomes "permission denied".
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

#ifndef _WIN32
constexpr size_t COPY_BUFFER_BYTES = size_t(1) << 20;

std::string ErrnoPhrase(int error) {
    return ErrorPhrase(std::error_code(error, std::generic_category()));
}

// For modes already known not to be a regular file.
std::string TypePhrase(mode_t mode) {
    return S_ISDIR(mode) ? FOLDER_PHRASE : NOT_REGULAR_PHRASE;
}

// Writes at a given offset without using the file position, so places skipped between calls are
// left as holes.
int WriteAll(int out, const char* data, size_t bytes, uint64_t offset) {
    while (bytes > 0) {
        const ssize_t written = pwrite(out, data, bytes, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero bytes written is also a failure, since trying again might never end.
        if (written <= 0)
            return 0;
        data += written;
        bytes -= static_cast<size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return 1;
}

// Copies the parts of in that hold data to the same places in out.
int CopyExtents(int in, const std::vector<CFileReader::CExtent>& extents, int out) {
    std::vector<char> buffer(COPY_BUFFER_BYTES);
    // With extents of 4096 bytes at 0 and at 1048576, only 8192 bytes are written and the gap
    // between them stays unwritten in out.
    for (const CFileReader::CExtent& extent : extents) {
        uint64_t done = 0;
        while (done < extent.length) {
            const size_t want =
                static_cast<size_t>(std::min<uint64_t>(buffer.size(), extent.length - done));
            const ssize_t got =
                pread(in, buffer.data(), want, static_cast<off_t>(extent.offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return 0;
            if (got == 0)
                return 1; // the file has become shorter since it was measured
            if (!WriteAll(out, buffer.data(), static_cast<size_t>(got), extent.offset + done))
                return 0;
            done += static_cast<uint64_t>(got);
        }
    }
    return 1;
}
#endif

} // namespace

int PathExists(const std::string& path) {
    if (path.empty())
        return 0;
    // A failed lookup, such as one in a folder that may not be searched, counts as existing, so
    // the name is not taken for a free one.
    std::error_code ec;
    const bool exists = fs::exists(fs::u8path(path), ec);
    // ec is left clear for a missing name and set when the lookup itself failed.
    return exists || ec ? 1 : 0;
}

int CopyFileTo(const std::string& src, const std::string& dst) {
    CFileReader reader;
    std::string why;
    // The reason for a failure is dropped; the reader closes the source when it goes out of scope.
    return reader.Open(src, why) && reader.CopyTo(dst) ? 1 : 0;
}

// An absolute name replaces the folder: on Linux "/a" with "b" gives "/a/b", but with "/b" it
// gives "/b".
std::string JoinPath(const std::string& folder, const std::string& name) {
    return (fs::u8path(folder) / fs::u8path(name)).u8string();
}

// "/a/b" gives "/a"; a bare name such as "b" gives an empty string.
std::string ParentFolder(const std::string& path) {
    return fs::u8path(path).parent_path().u8string();
}

CFilePtr OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
    // The narrow fopen would read the path in the program's code page, so both texts are passed as
    // UTF-16.
    return CFilePtr(_wfopen(ToUtf16(path).c_str(), ToUtf16(mode).c_str()));
#else
    return CFilePtr(std::fopen(path.c_str(), mode));
#endif
}

int RemoveFile(const std::string& path) {
    std::error_code ec;
    // Also 0 when there was nothing to remove; an empty folder is removed like a file.
    return fs::remove(fs::u8path(path), ec) ? 1 : 0;
}

#ifdef _WIN32
int SyncFolder(const std::string& folder) {
    std::error_code ec;
    // Nothing is flushed on Windows: 1 says only that the folder exists.
    return fs::is_directory(fs::u8path(folder), ec) ? 1 : 0;
}
#else
int SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // Syncing a folder makes the names created, renamed or removed in it durable; the files'
    // contents need their own sync.
    int synced = fsync(fd);
    while (synced != 0 && errno == EINTR)
        synced = fsync(fd);
    close(fd);
    return synced == 0 ? 1 : 0;
}
#endif

int FreeSpace(const std::string& folder, uint64_t& bytes) {
    std::error_code ec;
    const fs::space_info space = fs::space(fs::u8path(folder), ec);
    if (ec)
        return 0;
    // The space this user may fill, which can be less than all that is free; bytes is left alone
    // on failure.
    bytes = space.available;
    return 1;
}

// For a file with holes this is less than its size.
uint64_t CFileReader::DataBytes() const {
    uint64_t bytes = 0;
    for (const CExtent& extent : m_extents)
        bytes += extent.length;
    return bytes;
}

#ifdef _WIN32

CFileReader::~CFileReader() = default;

int CFileReader::Open(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::path file = fs::u8path(path);
    const fs::file_status status = fs::status(file, ec);
    if (ec) {
        why = ErrorPhrase(ec);
        return 0;
    }
    if (!fs::is_regular_file(status)) {
        why = fs::is_directory(status) ? FOLDER_PHRASE : NOT_REGULAR_PHRASE;
        return 0;
    }
    m_size = fs::file_size(file, ec);
    if (ec) {
        why = ErrorPhrase(ec);
        return 0;
    }
    m_path = path;
    // One extent covers the whole file, so DataBytes equals the size here.
    m_extents = {{0, m_size}};
    return 1;
}

int CFileReader::CopyTo(const std::string& dst) const {
    std::error_code ec;
    const fs::path to = fs::u8path(dst);
    // copy_file refuses an existing target, so the old one goes first; if it cannot be removed,
    // the copy fails and reports it.
    fs::remove(to, ec);
    if (!fs::copy_file(fs::u8path(m_path), to, ec)) {
        fs::remove(to, ec);
        return 0;
    }
    // The copy takes over a read-only attribute from the source; this clears it so that the copy
    // can be changed and deleted. A failure here does not undo the copy.
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
    return 1;
}

#else

CFileReader::~CFileReader() {
    if (m_fd >= 0)
        close(m_fd);
}

int CFileReader::Open(const std::string& path, std::string& why) {
    // 1. Look before opening: opening a device or a pipe may wait or act.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        why = ErrnoPhrase(errno);
        return 0;
    }
    if (!S_ISREG(info.st_mode)) {
        why = TypePhrase(info.st_mode);
        return 0;
    }
    // 2. Open without waiting, in case the name now leads to a pipe, and look again.
    m_fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        why = ErrnoPhrase(errno);
        return 0;
    }
    // Asked of the descriptor, not the name, so the answer is about the file actually opened.
    const bool measured = fstat(m_fd, &info) == 0;
    if (!measured || !S_ISREG(info.st_mode)) {
        // errno is read before close, which may change it.
        why = measured ? TypePhrase(info.st_mode) : ErrnoPhrase(errno);
        close(m_fd);
        // Keeps the destructor from closing a number that may by then belong to another file.
        m_fd = -1;
        return 0;
    }
    m_path = path;
    m_size = static_cast<uint64_t>(info.st_size);
    // 3. The parts that hold data; without a map of holes, all of it.
    m_extents.clear();
    const off_t size = info.st_size;
    off_t at = 0;
    // Each round finds the next data and the hole after it. For 10000 bytes with a hole from 4096
    // to 8192, the extents are 4096 bytes at 0 and 1808 at 8192. An empty file gets none.
    while (at < size) {
#ifdef SEEK_DATA
        const off_t data = lseek(m_fd, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break; // only a hole is left
        // Where the search is not supported, or the data found lies past the measured size, the
        // rest counts as data, so nothing is left out.
        if (data < 0 || data >= size) {
            m_extents.push_back({static_cast<uint64_t>(at), static_cast<uint64_t>(size - at)});
            break;
        }
        off_t hole = lseek(m_fd, data, SEEK_HOLE);
        // Covers a failed search too, which gives -1; hole is then always beyond data, so the loop
        // moves forward.
        if (hole <= data || hole > size)
            hole = size;
#else
        const off_t data = at;
        const off_t hole = size;
#endif
        m_extents.push_back({static_cast<uint64_t>(data), static_cast<uint64_t>(hole - data)});
        at = hole;
    }
    return 1;
}

int CFileReader::CopyTo(const std::string& dst) const {
    if (m_fd < 0)
        return 0;
    // A new file, so that nothing already at dst (a link, another's file) is written through.
    unlink(dst.c_str());
    // O_EXCL makes the open fail if something has taken the name since unlink. The umask can take
    // bits away from 0600, so fchmod sets them again below.
    const int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0)
        return 0;
    // The size set last leaves a trailing hole a hole.
    const bool copied = fchmod(out, 0600) == 0 && CopyExtents(m_fd, m_extents, out) &&
                        ftruncate(out, static_cast<off_t>(m_size)) == 0;
    // Closed whatever happened before; close can report a write error that came late, so it counts
    // towards success.
    const bool closed = close(out) == 0;
    if (copied && closed)
        return 1;
    // A partial copy is not left behind.
    unlink(dst.c_str());
    return 0;
}

#endif

} // namespace platform
