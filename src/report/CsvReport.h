#pragma once

#include "report/CellSource.h"
#include "report/ReportSettings.h"

#include <iosfwd>
#include <string>

// Shown, with REPORT_ERROR_CAPTION and the error icon, when the CSV report
// cannot be created or written whole.
constexpr char CSV_REPORT_ERROR_TEXT[] =
    "Failed to create CSV file for exporting the history list.\nMake sure you have specified "
    "valid file path.";

constexpr char CSV_HEADER[] = "Website Visit Count, Visited Date, Website Title, Website URL\n";

// Writes the rows of list as comma-separated values, with "\n" line ends.
// Cells are read whole. The settings are not used: a CSV file has no footer.
void WriteCsvReport(const CCellSource& list, std::ostream& out, const CReportSettings& settings);

// Writes the CSV report to path (CR LF line ends). Returns 1 on success; 0
// with error set to CSV_REPORT_ERROR_TEXT when the file could not be created
// or written whole.
int WriteCsvReport(const CCellSource& list, const std::string& path,
                   const CReportSettings& settings, std::string& error);
