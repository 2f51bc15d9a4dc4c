/*
 * Checks the CSV writer in two ways: against exact lines written out by hand, and by reading its
 * output back with a small CSV reader. Both tests render rows in memory through WRITERS[3], and
 * the hand-written cases serve the second test as further rows. The text passes through CrLf
 * before it is read, so records end there as they do on disk.
 */
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
    // Shown through SCOPED_TRACE when a case fails.
    const char* name;
    CTestRow row; // url, title, visits, visited date
    // The data line alone, since the test puts the header before it. Its fields run visits, date,
    // title, URL, not in the order of row.
    const char* line;
};

// Trimming comes before the choice of quotes. A title of fewer than two bytes then leaves an empty
// field, and a longer one is quoted even without special characters: "X" gives nothing, "XY" gives
// "\"XY\"". Bytes count, not characters, so a single two-byte letter is written. The blank before
// the visits belongs to the field and lands inside the quotes when "1,5" needs them.
const LineCase LINE_CASES[] = {
    {"ordinary row",
     {"https://news.example/", "News", "3", "05-03-2016  20:07:09"},
     " 3,05-03-2016  20:07:09,\"News\",https://news.example/\n"},
    {"empty title", {"u", "", "3", "d"}, " 3,d,,u\n"},
    {"one-byte title", {"u", "X", "3", "d"}, " 3,d,,u\n"},
    {"one byte after trimming", {"u", "  X \t", "3", "d"}, " 3,d,,u\n"},
    {"a lone quote as title", {"u", "\"", "3", "d"}, " 3,d,,u\n"},
    {"two-byte title", {"u", "XY", "3", "d"}, " 3,d,\"XY\",u\n"},
    {"one two-byte character", {"u", "\xC3\xA9", "3", "d"}, " 3,d,\"\xC3\xA9\",u\n"},
    {"blanks trimmed, inner kept",
     {" \tu v\r\n", "\n a b \v\f", "  3 ", " d  e "},
     " 3,d  e,\"a b\",u v\n"},
    {"blank cells", {"  ", " ", "", "\t"}, " ,,,\n"},
    {"quotes in title doubled", {"u", "say \"hi\"", "3", "d"}, " 3,d,\"say \"\"hi\"\"\",u\n"},
    {"comma in URL",
     {"https://a.example/x,y", "T1", "3", "d"},
     " 3,d,\"T1\",\"https://a.example/x,y\"\n"},
    {"quote in URL",
     {"https://a.example/\"q\"", "T1", "3", "d"},
     " 3,d,\"T1\",\"https://a.example/\"\"q\"\"\"\n"},
    {"line feed in URL", {"a\nb", "T1", "3", "d"}, " 3,d,\"T1\",\"a\nb\"\n"},
    {"carriage return in date", {"u", "T1", "3", "d\re"}, " 3,\"d\re\",\"T1\",u\n"},
    {"comma in visits", {"u", "T1", "1,5", "d"}, "\" 1,5\",d,\"T1\",u\n"},
};

// Fields of RFC 4180 records: quoted fields may hold commas, doubled quotes
// and line breaks; records end with CR LF or LF.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The pair must be tested before the single quote, or the first half of a doubled
            // quote would close the field. The second half is skipped by the ++i.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"' && field.empty()) {
            // A quote opens a field only as its first byte; later in an unquoted field it is plain
            // data.
            quoted = true;
        } else if (c == ',' || c == '\n') {
            record.push_back(field);
            field.clear();
            if (c == '\n') {
                // Records are stored at their line feed, so text after the last one would not be
                // returned.
                records.push_back(record);
                record.clear();
            }
        } else if (c != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
            // A CR directly before LF is dropped and the LF ends the record on the next pass; any
            // other CR is data.
            field += c;
        }
    }
    return records;
}

} // namespace

TEST(csv_report, FieldsAreTrimmedAndQuotedWhereNeeded) {
    for (const LineCase& c : LINE_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(WRITERS[3], {c.row}),
                  std::string("Website Visit Count, Visited Date, Website Title, Website URL\n") +
                      c.line);
    }
}

TEST(csv_report, ReaderGetsFourFieldsPerRow) {
    // These come first so that they are records 1 to 3, after the header in record 0.
    std::vector<CTestRow> rows = TrickyRows();
    for (const LineCase& c : LINE_CASES)
        rows.push_back(c.row);
    const auto records = ReadCsv(CrLf(Render(WRITERS[3], rows)));
    // Stops the test here on a wrong count, because fixed records are indexed below.
    ASSERT_EQ(records.size(), rows.size() + 1);
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 4u);
    // Quotes, commas and line breaks come back as they were, a line break as
    // the CR LF the file holds.
    EXPECT_EQ(records[1][2], "Tom & Jerry's \"best\" <b>show</b>");
    EXPECT_EQ(records[2][3], "https://example.org/a,b");
    // The source cell has blanks around it and a bare LF inside. The writer trims the blanks, CrLf
    // makes the LF two bytes, and the reader keeps both because they stand within quotes.
    EXPECT_EQ(records[3][2], "line one\r\nline two");
}
