#pragma once

#include <string>

// A folder of the test's own, removed with everything in it.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Names in a folder, sorted and joined by spaces.
std::string ListFolder(const std::string& path);
