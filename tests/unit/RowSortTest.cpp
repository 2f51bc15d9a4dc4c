/*
 * Pins down one ordering rule from several sides: CRowComparator compares two texts by kind and
 * direction, the shorter keys from SortKeyOf and NumericSortKey must agree with that comparison,
 * and StableSortByKey must order keyed rows as std::stable_sort does. The first tests feed texts
 * straight to CompareTexts, while the last goes through CompareItems, which gets its cells from a
 * CSortSource by row and column. Results pass through SignOf, so a comparison is judged by its
 * sign and not its size.
 */
#include "rows/RowSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// Reduces a comparison result to -1, 0 or 1, so that the tables need not know how large a number
// the comparator returns.
int SignOf(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(RowSortTest, ComparisonsByKindAndDirection) {
    // 4999 shared bytes and then a different one: the two texts differ first at byte 5000, just
    // past the part that counts.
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
    // The comparator is built for column 0, but CompareTexts gets its texts directly, so the
    // column plays no part here. The messages cut each text to 30 bytes, or the two long ones
    // would fill the log.
    for (const auto& c : cases) {
        const CRowComparator sort(0, c.kind, c.ascending != 0);
        EXPECT_EQ(SignOf(sort.CompareTexts(c.a, c.b)), c.expected)
            << "kind " << c.kind << " ascending " << c.ascending << ": "
            << std::string(c.a).substr(0, 30) << " / " << c.b.substr(0, 30);
    }
}

// Keys that differ must order two texts as the comparison does; equal exact
// keys mean equal texts.
TEST(RowSortTest, SortKeysAgreeWithTheComparison) {
    // Folded to one case, these two share their first 30 bytes and differ at the 31st. Keys that
    // hold just the start of a text come out equal for them, and then must not claim to be exact.
    const std::string longA = std::string(30, 'x') + "a";
    const std::string longB = std::string(30, 'X') + "B";
    // Each text is tried under each kind, so words are read as dates and dates as numbers: 27
    // texts give 729 ordered pairs for each of the four kinds. The odd dates at the end have a
    // sign, a year or a month out of range.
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
        const CRowComparator sort(0, kind, true);
        for (const auto& a : texts) {
            for (const auto& b : texts) {
                const CSortKey ka = sort.SortKeyOf(a);
                const CSortKey kb = sort.SortKeyOf(b);
                const int order = SignOf(sort.CompareTexts(a, b));
                // Equal words that are not exact promise nothing, and such a pair is left to the
                // comparison. Checking ka.exact alone is enough, because the loops also visit the
                // pair the other way round.
                if (ka.words != kb.words) {
                    EXPECT_EQ(ka.words < kb.words ? -1 : 1, order)
                        << kind << ": " << a << " / " << b;
                } else if (ka.exact) {
                    EXPECT_EQ(order, 0) << kind << ": " << a << " / " << b;
                }
                // The keys kept beside the rows, where a text has one, decide exactly.
                const int64_t na = NumericSortKey(kind, a);
                const int64_t nb = NumericSortKey(kind, b);
                // A text without a numeric key gives NO_SORT_KEY, which says nothing about its
                // place, so the pair is skipped. When both have one, equal keys must mean an equal
                // comparison, with no inexact case as above.
                if (na != NO_SORT_KEY && nb != NO_SORT_KEY) {
                    EXPECT_EQ(na < nb ? -1 : (na > nb ? 1 : 0), order)
                        << kind << ": " << a << " / " << b;
                }
            }
        }
    }
}

TEST(RowSortTest, ParseDigitsAndAtoL) {
    // The comma is passed over and the blank ends the number, hence 1234. ParseDigits does not
    // skip a leading blank, as " 12" shows two lines on, while AtoL does.
    EXPECT_EQ(ParseDigits("1,234 KB"), 1234);
    EXPECT_EQ(ParseDigits("abc"), 0);
    EXPECT_EQ(ParseDigits(" 12"), 0);
    EXPECT_EQ(AtoL(" \t+42abc"), 42);
    EXPECT_EQ(AtoL("-7"), -7);
    // Found by fuzzing: the most negative number was negated past the range of long.
    EXPECT_EQ(AtoL("-9223372036854775808"), LONG_MIN);
    // Numbers past either end stop at LONG_MIN or LONG_MAX and do not wrap round.
    EXPECT_EQ(AtoL("-99999999999999999999"), LONG_MIN);
    EXPECT_EQ(AtoL("99999999999999999999"), LONG_MAX);
    EXPECT_EQ(AtoL("18446744073709551617"), LONG_MAX); // once wrapped round to 1
}

