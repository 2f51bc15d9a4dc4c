#pragma once

#include <string>

namespace platform {

// Every private folder is named this prefix, the owning process's id, a dash
// and a random part ("veltrane-4711-a8Zq3x"), so that a later run can tell
// whose it is.
constexpr char PRIVATE_FOLDER_PREFIX[] = "veltrane-";

// This process's own temporary folder inside the system's (mode 0700, made
// with mkdtemp; on Windows, inside GetTempPathW's folder, with an access list
// that lets in the user alone), created on first use, after the folders of
// processes that are gone are removed. A shared, predictable name could be
// pre-created or linked by another local user.
// Writes the folder, ending in the path separator, into folder; 1 on success.
int GetPrivateTempFolder(std::string& folder);

// Removes the folder and whatever is left in it; also runs at normal exit.
void RemovePrivateTempFolder();

// Makes a new private folder for this process inside base; "" on failure.
std::string MakePrivateFolderIn(const std::string& base);

// Removes the private folders inside base (the system temporary folder when
// empty) that belong to this user and whose process is gone: what a run that
// crashed or was killed left behind, working copies of history included.
// A folder of a running process is never touched. Returns how many went.
int RemoveStaleTempFolders(const std::string& base = std::string());

} // namespace platform
