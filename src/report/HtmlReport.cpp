#include "report/HtmlReport.h"

#include "report/ByteSet.h"
#include "report/MarkupText.h"
#include "report/ReportCell.h"
#include "report/ReportFile.h"
#include "report/RowText.h"

#include <ostream>
#include <string_view>

namespace {

// The head up to the title.
constexpr char HTML_START[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
    "<head> <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />";

// The style sheet, and the body up to the heading's text.
constexpr char HTML_STYLE[] =
    "<style> table { border-collapse:collapse; table-layout:auto; }"
    "th { font-family:\"Times New Roman\", Times, serif; font-size:medium;color:white;"
    "background-color:#222822; border:1px solid #444; }"
    "td { font-family:Verdana;font-weight:normal; font-size:10px; height:25px; border:1px "
    "solid  #ccc; }"
    "tr.firstrow { background-color:#f2f4f2; color:black; }"
    "tr.secondrow { background-color:#ffffff; color:black; }"
    "tr { color:black;  }"
    ".footer { font-family:verdana; font-size:12px; color:black; }"
    "</style> </head>"
    "<body style=\"width:98%\">"
    "<br><center><h1 style='color:black;text-shadow: 1px 1px 2px #C0C0C0;font-family: "
    "Arial;'> ";

// The head, the heading and the table's header row, with the texts given.
void WriteHead(std::ostream& out, const CReportTexts& texts) {
    out << HTML_START << "<title>" << texts.htmlTitle << "</title>" << HTML_STYLE
        << texts.htmlHeading << " </h1> </center>"
        << "<br><p class=\"footer\" style=\"color:#6C6CFF\"> <b> "
        << "<table width=100% cellpadding=8 cellspacing=8> <tr style=\"height:40px\"> <th "
           "style=\"width:50px\"  nowrap=\"nowrap\">"
        << texts.htmlIndex << "</th>  <th style=\"width:30%\" >" << texts.htmlTitleColumn
        << "</th>    <th style=\"width:120px\" nowrap=\"nowrap\">" << texts.htmlVisitCount
        << "</th> <th style=\"width:240px\" nowrap=\"nowrap\">" << texts.htmlVisitedDate
        << "</th> <th nowrap=\"wrap\" style='text-align:left'>" << texts.htmlUrl << "</th>  </tr>";
}

// The cells after the row number, in the order the table's columns show them.
constexpr int HTML_CELL_COLUMNS[] = {COL_TITLE, COL_VISITS, COL_VISITED_DATE, COL_URL};

// The character reference written for c; nullptr when c is written as it is.
const char* HtmlReference(char c) {
    if (const char* markup = MarkupReference(c))
        return markup;
    switch (c) {
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

// The bytes HtmlReference replaces.
const CByteSet HTML_SPECIAL{'&', '<', '>', '"', '\''};

// The text with & < > " and ' as character references, so that a cell can
// never turn into markup.
void WriteEscaped(CRowText& out, std::string_view text) {
    size_t start = 0; // the first byte not yet written
    for (size_t at = HTML_SPECIAL.FindIn(text); at != std::string_view::npos;
         at = HTML_SPECIAL.FindIn(text, start)) {
        out << text.substr(start, at - start) << HtmlReference(text[at]);
        start = at + 1;
    }
    out << text.substr(start);
}

void WriteCell(CRowText& out, std::string_view text) {
    out << "<td>";
    WriteEscaped(out, text);
    out << "</td>";
}

// The table row for the list row at position row.
void WriteRow(const CCellSource& list, int row, CRowText& out) {
    out << (row % 2 == 0 ? "<tr class=\"firstrow\">" : "<tr class=\"secondrow\">");
    out << "<td>" << std::to_string(row + 1) << "</td>";
    for (const int col : HTML_CELL_COLUMNS)
        WriteCell(out, ReadCell(list, row, col, HTML_CELL_BUFFER));
    out << "</tr>";
}

// The end of the table and the footer naming the program, its version and page.
void WriteFooter(std::ostream& out, const CReportSettings& settings) {
    out << "</table> <br/>";
    const std::string link =
        "<a href=\"" + settings.productPageUrl + "\">" + settings.makerHostName + ".</a>";
    out << "<br><hr/><div class=\"footer\"> "
        << FillReportText(settings.texts.htmlFooter, settings.version, link) << " </div> ";
    out << " <br/> </body> </html> ";
}

} // namespace

void WriteHtmlReport(const CCellSource& list, std::ostream& out, const CReportSettings& settings) {
    // 2. The head and the table's header row.
    WriteHead(out, settings.texts);
    // 3. One table row per list row, asking for the count anew before each; a failed write ends it.
    WriteReportRows(list, out, WriteRow);
    // 4. The footer.
    WriteFooter(out, settings);
}

int WriteHtmlReport(const CCellSource& list, const std::string& path,
                    const CReportSettings& settings, std::string& error) {
    // 1. and 4.: open, and close with every write checked.
    return WriteReportFile(
        path, [&](std::ostream& out) { WriteHtmlReport(list, out, settings); },
        HTML_REPORT_ERROR_TEXT, error);
}
