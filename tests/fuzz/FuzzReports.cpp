// The four report writers on random cells: the XML report is well-formed with
// one website element of four children per row, and every CSV record has the
// four fields the cells give.
#include "report/CsvReport.h"
#include "report/HtmlReport.h"
#include "report/TextReport.h"
#include "report/XmlReport.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::array<std::string, 4>; // url, title, visits, visited date

// Serves the random rows to the writers. The views it returns point into m_rows, so they hold only
// while this object lives.
class CCells : public CCellSource {
public:
    explicit CCells(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    int itemCount() const override { return static_cast<int>(m_rows.size()); }
    std::string_view itemText(int row, int col) const override {
        // Text no report should show: written as a fifth CSV field, it would make the record
        // differ from the expected four.
        if (col >= 4)
            return "row id";
        return m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }

private:
    std::vector<Row> m_rows;
};

CReportSettings Settings() {
    return {"1.0", "http://www.orvexa.example/veltrane.html", "www.orvexa.example",
            "http://www.orvexa.example", {}};
}

// Cuts white space at both ends only: for " a b\n", first is 1 and the last is 3, giving "a b".
// Text of nothing but white space gives an empty string.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(space);
    return first == std::string::npos
               ? ""
               : text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Counts start elements at any depth inside a website, so a nested element would count as a child
// too.
void CheckXml(const CCells& cells, size_t rows) {
    std::ostringstream out;
    WriteXmlReport(cells, out, Settings());
    QXmlStreamReader reader(QByteArray::fromStdString(out.str()));
    size_t websites = 0;
    int children = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("website")) {
            ++websites;
            children = 0;
        } else if (reader.isStartElement() && reader.name() != QLatin1String("history_list")) {
            ++children;
        } else if (reader.isEndElement() && reader.name() == QLatin1String("website") &&
                   children != 4) {
            std::abort();
        }
    }
    // atEnd() also turns true on a parse error, so malformed XML ends the loop and is caught only
    // here.
    if (reader.hasError() || websites != rows)
        std::abort();
}

// Splits CSV text into records of fields, quotes undone.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Starts with one record of one empty field, so that back().back() is valid from the first
    // character.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        // Must come before the test for a single quote: in "a""b" the inner pair gives one quote
        // and the field stays open.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            records.back().emplace_back();
        } else if (!quoted && c == '\n') {
            // Each line end opens a new record, so text ending in one leaves a last record with a
            // single empty field.
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    if (quoted)
        std::abort();
    return records;
}

void CheckCsv(const CCells& cells, const std::vector<Row>& rows) {
    std::ostringstream out;
    WriteCsvReport(cells, out, Settings());
    const auto records = ParseCsv(out.str());
    // The header, one record per row, and the empty one after the last line end.
    if (records.size() != rows.size() + 2 || records.back() != std::vector<std::string>(1))
        std::abort();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string title = Trimmed(row[1]);
        // The visits field has a space put before it, and a title under two bytes once trimmed is
        // expected empty: " x " becomes "x", then "".
        const std::vector<std::string> expected = {" " + Trimmed(row[2]), Trimmed(row[3]),
                                                   title.size() >= 2 ? title : "", Trimmed(row[0])};
        // Record 0 is the header, so row i is in record i + 1.
        if (records[i + 1] != expected)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<Row> rows(input.ConsumeIntegralInRange<size_t>(0, 8));
    // When the input runs out, the remaining cells are empty, so short inputs test blank cells as
    // well.
    for (Row& row : rows)
        for (std::string& cell : row)
            cell = input.ConsumeRandomLengthString(12000);
    const CCells cells(rows);
    CheckXml(cells, rows.size());
    CheckCsv(cells, rows);
    // The other two have no reader to check them against: they must not fail.
    std::ostringstream html;
    WriteHtmlReport(cells, html, Settings());
    std::ostringstream text;
    WriteTextReport(cells, text, Settings());
    return 0;
}
