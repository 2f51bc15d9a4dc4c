/*
 * Ties each report type to its dialog strings and writers in one table, which both lookups search
 * in order. They return pointers into that table, so the caller frees nothing.
 */
#include "report/ReportTypes.h"

#include "report/CsvReport.h"
#include "report/HtmlReport.h"
#include "report/TextReport.h"
#include "report/XmlReport.h"

// Each writer's name stands twice because it is overloaded: the member's type picks the stream
// form, then the path form.
const CReportType REPORT_TYPES[REPORT_TYPE_COUNT] = {
    {REPORT_TYPE_HTML, "html", "HTML File (*.html)", "*.html", ".html", WriteHtmlReport,
     WriteHtmlReport},
    {REPORT_TYPE_TEXT, "txt", "Text File (*.txt)", "*.txt", ".txt", WriteTextReport,
     WriteTextReport},
    {REPORT_TYPE_XML, "xml", "XML File (*.xml)", "*.xml", ".xml", WriteXmlReport, WriteXmlReport},
    {REPORT_TYPE_CSV, "csv", "CSV File (*.csv)", "*.csv", ".csv", WriteCsvReport, WriteCsvReport},
};

const CReportType* FindReportType(int typeIndex) {
    for (const CReportType& type : REPORT_TYPES)
        if (type.type == typeIndex)
            return &type;
    return nullptr;
}

// The match is exact, case included: "html" is found, "HTML" is not.
const CReportType* FindReportType(std::string_view name) {
    for (const CReportType& type : REPORT_TYPES)
        if (name == type.name)
            return &type;
    return nullptr;
}
