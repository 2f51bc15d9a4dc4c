#pragma once

#include "report/CellSource.h"
#include "report/ReportSettings.h"

#include <iosfwd>
#include <string>
#include <string_view>

// The report types, by their 1-based position in the save dialog's type list.
enum ReportType {
    REPORT_TYPE_HTML = 1,
    REPORT_TYPE_TEXT = 2,
    REPORT_TYPE_XML = 3,
    REPORT_TYPE_CSV = 4,
};

// One report type: how the save dialog lists it, the extension of its file,
// the name the command line knows it by, and its writers.
struct CReportType {
    ReportType type;
    const char* name;      // on the command line
    const char* label;     // as listed in the save dialog
    const char* pattern;   // the dialog's filter for the type
    const char* extension; // what the final path ends with
    void (*writeStream)(const CCellSource& list, std::ostream& out,
                        const CReportSettings& settings);
    int (*writeFile)(const CCellSource& list, const std::string& path,
                     const CReportSettings& settings, std::string& error);
};

constexpr int REPORT_TYPE_COUNT = 4;

// In the save dialog's order.
extern const CReportType REPORT_TYPES[REPORT_TYPE_COUNT];

// The type of a type index of 1 to 4, or of a command-line name; nullptr for
// any other.
const CReportType* FindReportType(int typeIndex);
const CReportType* FindReportType(std::string_view name);
