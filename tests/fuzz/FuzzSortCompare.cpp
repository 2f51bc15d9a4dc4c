// The list's comparison on random cells, for every sort kind and direction:
// it must be an order (antisymmetric and transitive), or a sort may crash or
// never end; and the precomputed keys must agree with it.
#include "controls/ListSort.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

void CheckOrder(const std::array<std::string, 3>& cells) {
    for (const std::string& a : cells) {
        if (CompareTexts(a, a) != 0)
            std::abort();
        for (const std::string& b : cells) {
            const int ab = Sign(CompareTexts(a, b));
            if (ab != -Sign(CompareTexts(b, a)))
                std::abort();
            for (const std::string& c : cells) {
                const int bc = Sign(CompareTexts(b, c));
                const int ac = Sign(CompareTexts(a, c));
                if (ab <= 0 && bc <= 0 && ac > 0)
                    std::abort();
                if (ab == 0 && bc == 0 && ac != 0)
                    std::abort();
            }
        }
    }
}

// Keys order cells as the comparison does (ascending), or leave it to the comparison.
void CheckKeys(const std::array<std::string, 3>& cells) {
    const int ascending = g_bSortAscending;
    g_bSortAscending = 1;
    for (const std::string& a : cells) {
        for (const std::string& b : cells) {
            const CSortKey ka = SortKeyOf(a);
            const CSortKey kb = SortKeyOf(b);
            const int order = Sign(CompareTexts(a, b));
            if (ka.words != kb.words && (ka.words < kb.words ? -1 : 1) != order)
                std::abort();
            if (ka.words == kb.words && ka.exact && kb.exact && order != 0)
                std::abort();
        }
    }
    g_bSortAscending = ascending;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    g_nSortType =
        input.PickValueInArray({SORT_NONE, SORT_TEXT, SORT_NUMBER, SORT_DIGITS, SORT_DATE});
    g_bSortAscending = input.ConsumeBool() ? 1 : 0;
    std::array<std::string, 3> cells;
    for (std::string& cell : cells)
        cell = input.ConsumeRandomLengthString(6000);
    CheckOrder(cells);
    CheckKeys(cells);
    return 0;
}
