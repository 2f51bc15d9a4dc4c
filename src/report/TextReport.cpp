#include "report/TextReport.h"

#include "report/ReportCell.h"
#include "report/ReportFile.h"
#include "report/RowText.h"

#include <ostream>

namespace {

// Each row's block: the four labelled lines, in this order.
struct CTextLine {
    std::string CReportTexts::*label;
    int col;
};
constexpr CTextLine TEXT_LINES[] = {
    {&CReportTexts::textUrl, COL_URL},
    {&CReportTexts::textTitleLine, COL_TITLE},
    {&CReportTexts::textVisits, COL_VISITS},
    {&CReportTexts::textVisitedDate, COL_VISITED_DATE},
};

const std::string TEXT_ROW_SEPARATOR = "\n" + std::string(84, '-') + "\n";
const std::string TEXT_CLOSING_RULE = "\n\n\n" + std::string(84, '_');

// The block for the list row at position row, ended by its dashed line.
void WriteBlock(const CCellSource& list, int row, const CReportTexts& texts, CRowText& out) {
    for (const CTextLine& line : TEXT_LINES)
        out << "\n " << texts.*line.label << " " << ReadCell(list, row, line.col, TEXT_CELL_BUFFER);
    out << TEXT_ROW_SEPARATOR;
}

} // namespace

void WriteTextReport(const CCellSource& list, std::ostream& out, const CReportSettings& settings) {
    // 2. The title, after 37 spaces, and four empty lines.
    out << "\n" << std::string(37, ' ') << settings.texts.textTitle;
    out << "\n\n\n\n";
    // 3. One block per list row, asking for the count anew before each; a failed write ends it.
    WriteReportRows(list, out, [&settings](const CCellSource& rows, int row, CRowText& text) {
        WriteBlock(rows, row, settings.texts, text);
    });
    // 4. The closing rule and the line naming the maker's site.
    out << TEXT_CLOSING_RULE;
    out << "\n " << FillReportText(settings.texts.textFooter, settings.makerSiteUrl) << "\n\n\n";
}

int WriteTextReport(const CCellSource& list, const std::string& path,
                    const CReportSettings& settings, std::string& error) {
    // 1. and 4.: open, and close with every write checked.
    return WriteReportFile(
        path, [&](std::ostream& out) { WriteTextReport(list, out, settings); },
        TEXT_REPORT_ERROR_TEXT, error);
}
