#include "ReportTestSupport.h"

#include "TestFiles.h"
#include "report/CsvReport.h"
#include "report/HtmlReport.h"
#include "report/TextReport.h"
#include "report/XmlReport.h"

#include <ostream>
#include <sstream>

// The view points into m_rows or at a literal, so it must not outlive the source. Cells outside
// the table read as empty.
std::string_view CTableSource::itemText(int row, int col) const {
    if (row < 0 || row >= itemCount())
        return "";
    if (col == 4)
        return ROW_ID_TEXT;
    if (col < 0 || col >= 4)
        return "";
    return m_rows[row][col];
}

CReportSettings TestSettings() {
    return {"1.0", "https://veltrane.example/product", "veltrane.example",
            "https://veltrane.example", {}};
}

// Tests refer to these rows by position and the golden files hold their text, so a change here has
// to be made there too.
std::vector<CTestRow> TrickyRows() {
    return {
        {"https://example.com/search?q=a&b=<c>", "Tom & Jerry's \"best\" <b>show</b>", "3",
         "05-03-2016  20:07:09"},
        {"https://example.org/a,b",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9 \xE2\x80\x94 "
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80",
         "12", "31-12-2023  23:59:59"},
        {"ftp://files.example.net/x", "  line one\nline two  ", "  7 ", ""},
    };
}

std::vector<CTestRow> ManyRows(int count) {
    std::vector<CTestRow> rows;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(
            {"https://site" + n + ".example/page", "Page " + n, n, "01-02-2020  10:11:12"});
    }
    return rows;
}

// Tests pick formats by index, 2 for XML and 3 for CSV, so the order is fixed. Each function is
// named twice because the field's type selects the overload, first stream, then path.
const CWriterCase WRITERS[4] = {
    {"html", "html", WriteHtmlReport, WriteHtmlReport,
     "Failed to create file for saving Firefox history list.\nMake sure you have specified "
     "valid file path."},
    {"text", "txt", WriteTextReport, WriteTextReport,
     "Failed to create file for saving the Firefox history list.\nMake sure you have "
     "specified valid file path."},
    {"xml", "xml", WriteXmlReport, WriteXmlReport,
     "Failed to create file for saving the Firefox history list.\nMake sure you have "
     "specified valid file path."},
    {"csv", "csv", WriteCsvReport, WriteCsvReport,
     "Failed to create CSV file for exporting the history list.\nMake sure you have "
     "specified valid file path."},
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const CWriterCase& writer, std::ostream* os) {
    *os << writer.name;
}

std::string Render(const CWriterCase& writer, const std::vector<CTestRow>& rows) {
    std::ostringstream out;
    writer.toStream(CTableSource(rows), out, TestSettings());
    return out.str();
}

std::string Golden(const std::string& name) {
    return ReadBytes(std::string(REPORT_GOLDEN_DIR) + "/" + name);
}

// Expects text with bare LFs: one that already follows a CR gets another, so applying this twice
// gives CR CR LF.
std::string CrLf(const std::string& text) {
    std::string result;
    for (const char c : text)
        result += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return result;
}
