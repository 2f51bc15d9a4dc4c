#pragma once

#include "report/ReportTypes.h"

#include <string>

// The same list as one filter string: label and pattern pairs joined by "|",
// ended by "||".
constexpr char REPORT_FILTER[] = "HTML File (*.html)|*.html|Text File (*.txt)|*.txt|"
                                 "XML File (*.xml)|*.xml|CSV File (*.csv)|*.csv||";

// The file a report of type typeIndex is written to when the user chose
// chosenPath in the save dialog: the chosen folder, the separator, the chosen
// name without its last extension, and the type's extension. Every separator
// is the system's ("C:/a\\b" gives "C:\\a\\b" on Windows). So the typed
// extension is always replaced ("my.report" gives "my.html", "a.b.c" gives
// "a.b.html"). Returns "" for a type index outside 1 to 4.
std::string BuildReportPath(const std::string& chosenPath, int typeIndex);
