#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

// Paths and texts are UTF-8 inside the program and UTF-16 at the Win32 API.
namespace platform {

// Invalid UTF-8 becomes U+FFFD; an empty text stays empty.
std::wstring ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::wstring_view text);

} // namespace platform

#endif
