#include "FileOps.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

int PathExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::u8path(path), ec) ? 1 : 0;
}

int CopyFileTo(const std::string& src, const std::string& dst) {
    std::error_code ec;
    const fs::path from = fs::u8path(src);
    if (!fs::is_regular_file(from, ec))
        return 0;
    fs::copy_file(from, fs::u8path(dst), fs::copy_options::overwrite_existing, ec);
    return ec ? 0 : 1;
}

int RemoveFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(fs::u8path(path), ec) ? 1 : 0;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace platform
