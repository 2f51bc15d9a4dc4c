#pragma once

#include "report/CellSource.h"
#include "rows/RowColumns.h"

class CRowText;

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string_view>

// The reports read the columns that HISTORY_COLUMNS marks reported, by
// their numbers there; the row id and the colours are never written.
constexpr bool ReportedColumns(std::initializer_list<HistoryColumn> columns) {
    for (const HistoryColumn col : columns)
        if (!HistoryColumnInfo(col).reported)
            return false;
    return true;
}
static_assert(ReportedColumns({COL_URL, COL_TITLE, COL_VISITS, COL_VISITED_DATE}),
              "the writers write the address, title, visits and date");

// A cell as a buffer of bufferSize bytes holds it: at most bufferSize - 1
// bytes, cut on a UTF-8 character boundary.
std::string_view ReadCell(const CCellSource& list, int row, int col, size_t bufferSize);

// How many rows ahead of the one they write the writers ask for: enough for
// memory to answer meanwhile.
constexpr int REPORT_PREFETCH_ROWS = 16;

// Writes each row of list to out as writeRow gathers its text, asking ahead
// for the rows to come and for the count anew before each row; a failed
// write ends it.
void WriteReportRows(
    const CCellSource& list, std::ostream& out,
    const std::function<void(const CCellSource& list, int row, CRowText& text)>& writeRow);
