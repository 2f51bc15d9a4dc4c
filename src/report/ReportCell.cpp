#include "report/ReportCell.h"

#include "platform/Text.h"

#include <string_view>

std::string ReadCell(const CCellSource& list, int row, int col, size_t bufferSize) {
    std::string text = list.itemText(row, col);
    const size_t kept = bufferSize > 0 ? platform::Utf8Prefix(text, bufferSize - 1).size() : 0;
    text.resize(kept);
    return text;
}
