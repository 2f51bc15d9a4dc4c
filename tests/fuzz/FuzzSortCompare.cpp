// The list's comparison on random cells, for every sort kind and direction:
// it must be an order (antisymmetric and transitive), or a sort may crash or
// never end; and the precomputed keys must agree with it.
#include "rows/RowSort.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

void CheckOrder(const CRowComparator& sort, const std::array<std::string, 3>& cells) {
    for (const std::string& a : cells) {
        if (sort.CompareTexts(a, a) != 0)
            std::abort();
        for (const std::string& b : cells) {
            const int ab = Sign(sort.CompareTexts(a, b));
            if (ab != -Sign(sort.CompareTexts(b, a)))
                std::abort();
            for (const std::string& c : cells) {
                const int bc = Sign(sort.CompareTexts(b, c));
                const int ac = Sign(sort.CompareTexts(a, c));
                if (ab <= 0 && bc <= 0 && ac > 0)
                    std::abort();
                if (ab == 0 && bc == 0 && ac != 0)
                    std::abort();
            }
        }
    }
}

// Keys order cells as the comparison does (ascending), or leave it to the comparison.
void CheckKeys(int kind, const std::array<std::string, 3>& cells) {
    const CRowComparator sort(0, kind, true);
    for (const std::string& a : cells) {
        for (const std::string& b : cells) {
            const CSortKey ka = sort.SortKeyOf(a);
            const CSortKey kb = sort.SortKeyOf(b);
            const int order = Sign(sort.CompareTexts(a, b));
            if (ka.words != kb.words && (ka.words < kb.words ? -1 : 1) != order)
                std::abort();
            if (ka.words == kb.words && ka.exact && kb.exact && order != 0)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int kind =
        input.PickValueInArray({SORT_NONE, SORT_TEXT, SORT_NUMBER, SORT_DIGITS, SORT_DATE});
    const bool ascending = input.ConsumeBool();
    std::array<std::string, 3> cells;
    for (std::string& cell : cells)
        cell = input.ConsumeRandomLengthString(6000);
    CheckOrder(CRowComparator(0, kind, ascending), cells);
    CheckKeys(kind, cells);
    return 0;
}
