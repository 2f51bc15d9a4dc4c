/*
 * Gives tests a scratch folder that lives as long as its object, and whole-file reading, writing
 * and listing by UTF-8 paths.
 */
#include "TestFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#ifdef _WIN32
#include <random>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

CScratchDir::CScratchDir() {
#ifdef _WIN32
    // The user's temporary folder is the user's own.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("veltrane-test-" + std::to_string(random()));
        std::error_code ec;
        // create_directory returns false for a folder that already exists, so a name in use is not
        // adopted; another random one is tried, up to 100 times.
        if (fs::create_directory(candidate, ec))
            m_path = candidate.u8string();
    }
#else
    std::string pattern = (fs::temp_directory_path() / "veltrane-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()))
        m_path = buffer.data();
#endif
}

CScratchDir::~CScratchDir() {
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(U8(m_path), ec);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(U8(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(U8(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing folder lists as empty instead of throwing.
    for (const auto& entry : fs::directory_iterator(U8(path), ec))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& name : names)
        joined += name + " ";
    // Each name is followed by a space, the last too: files b and a give "a b ".
    return joined;
}
