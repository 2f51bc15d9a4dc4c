#include "report/ReportTexts.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
    const char* text;
    const char* first;
    const char* second;
    const char* expected;
};

const FillCase FILL_CASES[] = {
    {"from %1", "https://a.example", "", "from https://a.example"},
    {"(version %1) from %2", "1.0", "<a>", "(version 1.0) from <a>"},
    // A translation may put them the other way round.
    {"von %2 (Version %1)", "1.0", "<a>", "von <a> (Version 1.0)"},
    // What is put in is never read for another %.
    {"%1 and %2", "%2", "x", "%2 and x"},
    {"width:100% %1", "a", "", "width:100% a"},
    {"%", "a", "", "%"},
    {"no places", "a", "b", "no places"},
};

TEST(ReportTextsTest, FillsEachPlaceOnce) {
    for (const FillCase& c : FILL_CASES)
        EXPECT_EQ(FillReportText(c.text, c.first, c.second), c.expected) << c.text;
}

} // namespace
