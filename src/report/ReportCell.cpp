#include "report/ReportCell.h"

#include "platform/Text.h"
#include "report/RowText.h"

#include <ostream>

#include <string_view>

std::string_view ReadCell(const CCellSource& list, int row, int col, size_t bufferSize) {
    const std::string_view text = list.itemText(row, col);
    // Size 0 is handled apart, as 0 - 1 would wrap to a huge limit.
    return bufferSize > 0 ? platform::Utf8Prefix(text, bufferSize - 1) : std::string_view();
}

void WriteReportRows(
    const CCellSource& list, std::ostream& out,
    const std::function<void(const CCellSource& list, int row, CRowText& text)>& writeRow) {
    CRowText text;
    for (int row = 0; row < list.itemCount() && out; ++row) {
        list.prefetchItem(row + REPORT_PREFETCH_ROWS);
        writeRow(list, row, text);
        text.WriteTo(out);
    }
}
