#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

std::mutex g_tempMutex;
std::string g_tempFolder; // empty until made

std::string MakeFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return {};
#ifdef _WIN32
    // %TEMP% is already private to the user on Windows.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = base / ("veltrane-" + std::to_string(std::rand()));
        if (fs::create_directory(candidate, ec))
            return candidate.u8string();
    }
    return {};
#else
    std::string pattern = (base / "veltrane-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) // mode 0700
        return {};
    return std::string(buffer.data());
#endif
}

} // namespace

int GetPrivateTempFolder(std::string& folder) {
    std::lock_guard<std::mutex> lock(g_tempMutex);
    if (g_tempFolder.empty()) {
        g_tempFolder = MakeFolder();
        if (g_tempFolder.empty())
            return 0;
        std::atexit(RemovePrivateTempFolder);
    }
    folder = (fs::u8path(g_tempFolder) / "").u8string();
    return 1;
}

void RemovePrivateTempFolder() {
    std::lock_guard<std::mutex> lock(g_tempMutex);
    if (g_tempFolder.empty())
        return;
    std::error_code ec;
    fs::remove_all(fs::u8path(g_tempFolder), ec);
    g_tempFolder.clear();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return (fs::u8path(folder) / fs::u8path(name)).u8string();
}

} // namespace platform
