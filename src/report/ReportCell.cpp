#include "report/ReportCell.h"

#include <string_view>

namespace {

// The longest prefix of text of at most maxBytes bytes that does not end
// inside a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // A continuation byte (10xxxxxx) right after the cut means a character
    // straddles it: step back to that character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

std::string ReadCell(const CCellSource& list, int row, int col, size_t bufferSize) {
    std::string text = list.itemText(row, col);
    const size_t kept = bufferSize > 0 ? Utf8Prefix(text, bufferSize - 1).size() : 0;
    text.resize(kept);
    return text;
}
