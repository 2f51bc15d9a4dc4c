/*
 * Gives a source's cell as a view cut to a buffer's size.
 */
#include "report/ReportCell.h"

#include "platform/Text.h"

#include <string_view>

std::string_view ReadCell(const CCellSource& list, int row, int col, size_t bufferSize) {
    const std::string_view text = list.itemText(row, col);
    // Size 0 is handled apart, as 0 - 1 would wrap to a huge limit.
    return bufferSize > 0 ? platform::Utf8Prefix(text, bufferSize - 1) : std::string_view();
}
