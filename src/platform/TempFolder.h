#pragma once

#include <string>

namespace platform {

// This process's own temporary folder (mode 0700, made with mkdtemp inside the
// system temporary folder), created on first use. A shared, predictable name
// could be pre-created or linked by another local user.
// Writes the folder, ending in the path separator, into folder; 1 on success.
int GetPrivateTempFolder(std::string& folder);

// Removes the folder and whatever is left in it; also runs at normal exit.
void RemovePrivateTempFolder();

// Joins a folder and a name with the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace platform
