#pragma once

#include "report/CellSource.h"
#include "report/ReportSettings.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// Shown, with REPORT_ERROR_CAPTION and the error icon, when the XML report
// cannot be created or written whole; the same text as the text report's.
constexpr char XML_REPORT_ERROR_TEXT[] =
    "Failed to create file for saving the Firefox history list.\nMake sure you have specified "
    "valid file path.";

// Cells are read into a buffer of this size, so at most 9999 bytes of each are written.
constexpr size_t XML_CELL_BUFFER = 10000;

// Writes text as element content: & < > as entity references, and anything
// XML 1.0 does not allow in a document (control characters other than tab,
// LF and CR, U+FFFE, U+FFFF, bytes that are no UTF-8) left out.
void WriteXmlText(std::ostream& out, std::string_view text);

// Writes the rows of list as an XML document, with "\n" line ends.
void WriteXmlReport(const CCellSource& list, std::ostream& out, const CReportSettings& settings);

// Writes the XML report to path (CR LF line ends). Returns 1 on success; 0
// with error set to XML_REPORT_ERROR_TEXT when the file could not be created
// or written whole.
int WriteXmlReport(const CCellSource& list, const std::string& path,
                   const CReportSettings& settings, std::string& error);
