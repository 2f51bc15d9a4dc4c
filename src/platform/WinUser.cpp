/*
 * Tells whether a process or a path belongs to the current user, and makes folders whose access
 * list names that user alone. The user, the default owner and the session are read once for this
 * process and then shared by the checks. A SID that could not be read is null and matches nothing,
 * and without the user's SID no folder is made.
 */
#include "WinUser.h"

#ifdef _WIN32

#include "WinHandle.h"

#include <aclapi.h>
#include <vector>

namespace platform {

namespace {

// A token's information of one class, in a buffer of the size it asks for.
std::vector<BYTE> TokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
    DWORD size = 0;
    // This call is expected to fail: with no buffer it only stores the size needed.
    GetTokenInformation(token, kind, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size))
        buffer.clear();
    return buffer;
}

// The current process's user and the owner its new files get.
struct CCurrentUser {
    // Both buffers are kept whole because the SIDs handed out below point into them.
    std::vector<BYTE> user;  // TOKEN_USER
    std::vector<BYTE> owner; // TOKEN_OWNER
    DWORD session = 0;

    CCurrentUser() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        const CWinHandle owned(token);
        user = TokenInformation(token, TokenUser);
        owner = TokenInformation(token, TokenOwner);
        ProcessIdToSessionId(GetCurrentProcessId(), &session);
    }
    PSID UserSid() const {
        return user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
    }
    PSID OwnerSid() const {
        return owner.empty() ? nullptr : reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner;
    }
};

const CCurrentUser& CurrentUser() {
    static const CCurrentUser user;
    return user;
}

bool SameSid(PSID a, PSID b) {
    return a && b && EqualSid(a, b);
}

} // namespace

bool IsCurrentUsersProcess(HANDLE process) {
    const CCurrentUser& current = CurrentUser();
    DWORD session = 0;
    // The same user can be logged on in several sessions, so the session has to match as well as
    // the user.
    if (!ProcessIdToSessionId(GetProcessId(process), &session) || session != current.session)
        return false;
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return false;
    const CWinHandle owned(token);
    const std::vector<BYTE> user = TokenInformation(token, TokenUser);
    return !user.empty() &&
           SameSid(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, current.UserSid());
}

bool IsOwnedByCurrentUser(const std::wstring& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const CCurrentUser& current = CurrentUser();
    // The default owner counts too: what an elevated administrator creates can belong to the
    // Administrators group instead of the user.
    const bool own = SameSid(owner, current.UserSid()) || SameSid(owner, current.OwnerSid());
    // The owner's SID lies inside the descriptor, so this is freed only after the comparisons.
    LocalFree(descriptor);
    return own;
}

bool CreatePrivateFolder(const std::wstring& path) {
    const PSID user = CurrentUser().UserSid();
    if (!user)
        return false;
    // 1. An access list with one entry: the user may do anything, here and below.
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    // With TRUSTEE_IS_SID this field carries the pointer to the SID, not a name.
    access.Trustee.ptstrName = static_cast<LPWSTR>(user);
    PACL list = nullptr;
    if (SetEntriesInAclW(1, &access, nullptr, &list) != ERROR_SUCCESS)
        return false;
    // 2. Protected, so that nothing granted on the folder above is added to it.
    SECURITY_DESCRIPTOR descriptor;
    // The descriptor only points to the list and does not copy it, so the list must live until the
    // folder is made.
    const bool described =
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE) &&
        SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    // 3. The folder, made with it; an existing one is never taken over.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    // For a path that exists CreateDirectoryW fails with ERROR_ALREADY_EXISTS, which
    // MakePrivateFolderIn takes as the sign to try another name.
    const bool made = described && CreateDirectoryW(path.c_str(), &attributes);
    LocalFree(list);
    return made;
}

} // namespace platform

#endif
