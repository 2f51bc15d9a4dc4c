#pragma once

#ifdef _WIN32

#include <string>
#include <windows.h>

// Who the current user is, in the terms of Windows security: what the POSIX
// side asks of user ids and file modes.
namespace platform {

// Whether a process (opened with PROCESS_QUERY_LIMITED_INFORMATION) runs in
// this session as this user. An elevated process of the user, whose token
// cannot be read, does not.
bool IsCurrentUsersProcess(HANDLE process);

// Whether the file or folder belongs to the current user: its owner is the
// user, or the owner that the user's new files get.
bool IsOwnedByCurrentUser(const std::wstring& path);

// Makes a folder that only the current user may open: its access list grants
// the user everything, passes that on to what is made inside, and takes
// nothing from the folder above. false when it exists or cannot be made.
bool CreatePrivateFolder(const std::wstring& path);

} // namespace platform

#endif
