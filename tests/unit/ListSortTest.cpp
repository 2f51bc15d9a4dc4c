#include "controls/ListSort.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

int SignOf(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(ListSortTest, ComparisonsByKindAndDirection) {
    const std::string longA = std::string(4999, 'x') + "a";
    const std::string longB = std::string(4999, 'x') + "b";
    const struct {
        int kind;
        int ascending;
        const char* a;
        std::string b;
        int expected;
    } cases[] = {
        {SORT_NUMBER, 1, "9", "12", -1},
        {SORT_NUMBER, 0, "9", "12", 1},
        {SORT_NUMBER, 1, "  -3x", "0", -1},
        {SORT_NUMBER, 1, "abc", "0", 0},
        {SORT_NUMBER, 1, "", "0", 0},
        {SORT_TEXT, 1, "apple", "Banana", -1},
        {SORT_TEXT, 0, "apple", "Banana", 1},
        {SORT_TEXT, 1, "ABC", "abc", 0},
        {SORT_TEXT, 1, "Z", "_", 1},        // folded to 'z', above '_'
        {SORT_TEXT, 1, "\xC3\xA9", "z", 1}, // bytes compare unsigned
        {SORT_TEXT, 1, "ab", "abc", -1},
        {SORT_TEXT, 1, longA.c_str(), longB, 0}, // only the first 4999 bytes count
        {SORT_DIGITS, 1, "1,234 KB", "999", 1},
        {SORT_DIGITS, 1, " 5", "0", 0}, // a leading space ends the number at once
        {SORT_DIGITS, 0, "abc", "1", 1},
        {SORT_DATE, 1, "05-03-2016  20:07:09", "05-03-2016  01:00:00", 0},
        {SORT_DATE, 1, "31-12-2015  23:59:59", "01-01-2016  00:00:00", -1},
        {SORT_DATE, 0, "31-12-2015  23:59:59", "01-01-2016  00:00:00", 1},
        {SORT_DATE, 1, "01-02-2016  00:00:00", "28-01-2016  00:00:00", 1},
        {SORT_DATE, 1, "", "01-01-1970  00:00:00", -1},
        {SORT_NONE, 1, "a", "b", 0},
    };
    for (const auto& c : cases) {
        g_nSortType = c.kind;
        g_bSortAscending = c.ascending;
        EXPECT_EQ(SignOf(CompareTexts(c.a, c.b)), c.expected)
            << "kind " << c.kind << " ascending " << c.ascending << ": "
            << std::string(c.a).substr(0, 30) << " / " << c.b.substr(0, 30);
    }
}

// Keys that differ must order two texts as the comparison does; equal exact
// keys mean equal texts.
TEST(ListSortTest, SortKeysAgreeWithTheComparison) {
    const std::string longA = std::string(30, 'x') + "a";
    const std::string longB = std::string(30, 'X') + "B";
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "A",
                                            "ab",
                                            "abc",
                                            "Banana",
                                            "apple",
                                            "_",
                                            "z",
                                            "\xC3\xA9",
                                            longA,
                                            longB,
                                            "https://www.example.com/a",
                                            "https://www.example.com/b",
                                            "9",
                                            "12",
                                            "-3",
                                            "1,234 KB",
                                            " 5",
                                            "31-12-2015  23:59:59",
                                            "01-01-2016  00:00:00",
                                            "01-01-2016  10:00:00",
                                            "5-5-5",
                                            "99999999999",
                                            "-12-31-2015",
                                            "01-01-99999999999999",
                                            "01-1234-2016"};
    for (const int kind : {SORT_TEXT, SORT_NUMBER, SORT_DIGITS, SORT_DATE}) {
        g_nSortType = kind;
        g_bSortAscending = 1;
        for (const auto& a : texts) {
            for (const auto& b : texts) {
                const CSortKey ka = SortKeyOf(a);
                const CSortKey kb = SortKeyOf(b);
                const int order = SignOf(CompareTexts(a, b));
                if (ka.words != kb.words) {
                    EXPECT_EQ(ka.words < kb.words ? -1 : 1, order)
                        << kind << ": " << a << " / " << b;
                } else if (ka.exact) {
                    EXPECT_EQ(order, 0) << kind << ": " << a << " / " << b;
                }
                // The keys kept beside the rows, where a text has one, decide exactly.
                const int64_t na = NumericSortKey(kind, a);
                const int64_t nb = NumericSortKey(kind, b);
                if (na != NO_SORT_KEY && nb != NO_SORT_KEY) {
                    EXPECT_EQ(na < nb ? -1 : (na > nb ? 1 : 0), order)
                        << kind << ": " << a << " / " << b;
                }
            }
        }
    }
}

TEST(ListSortTest, ParseDigitsAndAtoL) {
    EXPECT_EQ(ParseDigits("1,234 KB"), 1234);
    EXPECT_EQ(ParseDigits("abc"), 0);
    EXPECT_EQ(ParseDigits(" 12"), 0);
    EXPECT_EQ(AtoL(" \t+42abc"), 42);
    EXPECT_EQ(AtoL("-7"), -7);
    // Found by fuzzing: the most negative number was negated past the range of long.
    EXPECT_EQ(AtoL("-9223372036854775808"), LONG_MIN);
    EXPECT_EQ(AtoL("-99999999999999999999"), LONG_MIN);
    EXPECT_EQ(AtoL("99999999999999999999"), LONG_MAX);
    EXPECT_EQ(AtoL("18446744073709551617"), LONG_MAX); // once wrapped round to 1
}

} // namespace
