#pragma once

#include "report/CellSource.h"
#include "report/ReportSettings.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

// A row as the list shows it: url, title, visits, visited date.
using CTestRow = std::array<std::string, 4>;

// A plain table standing in for the history list. Column 4, the row id,
// answers a text that no report may contain.
class CTableSource : public CCellSource {
public:
    CTableSource() = default;
    explicit CTableSource(std::vector<CTestRow> rows) : m_rows(std::move(rows)) {}
    int itemCount() const override { return static_cast<int>(m_rows.size()); }
    std::string_view itemText(int row, int col) const override;

private:
    std::vector<CTestRow> m_rows;
};

constexpr char ROW_ID_TEXT[] = "row-id-must-not-show";

// The fixed settings the golden files were made with.
CReportSettings TestSettings();
// Three rows with markup characters, quotes, a comma, non-ASCII text, a line
// feed inside a cell, blanks around cells and an empty date.
std::vector<CTestRow> TrickyRows();
// count ordinary rows.
std::vector<CTestRow> ManyRows(int count);

using StreamWriter = void (*)(const CCellSource&, std::ostream&, const CReportSettings&);
using PathWriter = int (*)(const CCellSource&, const std::string&, const CReportSettings&,
                           std::string&);

// One report format, for tests that hold for all four.
struct CWriterCase {
    const char* name;
    const char* extension; // of the golden files
    StreamWriter toStream;
    PathWriter toFile;
    const char* errorText; // the message the writer must give
};
extern const CWriterCase WRITERS[4];
void PrintTo(const CWriterCase& writer, std::ostream* os);

// What the stream writer produces for rows.
std::string Render(const CWriterCase& writer, const std::vector<CTestRow>& rows);
std::string Golden(const std::string& name);
// text with every "\n" as CR LF.
std::string CrLf(const std::string& text);
