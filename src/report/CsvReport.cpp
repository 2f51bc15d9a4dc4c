#include "report/CsvReport.h"

#include "report/ByteSet.h"
#include "report/ReportCell.h"
#include "report/ReportFile.h"
#include "report/RowText.h"

#include "platform/Text.h"

#include <ostream>
#include <string_view>

namespace {

// A field with one of these would be split or joined wrongly unless quoted.
const CByteSet CSV_SPECIAL{',', '"', '\r', '\n'};

bool NeedsQuotes(std::string_view field) {
    return CSV_SPECIAL.FindIn(field) != std::string_view::npos;
}

// prefix and field in double quotes, with each quote inside doubled.
void WriteQuoted(CRowText& out, std::string_view prefix, std::string_view field) {
    out << '"' << prefix;
    size_t start = 0;
    for (size_t quote = field.find('"'); quote != std::string_view::npos;
         quote = field.find('"', quote + 1)) {
        out << field.substr(start, quote - start + 1) << '"';
        start = quote + 1;
    }
    out << field.substr(start) << '"';
}

// prefix and field as they are, unless the field must be quoted.
void WriteField(CRowText& out, std::string_view prefix, std::string_view field) {
    if (NeedsQuotes(field))
        WriteQuoted(out, prefix, field);
    else
        out << prefix << field;
}

// The trimmed text of a cell, read whole.
std::string_view TrimmedCell(const CCellSource& list, int row, int col) {
    return platform::Trim(list.itemText(row, col));
}

// The four fields of the row at position row.
void WriteCsvRow(const CCellSource& list, int row, CRowText& out) {
    // The visit count: " %s," (the space goes inside the quotes when quoted).
    WriteField(out, " ", TrimmedCell(list, row, COL_VISITS));
    out << ',';
    // The visited date: "%s,".
    WriteField(out, "", TrimmedCell(list, row, COL_VISITED_DATE));
    out << ',';
    // The title: quoted from 2 bytes on, otherwise an empty field.
    const std::string_view title = TrimmedCell(list, row, COL_TITLE);
    if (title.size() >= 2)
        WriteQuoted(out, "", title);
    out << ',';
    // The URL: "%s\n".
    WriteField(out, "", TrimmedCell(list, row, COL_URL));
    out << '\n';
}

} // namespace

void WriteCsvReport(const CCellSource& list, std::ostream& out, const CReportSettings&) {
    // 2. The header line.
    out << CSV_HEADER;
    // 3. One line per list row, asking for the count anew before each; a failed write ends it.
    WriteReportRows(list, out, WriteCsvRow);
}

int WriteCsvReport(const CCellSource& list, const std::string& path,
                   const CReportSettings& settings, std::string& error) {
    // 1. and 4.: open, and close with every write checked.
    return WriteReportFile(
        path, [&](std::ostream& out) { WriteCsvReport(list, out, settings); },
        CSV_REPORT_ERROR_TEXT, error);
}
