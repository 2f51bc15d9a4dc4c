#pragma once

#include <cstddef>
#include <string_view>

// Text helpers every layer uses; the bytes are UTF-8.
namespace platform {

// Removes white space (as isspace finds it in the C locale) from both ends.
std::string_view Trim(std::string_view text);

// The longest prefix of text of at most maxBytes bytes that does not end
// inside a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

} // namespace platform
