#pragma once

#include <string>

// The report types, by their 1-based position in the save dialog's type list.
enum ReportType {
    REPORT_TYPE_HTML = 1,
    REPORT_TYPE_TEXT = 2,
    REPORT_TYPE_XML = 3,
    REPORT_TYPE_CSV = 4,
};

struct CReportTypeInfo {
    const char* label;     // as listed in the save dialog
    const char* pattern;   // the dialog's filter for the type
    const char* extension; // what the final path ends with
};

constexpr int REPORT_TYPE_COUNT = 4;

// In dialog order: entry i describes type index i + 1.
constexpr CReportTypeInfo REPORT_TYPES[REPORT_TYPE_COUNT] = {
    {"HTML File (*.html)", "*.html", ".html"},
    {"Text File (*.txt)", "*.txt", ".txt"},
    {"XML File (*.xml)", "*.xml", ".xml"},
    {"CSV File (*.csv)", "*.csv", ".csv"},
};

// The same list as one filter string: label and pattern pairs joined by "|",
// ended by "||".
constexpr char REPORT_FILTER[] = "HTML File (*.html)|*.html|Text File (*.txt)|*.txt|"
                                 "XML File (*.xml)|*.xml|CSV File (*.csv)|*.csv||";

// The type's entry for a type index of 1 to 4; nullptr for any other.
const CReportTypeInfo* ReportTypeInfo(int typeIndex);

// The file a report of type typeIndex is written to when the user chose
// chosenPath in the save dialog: the chosen folder, the separator, the chosen
// name without its last extension, and the type's extension. So the typed
// extension is always replaced ("my.report" gives "my.html", "a.b.c" gives
// "a.b.html"). Returns "" for a type index outside 1 to 4.
std::string BuildReportPath(const std::string& chosenPath, int typeIndex);
