#pragma once

#include <filesystem>
#include <string>

// A path of the program's own, UTF-8 as the program keeps it, for the
// standard library (on Windows a plain std::string would be taken in the
// system code page).
inline std::filesystem::path U8(const std::string& path) {
    return std::filesystem::u8path(path);
}

// The platform's path separator, as the program joins paths with it.
#ifdef _WIN32
constexpr char SEPARATOR[] = "\\";
#else
constexpr char SEPARATOR[] = "/";
#endif

// A folder of the test's own in the system's temporary folder, removed with
// everything in it. Only the owner may use it.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;
    std::string File(const std::string& name) const { return m_path + SEPARATOR + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Names in a folder, sorted and joined by spaces.
std::string ListFolder(const std::string& path);
