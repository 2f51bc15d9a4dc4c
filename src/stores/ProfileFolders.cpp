#include "ProfileFolders.h"

#include "platform/BrowserFolders.h"
#include "platform/FirefoxFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder holding profiles.ini above the profile, if any.
fs::path ProfilesRootAbove(const fs::path& profile) {
    std::error_code ec;
    for (fs::path folder = profile.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / platform::PROFILES_INI_NAME, ec))
            return folder;
        if (folder == folder.parent_path())
            break;
    }
    return {};
}

// A browser's own folder keeps the local half of its profiles apart.
fs::path LocalRootOf(const fs::path& root) {
    for (const platform::CBrowserFolder& folder : platform::BrowserFolders())
        if (!folder.localRoot.empty() && fs::u8path(folder.folder) == root)
            return fs::u8path(folder.localRoot);
    return {};
}

} // namespace

CProfileFolders FoldersOfHistoryFile(const std::string& historyPath) {
    // 1. The profile is the history file's folder.
    const fs::path profile = fs::u8path(historyPath).parent_path();
    CProfileFolders folders{profile.u8string(), profile.u8string()};
    // 2. A browser's own folders keep the local half apart, at the same place
    //    relative to their root; a profile elsewhere keeps it in itself.
    const fs::path root = ProfilesRootAbove(profile);
    if (root.empty())
        return folders;
    const fs::path localRoot = LocalRootOf(root);
    std::error_code ec;
    const fs::path local = localRoot / profile.lexically_relative(root);
    if (!localRoot.empty() && fs::is_directory(local, ec))
        folders.local = local.u8string();
    return folders;
}
