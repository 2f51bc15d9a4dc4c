#pragma once

#include "report/CellSource.h"
#include "report/ReportSettings.h"

#include <cstddef>
#include <iosfwd>
#include <string>

// Shown, with REPORT_ERROR_CAPTION and the error icon, when the HTML report
// cannot be created or written whole.
constexpr char HTML_REPORT_ERROR_TEXT[] =
    "Failed to create file for saving Firefox history list.\nMake sure you have specified "
    "valid file path.";

// Cells are read into a buffer of this size, so at most 999 bytes of each are written.
constexpr size_t HTML_CELL_BUFFER = 1000;

// Writes the rows of list as one HTML page, with "\n" line ends.
void WriteHtmlReport(const CCellSource& list, std::ostream& out, const CReportSettings& settings);

// Writes the HTML report to path (CR LF line ends). Returns 1 on success; 0
// with error set to HTML_REPORT_ERROR_TEXT when the file could not be created
// or written whole.
int WriteHtmlReport(const CCellSource& list, const std::string& path,
                    const CReportSettings& settings, std::string& error);
