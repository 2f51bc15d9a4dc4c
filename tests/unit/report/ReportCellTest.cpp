// How much of a long cell each format writes: HTML cuts at 999 bytes, text and
// XML at 9999, CSV writes cells whole; a cut never splits a UTF-8 character.
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char EURO[] = "\xE2\x82\xAC";

// 20000 bytes with a three-byte character across each cut: bytes 998-1000
// and 9997-9999. Its first 1200 and 10000 bytes are whole characters too.
std::string MixedCell(size_t length) {
    const std::string full =
        std::string(998, 'a') + EURO + std::string(8996, 'b') + EURO + std::string(10000, 'c');
    return full.substr(0, length);
}

struct CutCase {
    int writer; // index into WRITERS
    bool mixed; // MixedCell, or ASCII letters only
    size_t length;
    size_t kept;
};

const CutCase CUT_CASES[] = {
    {0, false, 1200, 999},  {0, true, 1200, 998},    {0, true, 10000, 998},
    {0, true, 20000, 998},  {1, false, 10000, 9999}, {1, true, 1200, 1200},
    {1, true, 10000, 9997}, {1, true, 20000, 9997},  {2, false, 10000, 9999},
    {2, true, 1200, 1200},  {2, true, 10000, 9997},  {2, true, 20000, 9997},
    {3, true, 1200, 1200},  {3, true, 10000, 10000}, {3, true, 20000, 20000},
};

// What surrounds the URL cell in each format, in WRITERS order.
const std::pair<const char*, const char*> URL_MARKS[] = {
    {"<td>", "</td></tr>"},
    {"\n Website URL: ", "\n Website Title: "},
    {"<website_url>", "</website_url>"},
    {",", "\n"},
};

} // namespace

TEST(report_cell, LongCellsAreCutOnACharacterBoundaryOrWrittenWhole) {
    for (const CutCase& c : CUT_CASES) {
        const CWriterCase& writer = WRITERS[c.writer];
        SCOPED_TRACE(std::string(writer.name) + (c.mixed ? " mixed " : " ascii ") +
                     std::to_string(c.length));
        const std::string cell = c.mixed ? MixedCell(c.length) : std::string(c.length, 'x');
        const std::string report = Render(writer, {{cell, "Title", "1", "01-01-2020  00:00:00"}});
        const auto& [open, close] = URL_MARKS[c.writer];
        EXPECT_NE(report.find(open + cell.substr(0, c.kept) + close), std::string::npos);
    }
}