// The sort by keys against std::stable_sort, on keys of every shape a column
// gives: small counts with many ties, dates packed in bits, negative and
// extreme numbers, and rows already in either order.
TEST(RowSortTest, SortByKeyIsStableAndMatchesStableSort) {
    // The fixed seed makes a failure repeat. All runs draw from this one generator, so changing
    // the order of the loops changes the keys of the later runs.
    std::mt19937_64 random(1216);
    // The remainder by 3 picks the kind of value and the shape itself the order: shape 3 is the
    // counts of shape 0 sorted upwards, shape 4 the dates of shape 1 sorted downwards.
    const auto keysOf = [&](int shape, size_t count) {
        std::vector<int64_t> keys(count);
        for (size_t i = 0; i < count; ++i) {
            switch (shape % 3) {
            case 0: // visit counts
                // 5000 rows over 40 values give about 125 rows to a key, so a sort that disturbs
                // ties is found out.
                keys[i] = static_cast<int64_t>(random() % 40);
                break;
            case 1: // dates
                keys[i] = NumericSortKey(SORT_DATE, std::to_string(1 + random() % 28) + "/0" +
                                                        std::to_string(1 + random() % 9) + "/" +
                                                        std::to_string(1990 + random() % 40));
                break;
            default: // anything but the key that means none
                keys[i] = std::max(static_cast<int64_t>(random()), NO_SORT_KEY + 1);
                // Of 5000 keys, 50 become INT64_MAX and 50 NO_SORT_KEY + 1, so both ends of the
                // range occur, and with ties.
                if (i % 50 == 0)
                    keys[i] = i % 100 == 0 ? INT64_MAX : NO_SORT_KEY + 1;
            }
        }
        // Already sorted, either way, ties included.
        if (shape == 3)
            std::sort(keys.begin(), keys.end());
        if (shape == 4)
            std::sort(keys.rbegin(), keys.rend());
        return keys;
    };
    // Both vectors live across the runs, so the result must not depend on what an earlier run left
    // in scratch.
    std::vector<CKeyedRow> rows, scratch;
    for (int shape = 0; shape < 5; ++shape) {
        for (const size_t count : {size_t(0), size_t(1), size_t(2), size_t(5000)}) {
            for (const bool ascending : {true, false}) {
                const std::vector<int64_t> keys = keysOf(shape, count);
                rows.clear();
                for (size_t i = 0; i < count; ++i)
                    rows.push_back({keys[i], static_cast<int>(i)});
                std::vector<CKeyedRow> expected = rows;
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const CKeyedRow& a, const CKeyedRow& b) {
                                     // Descending swaps the operands and does not reverse the
                                     // result, so ties keep their first order. Keys 5, 5, 3 in
                                     // rows 0, 1, 2 give 0, 1, 2; reversing the ascending 2, 0, 1
                                     // would give 1, 0, 2.
                                     return ascending ? a.key < b.key : b.key < a.key;
                                 });
                StableSortByKey(rows, scratch, ascending);
                ASSERT_EQ(rows.size(), expected.size());
                // Row numbers are compared, not keys: each is the row's first position, so two
                // tied rows that changed places are seen.
                for (size_t i = 0; i < count; ++i)
                    ASSERT_EQ(rows[i].row, expected[i].row)
                        << "shape " << shape << ", " << count << " rows, ascending " << ascending
                        << ", place " << i;
            }
        }
    }
}

} // namespace

namespace {

// Rows of two columns: a text and a number.
class CTable : public CSortSource {
public:
    // The view points into string literals, so it stays valid after the call.
    std::string_view CellView(int row, int col) const override { return m_cells[row][col]; }

private:
    const char* m_cells[3][2] = {{"b", "10"}, {"A", "9"}, {"c", "9"}};
};

// Each comparator carries its own sort: two at once, as a sort off the
// window's thread and a new click would hold them, do not disturb each other.
TEST(RowSortTest, ComparatorsCarryTheirOwnColumnKindAndDirection) {
    const CTable table;
    const CRowComparator byText(0, SORT_TEXT, true);
    const CRowComparator byNumberDown(1, SORT_NUMBER, false);
    const struct {
        // A reference, so both comparators above must outlive the table.
        const CRowComparator& sort;
        int a, b;
        int expected;
    } cases[] = {
        {byText, 0, 1, 1},        // "b" after "A"
        {byText, 1, 2, -1},       // "A" before "c"
        {byNumberDown, 0, 1, -1}, // 10 before 9, descending
        {byNumberDown, 1, 2, 0},  // 9 and 9
        {byText, 0, 2, -1},       {byNumberDown, 2, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignOf(c.sort.CompareItems(c.a, c.b, table)), c.expected)
            << "column " << c.sort.Column() << " rows " << c.a << ", " << c.b;
}

} // namespace
