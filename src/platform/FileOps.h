#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// File services the program needs, by UTF-8 path (UTF-16 at the Win32 API).
// Results are 1 for success and 0 for failure.
namespace platform {

// Joins a folder and a name with the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder that holds path.
std::string ParentFolder(const std::string& path);

// Something may exist at path: 0 only when the name is known to lead nowhere
// (missing, or a dangling link). A name that cannot be looked up (no permission
// on a folder, a loop of links) counts as existing, so that reading it can say why.
int PathExists(const std::string& path);

// Copies the regular file src to dst as CFileReader does; 0 for anything else.
int CopyFileTo(const std::string& src, const std::string& dst);

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

// Opens a file as fopen does (_wfopen on Windows, where fopen takes the
// system code page); empty on failure.
CFilePtr OpenFile(const std::string& path, const char* mode);

// Deletes the file at path; a missing file counts as failure.
int RemoveFile(const std::string& path);

// Makes the names in folder last through a power cut, as after a rename into
// it: on POSIX the folder itself is synced, as SQLite syncs the folder of its
// journal; Windows has no such call for a folder, and 1 is returned. 0 when
// the folder cannot be opened or synced.
int SyncFolder(const std::string& folder);

// Writes the bytes free to this user in the file system of folder; 1 on success.
int FreeSpace(const std::string& folder, uint64_t& bytes);

// A regular file opened to be copied. Opening never waits, as a plain open
// of a named pipe would, and refuses anything but a regular file.
class CFileReader {
public:
    CFileReader() = default;
    ~CFileReader();
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    // 1 when path is a regular file open for reading; 0 with why set to a
    // short lower-case phrase ("permission denied", "it is a folder").
    int Open(const std::string& path, std::string& why);
    // The bytes a copy writes: the file's size less its holes.
    uint64_t DataBytes() const;
    // Writes a copy to dst, replacing it: readable by the owner only (0600),
    // with the holes of a sparse file left as holes. 1 on success; on failure
    // dst is gone.
    int CopyTo(const std::string& dst) const;

    struct CExtent {
        uint64_t offset;
        uint64_t length;
    };

private:
    int m_fd = -1;
    uint64_t m_size = 0;
    std::vector<CExtent> m_extents; // the parts that hold data, in order
    std::string m_path;
};

} // namespace platform
