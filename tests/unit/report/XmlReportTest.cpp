/*
 * Runs WriteXmlText on single texts, without a report around them, to pin down which bytes are
 * escaped, kept or dropped.
 */
#include "ReportTestSupport.h"

#include "report/XmlReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct TextCase {
    const char* name;
    // A std::string, since a C string would end at the NUL that one case carries inside its text.
    std::string text;
    std::string expected;
};

// A malformed sequence loses only its own bytes: C3 without a continuation byte goes, but the "b"
// after it stays. Literals are split before such a "b" because it would otherwise be read as
// another hex digit of the escape.
const TextCase TEXT_CASES[] = {
    {"markup", "a=1&b=<2>", "a=1&amp;b=&lt;2&gt;"},
    {"quotes stay", "'\"", "'\""},
    {"tab, LF and CR stay", "a\tb\nc\rd", "a\tb\nc\rd"},
    {"other controls go", std::string("a\x01\x08\x0B\x0C\x1B\x1F", 7) + "b", "ab"},
    {"NUL goes", std::string("a\0b", 3), "ab"},
    {"DEL and C1 stay", "\x7F\xC2\x85", "\x7F\xC2\x85"},
    {"non-ASCII stays", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD",
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD"},
    {"U+FFFE and U+FFFF go",
     "a\xEF\xBF\xBE\xEF\xBF\xBF"
     "b",
     "ab"},
    {"stray bytes go",
     "a\xFF\x80\xC3"
     "b",
     "ab"},
    {"surrogate goes",
     "a\xED\xA0\x80"
     "b",
     "ab"},
    {"overlong goes",
     "a\xC0\xAF\xE0\x80\xAF"
     "b",
     "ab"},
    {"beyond U+10FFFF goes",
     "a\xF4\x90\x80\x80"
     "b",
     "ab"},
    {"cut character at the end goes", "a\xE2\x82", "a"},
};

} // namespace

TEST(xml_report, ElementTextKeepsOnlyWhatXmlAllows) {
    for (const TextCase& c : TEXT_CASES) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        WriteXmlText(out, c.text);
        EXPECT_EQ(out.str(), c.expected);
    }
}
