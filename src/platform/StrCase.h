#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// An ASCII letter in lower case, any other byte as it is: the same on every
// system and in every locale.
constexpr unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The text with its ASCII letters in lower case.
inline std::string AsciiLower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
    return text;
}

// Byte comparisons that fold ASCII letters, other bytes unsigned, as _stricmp
// and _strnicmp do: below zero, zero or above zero.
inline int StrICmp(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline int StrNICmp(std::string_view a, std::string_view b, size_t count) {
    return StrICmp(a.substr(0, std::min(count, a.size())), b.substr(0, std::min(count, b.size())));
}

} // namespace platform
