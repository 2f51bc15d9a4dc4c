#pragma once

#include "report/CellSource.h"

#include <cstddef>
#include <string_view>

// The list columns the reports read; the row id (4) and the colours are never written.
enum ReportColumn {
    REPORT_COL_URL = 0,
    REPORT_COL_TITLE = 1,
    REPORT_COL_VISITS = 2,
    REPORT_COL_VISITED_DATE = 3,
};

// A cell as a buffer of bufferSize bytes holds it: at most bufferSize - 1
// bytes, cut on a UTF-8 character boundary.
std::string_view ReadCell(const CCellSource& list, int row, int col, size_t bufferSize);

// How many rows ahead of the one they write the writers ask for: enough for
// memory to answer meanwhile.
constexpr int REPORT_PREFETCH_ROWS = 16;
