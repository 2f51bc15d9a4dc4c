#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A file as the system knows it, whatever path names it: a file moved over
// it, or a link put in its place, is another file.
struct CFileIdentity {
    std::string realPath; // the path with every link resolved
    uint64_t device = 0;  // the volume's serial number on Windows
    uint64_t file = 0;    // the inode; the file index on Windows

    bool IsKnown() const { return !realPath.empty(); }
};

// Both name the same file on the same device.
bool SameFile(const CFileIdentity& a, const CFileIdentity& b);

// The identity of the regular file that path names now; false when it names
// none, or nothing that can be read.
bool ReadFileIdentity(const std::string& path, CFileIdentity& identity);

// Whether the file at its real path is still that file: not deleted, not
// replaced, and not a link to another.
bool IsStillFile(const CFileIdentity& identity);

} // namespace platform
