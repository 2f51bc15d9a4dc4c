#pragma once

#include "report/CellSource.h"
#include "report/ReportSettings.h"

#include <cstddef>
#include <iosfwd>
#include <string>

// Shown, with REPORT_ERROR_CAPTION and the error icon, when the text report
// cannot be created or written whole. The XML report shows the same text.
constexpr char TEXT_REPORT_ERROR_TEXT[] =
    "Failed to create file for saving the Firefox history list.\nMake sure you have specified "
    "valid file path.";

// Cells are read into a buffer of this size, so at most 9999 bytes of each are written.
constexpr size_t TEXT_CELL_BUFFER = 10000;

// Writes the rows of list as a plain text report, with "\n" line ends.
void WriteTextReport(const CCellSource& list, std::ostream& out, const CReportSettings& settings);

// Writes the text report to path (CR LF line ends). Returns 1 on success; 0
// with error set to TEXT_REPORT_ERROR_TEXT when the file could not be created
// or written whole.
int WriteTextReport(const CCellSource& list, const std::string& path,
                    const CReportSettings& settings, std::string& error);
