#include "RowSort.h"

#include "platform/StrCase.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int Sign(long a, long b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A number of a date text at pos, read as atol; 0 beyond the text's end.
long DateField(std::string_view text, size_t pos) {
    return pos < text.size() ? AtoL(text.substr(pos)) : 0;
}

} // namespace

long AtoL(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Past the range of long the value stays at its end, as atol's does.
    const unsigned long limit = static_cast<unsigned long>(LONG_MAX) + (negative ? 1 : 0);
    unsigned long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned long digit = static_cast<unsigned long>(text[i] - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (!negative)
        return static_cast<long>(value);
    return value == 0 ? 0 : -static_cast<long>(value - 1) - 1;
}

long ParseDigits(std::string_view text) {
    unsigned long value = 0;
    for (const char c : text) {
        if (c == ' ')
            break;
        if (c >= '0' && c <= '9')
            value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return static_cast<long>(value);
}

int CRowComparator::CompareDates(std::string_view a, std::string_view b) const {
    // Day first: dd-mm-yyyy, so the year starts at 6, the month at 3, the day at 0.
    for (const size_t pos : {size_t(6), size_t(3), size_t(0)}) {
        const int order = Sign(DateField(a, pos), DateField(b, pos));
        if (order != 0)
            return m_ascending ? order : -order;
    }
    return 0;
}

int CRowComparator::CompareTexts(std::string_view a, std::string_view b) const {
    a = a.substr(0, std::min(a.size(), SORT_TEXT_LIMIT));
    b = b.substr(0, std::min(b.size(), SORT_TEXT_LIMIT));
    switch (m_kind) {
    case SORT_TEXT:
        return m_ascending ? platform::StrICmp(a, b) : platform::StrICmp(b, a);
    case SORT_NUMBER:
        return m_ascending ? Sign(AtoL(a), AtoL(b)) : Sign(AtoL(b), AtoL(a));
    case SORT_DIGITS:
        return m_ascending ? Sign(ParseDigits(a), ParseDigits(b))
                           : Sign(ParseDigits(b), ParseDigits(a));
    case SORT_DATE:
        return CompareDates(a, b);
    default:
        return 0;
    }
}

int CRowComparator::CompareItems(long long itemA, long long itemB, const CSortSource& list) const {
    return CompareTexts(list.CellView(static_cast<int>(itemA), m_column),
                        list.CellView(static_cast<int>(itemB), m_column));
}

namespace {

// Signed values in unsigned order.
uint64_t Ordered(long value) {
    return static_cast<uint64_t>(value) ^ (uint64_t(1) << 63);
}

// The first bytes of a text, folded as platform::StrICmp folds them, high byte first;
// a shorter text is padded with zeros, which sort before any other byte.
uint64_t FoldedWord(std::string_view text, size_t from) {
    uint64_t word = 0;
    for (size_t i = from; i < from + 8; ++i)
        word = (word << 8) |
               (i < text.size() ? platform::FoldAscii(static_cast<unsigned char>(text[i])) : 0);
    return word;
}

} // namespace

bool IsNumericSortKind(int kind) {
    return kind == SORT_NUMBER || kind == SORT_DIGITS || kind == SORT_DATE;
}

int64_t NumericSortKey(int kind, std::string_view text) {
    text = text.substr(0, std::min(text.size(), SORT_TEXT_LIMIT));
    switch (kind) {
    case SORT_NUMBER:
        return AtoL(text) == LONG_MIN ? NO_SORT_KEY : AtoL(text);
    case SORT_DIGITS:
        return ParseDigits(text) == LONG_MIN ? NO_SORT_KEY : ParseDigits(text);
    case SORT_DATE: {
        // Year, month and day in one number, while each fits its bits.
        const int64_t year = DateField(text, 6), month = DateField(text, 3),
                      day = DateField(text, 0);
        if (year < 0 || year >= (int64_t(1) << 40) || month < 0 || month >= 1024 || day < 0 ||
            day >= 1024)
            return NO_SORT_KEY;
        return (year << 20) | (month << 10) | day;
    }
    default:
        return NO_SORT_KEY;
    }
}

CSortKey CRowComparator::SortKeyOf(std::string_view text) const {
    text = text.substr(0, std::min(text.size(), SORT_TEXT_LIMIT));
    CSortKey key;
    key.exact = true;
    switch (m_kind) {
    case SORT_TEXT:
        key.words = {FoldedWord(text, 0), FoldedWord(text, 8), FoldedWord(text, 16)};
        key.exact = false;
        break;
    case SORT_NUMBER:
        key.words[0] = Ordered(AtoL(text));
        break;
    case SORT_DIGITS:
        key.words[0] = Ordered(ParseDigits(text));
        break;
    case SORT_DATE:
        key.words = {Ordered(DateField(text, 6)), Ordered(DateField(text, 3)),
                     Ordered(DateField(text, 0))};
        break;
    default:
        break;
    }
    return key;
}

namespace {

// A key as an unsigned number whose ascending order is the sort's order.
uint64_t RankOf(int64_t key, bool ascending) {
    const uint64_t ordered = static_cast<uint64_t>(key) ^ (uint64_t(1) << 63);
    return ascending ? ordered : ~ordered;
}

// Rows in the opposite order of the sort's: the runs of equal keys in reverse
// order, each keeping its own, into out.
void ReverseRuns(const std::vector<CKeyedRow>& rows, std::vector<CKeyedRow>& out) {
    size_t end = rows.size();
    size_t next = 0;
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && rows[start - 1].key == rows[end - 1].key)
            --start;
        for (size_t i = start; i < end; ++i)
            out[next++] = rows[i];
        end = start;
    }
}

} // namespace

void StableSortByKey(std::vector<CKeyedRow>& rows, std::vector<CKeyedRow>& scratch,
                     bool ascending) {
    const size_t count = rows.size();
    // Rows already sorted by these keys, either way, as after a click on the
    // same column: nothing to move, or the runs of equal keys to turn round.
    bool inOrder = true;
    bool reversed = true;
    for (size_t i = 1; i < count && (inOrder || reversed); ++i) {
        const uint64_t before = RankOf(rows[i - 1].key, ascending);
        const uint64_t now = RankOf(rows[i].key, ascending);
        inOrder = inOrder && before <= now;
        reversed = reversed && before >= now;
    }
    if (inOrder)
        return;
    scratch.resize(count);
    if (reversed) {
        ReverseRuns(rows, scratch);
        rows.swap(scratch);
        return;
    }
    // Otherwise a byte of the keys at a time, lowest first, each pass keeping
    // the order of the one before; a byte that all keys share needs no pass.
    constexpr int KEY_BYTES = 8;
    std::vector<size_t> counts(KEY_BYTES * 256);
    for (const CKeyedRow& row : rows) {
        const uint64_t rank = RankOf(row.key, ascending);
        for (int byte = 0; byte < KEY_BYTES; ++byte)
            ++counts[byte * 256 + ((rank >> (8 * byte)) & 0xFF)];
    }
    for (int byte = 0; byte < KEY_BYTES; ++byte) {
        size_t* const bucket = &counts[byte * 256];
        if (std::find(bucket, bucket + 256, count) != bucket + 256)
            continue;
        // Each bucket's first place.
        size_t place = 0;
        for (int value = 0; value < 256; ++value)
            place += std::exchange(bucket[value], place);
        for (const CKeyedRow& row : rows)
            scratch[bucket[(RankOf(row.key, ascending) >> (8 * byte)) & 0xFF]++] = row;
        rows.swap(scratch);
    }
}
