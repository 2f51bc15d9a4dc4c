#pragma once

#include <string>
#include <string_view>

// File services the program needs, by narrow (UTF-8 on POSIX) path.
// Results are 1 for success and 0 for failure.
namespace platform {

// A file or folder exists at path.
int PathExists(const std::string& path);

// Copies the regular file src to dst, replacing dst. Fails for a folder.
int CopyFileTo(const std::string& src, const std::string& dst);

// Deletes the file at path; a missing file counts as failure.
int RemoveFile(const std::string& path);

// Removes white space from both ends.
std::string_view Trim(std::string_view text);

} // namespace platform
