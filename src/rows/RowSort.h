#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Sort kinds of a column.
enum {
    SORT_NONE = 0,
    SORT_TEXT = 1,
    SORT_NUMBER = 2,
    SORT_DIGITS = 3,
    SORT_DATE = 4,
};

// What a sort reads: the stored text of a row's cell.
class CSortSource {
public:
    virtual ~CSortSource() = default;
    virtual std::string_view CellView(int row, int col) const = 0;
};

// Texts longer than this are compared over their first bytes only.
constexpr size_t SORT_TEXT_LIMIT = 4999;

// The leading integer of a text, as atol.
long AtoL(std::string_view text);
// The digits of a text up to its first space, as one number: "1,234 KB" gives 1234.
long ParseDigits(std::string_view text);

// A summary of a cell for a sort, compared word by word as unsigned numbers
// in ascending order: different keys order their cells as CompareTexts
// would, equal keys leave it to CompareTexts unless exact. It lets a sort of
// many rows compare small keys instead of scattered texts.
struct CSortKey {
    std::array<uint64_t, 3> words{};
    bool exact = false;
};

// One sort: the column, its kind and the direction. A copy goes with a sort
// that runs on another thread, so nothing it reads changes meanwhile.
class CRowComparator {
public:
    CRowComparator() = default;
    CRowComparator(int column, int kind, bool ascending)
        : m_column(column), m_kind(kind), m_ascending(ascending) {}

    int Column() const { return m_column; }
    int Kind() const { return m_kind; }
    bool Ascending() const { return m_ascending; }

    // Two "Visited Date" texts by year, month and day, in the sort's direction.
    int CompareDates(std::string_view a, std::string_view b) const;
    // Two cell texts by the sort's kind, in its direction.
    int CompareTexts(std::string_view a, std::string_view b) const;
    // Two rows of list, named by their item data, in the sort's column.
    int CompareItems(long long itemA, long long itemB, const CSortSource& list) const;
    // The summary of a cell; always in ascending order, as the words compare.
    CSortKey SortKeyOf(std::string_view text) const;

private:
    int m_column = 0;
    int m_kind = SORT_NONE;
    bool m_ascending = true;
};

// A cell's key for the kinds that order by numbers, worked out once when its
// row arrives: keys in ascending order are cells in CompareTexts' ascending
// order. NO_SORT_KEY for a text that must be compared itself (a date not in
// the list's own form).
constexpr int64_t NO_SORT_KEY = INT64_MIN;
bool IsNumericSortKind(int kind);
int64_t NumericSortKey(int kind, std::string_view text);

// A row and its cell's numeric key, as a sort by keys moves them.
struct CKeyedRow {
    int64_t key;
    int row;
};
// Puts rows in ascending or descending order of their keys, rows with equal
// keys keeping their order, in time that grows with the rows, not with their
// logarithm. No key may be NO_SORT_KEY. scratch is working space that the
// caller may keep between sorts.
void StableSortByKey(std::vector<CKeyedRow>& rows, std::vector<CKeyedRow>& scratch, bool ascending);
