#include "rows/TextFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// U+212A KELVIN SIGN folds to "k", U+017F LATIN SMALL LETTER LONG S to "s":
// letters beyond ASCII whose folding is ASCII, which a search of the bytes
// alone misses.
const char KELVIN[] = "\xE2\x84\xAA";
const char LONG_S[] = "\xC5\xBF";

TEST(TextFilterTest, IgnoresCaseAsUnicodeFoldsIt) {
    const struct {
        std::string filter; // UTF-8
        std::string text;
        bool matches;
    } cases[] = {
        {"", "anything", true},
        {"EXAMPLE", "https://www.example.org/", true},
        {"example", "https://www.EXAMPLE.org/", true},
        {"exampel", "https://www.example.org/", false},
        {"k", KELVIN, true},
        {"K", std::string("300 ") + KELVIN + " warm", true},
        {"300k", std::string("300") + KELVIN, true},
        {"s", LONG_S, true},
        {"S", std::string("cla") + LONG_S + LONG_S, true},
        {"class", std::string("cla") + LONG_S + "s", true},
        {KELVIN, "k", true},
        {KELVIN, "Kelvin", true},
        {LONG_S, "S", true},
        {std::string("cla") + LONG_S + "s", "First Class", true},
        // Beyond ASCII on both sides.
        {"\xC3\xA9"
         "cole",
         "\xC3\x89"
         "COLE",
         true},                                           // école / ÉCOLE
        {"\xCE\xA3", "\xCF\x82", true},                   // Σ / final ς
        {"k", "\xC3\xA9t\xC3\xA9", false},                // no k in été
        {"\xC3\xBF", "plain ascii text", false},          // ÿ
        {"x", std::string("k") + KELVIN + LONG_S, false}, // folded, still no x
    };
    for (const auto& c : cases) {
        const CTextFilter filter(QString::fromStdString(c.filter));
        EXPECT_EQ(filter.Matches(c.text), c.matches)
            << "filter '" << c.filter << "' in '" << c.text << "'";
    }
}

} // namespace
