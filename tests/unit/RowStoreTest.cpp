#include "rows/CRowStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Cells of row n: short texts, an empty one, and a long one every 20000th row.
std::vector<std::string> CellsOf(int n) {
    return {"https://site" + std::to_string(n) + ".example/",
            n % 20000 == 0 ? std::string(3u << 20, static_cast<char>('a' + n % 26)) : "Title", "",
            std::to_string(n)};
}

void Append(CRowStore& store, int n) {
    const std::vector<std::string> texts = CellsOf(n);
    const std::vector<std::string_view> cells(texts.begin(), texts.end());
    store.Append(cells.data(), static_cast<int>(cells.size()), 1, 2);
}

void ExpectRow(const CRowStore& store, int row, int n) {
    const std::vector<std::string> texts = CellsOf(n);
    for (int col = 0; col < static_cast<int>(texts.size()); ++col)
        ASSERT_EQ(store.Cell(row, col), texts[col]) << "row " << row << " col " << col;
    // Cells never given are empty.
    ASSERT_EQ(store.Cell(row, CRowStore::MAX_TEXT_CELLS - 1), "");
}

TEST(RowStoreTest, ManyRowsAcrossBlocksKeepTheirCells) {
    CRowStore store;
    constexpr int ROWS = 60000; // several blocks, and cells larger than a block
    for (int n = 0; n < ROWS; ++n)
        Append(store, n);
    ASSERT_EQ(store.Count(), ROWS);
    for (int n = 0; n < ROWS; n += 997)
        ExpectRow(store, n, n);
    ExpectRow(store, 40000, 40000);
    EXPECT_EQ(store.ItemData(ROWS - 1), ROWS - 1);
    EXPECT_EQ(store.BackColor(5), 1u);
    EXPECT_EQ(store.TextColor(5), 2u);
    EXPECT_EQ(store.Cell(0, -1), "");
    EXPECT_EQ(store.Cell(0, CRowStore::MAX_TEXT_CELLS), "");
}

TEST(RowStoreTest, SetRemoveInsertReorderAndClear) {
    CRowStore store;
    for (int n = 0; n < 5; ++n)
        Append(store, n);
    // A cell set again, longer and shorter, leaves its neighbours alone.
    store.SetCell(2, 1, std::string(5000, 'L'));
    store.SetCell(2, 3, "x");
    EXPECT_EQ(store.Cell(2, 0), CellsOf(2)[0]);
    EXPECT_EQ(store.Cell(2, 1), std::string(5000, 'L'));
    EXPECT_EQ(store.Cell(2, 3), "x");
    store.SetCell(2, 9, "ignored");

    store.SetSortKey(3, 1, -42);
    store.Remove(0);
    ASSERT_EQ(store.Count(), 4);
    EXPECT_EQ(store.SortKey(2, 1), -42); // keys move with their rows
    ExpectRow(store, 0, 1);
    store.Insert(1, "inserted");
    EXPECT_EQ(store.Cell(1, 0), "inserted");
    EXPECT_EQ(store.Cell(1, 1), "");
    EXPECT_EQ(store.ItemData(1), 1);

    store.Reorder({4, 3, 2, 1, 0});
    ExpectRow(store, 0, 4);
    EXPECT_EQ(store.Cell(3, 0), "inserted");

    CRowStore batch;
    Append(batch, 7);
    store.Splice(std::move(batch));
    EXPECT_EQ(batch.Count(), 0);
    ExpectRow(store, 5, 7);
    EXPECT_EQ(store.ItemData(5), 5);

    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    Append(store, 9);
    ExpectRow(store, 0, 9);
}

TEST(RowStoreTest, RemovingManyRowsAtOnceKeepsTheOthersInOrder) {
    CRowStore store;
    for (int n = 0; n < 200000; ++n) // past several chunks of records
        Append(store, n);
    std::vector<int> removed;
    for (int n = 3; n < 200000; n += 3)
        removed.push_back(n);
    store.RemoveRows(removed);
    ASSERT_EQ(store.Count(), 200000 - static_cast<int>(removed.size()));
    for (int row = 0; row < store.Count(); row += 4999) {
        // Kept: 0, then the rows that are not multiples of 3.
        const int n = row == 0 ? 0 : (row - 1) / 2 * 3 + 1 + (row - 1) % 2;
        ExpectRow(store, row, n);
    }
    store.RemoveRows({});
    EXPECT_EQ(store.Count(), 200000 - static_cast<int>(removed.size()));
}

TEST(RowStoreTest, EmptyCellsWithoutStorage) {
    // Cells of a NULL column arrive with no bytes at all.
    CRowStore store;
    const std::string_view cells[] = {std::string_view(), "title", std::string_view()};
    store.Append(cells, 3);
    EXPECT_EQ(store.Cell(0, 0), "");
    EXPECT_EQ(store.Cell(0, 1), "title");
}

// Reorders, removals, inserts and appends mixed at random, against a plain
// list of what each row should be: its original number and its item data.
TEST(RowStoreTest, MixedChangesMatchAPlainList) {
    struct CExpected {
        int n;
        int64_t itemData;
    };
    std::mt19937 random(20261216);
    CRowStore store;
    std::vector<CExpected> expected;
    int next = 0;
    // Each row's number is also its sort key in slot 0, negated in slot 1.
    const auto append = [&] {
        Append(store, next);
        store.SetSortKey(store.Count() - 1, 0, next);
        store.SetSortKey(store.Count() - 1, 1, -next);
        expected.push_back({next++, static_cast<int64_t>(expected.size())});
    };
    for (int i = 0; i < 9000; ++i) // past two chunks of records
        append();
    // Each change after each other one, in turn, with random rows.
    constexpr int STEPS[] = {0, 1, 3, 5, 1, 4, 2, 5, 2, 3, 4, 1, 0, 2, 0, 3, 0, 4, 5, 3};
    for (int step = 0; step < 80; ++step) {
        const int count = store.Count();
        switch (STEPS[step % std::size(STEPS)]) {
        case 0: { // reordered, item data moving with the rows
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            store.Reorder(order);
            std::vector<CExpected> moved;
            for (const int old : order)
                moved.push_back(expected[static_cast<size_t>(old)]);
            expected.swap(moved);
            break;
        }
        case 1: { // a few rows removed anywhere, or every row
            std::vector<int> removed;
            for (int row = 0; row < count; ++row)
                if (step % 13 == 12 || random() % 50 == 0)
                    removed.push_back(row);
            store.RemoveRows(removed);
            for (auto it = removed.rbegin(); it != removed.rend(); ++it)
                expected.erase(expected.begin() + *it);
            break;
        }
        case 2: { // the last rows removed: the others keep their item data
            const int tail = std::min(count, 3);
            std::vector<int> removed;
            for (int row = count - tail; row < count; ++row)
                removed.push_back(row);
            store.RemoveRows(removed);
            expected.resize(expected.size() - static_cast<size_t>(tail));
            break;
        }
        case 3: { // a row put in by hand
            const int at =
                count == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(count));
            store.Insert(at, "inserted");
            expected.insert(expected.begin() + at, {-1, at});
            break;
        }
        case 4: { // rows appended one by one, then a batch of them
            for (int i = 0; i < 500; ++i)
                append();
            CRowStore batch;
            for (int i = 0; i < 300; ++i) {
                Append(batch, next);
                batch.SetSortKey(i, 0, next);
                batch.SetSortKey(i, 1, -next);
                expected.push_back({next++, static_cast<int64_t>(expected.size())});
            }
            store.Splice(std::move(batch));
            break;
        }
        default:
            store.RenumberItemData();
            for (size_t row = 0; row < expected.size(); ++row)
                expected[row].itemData = static_cast<int64_t>(row);
        }
        ASSERT_EQ(store.Count(), static_cast<int>(expected.size())) << "step " << step;
        for (int row = 0; row < store.Count(); ++row) {
            const CExpected& want = expected[static_cast<size_t>(row)];
            ASSERT_EQ(store.ItemData(row), want.itemData) << "step " << step << " row " << row;
            ASSERT_EQ(store.SortKey(row, 0), std::max(want.n, 0)) << "step " << step;
            ASSERT_EQ(store.SortKey(row, 1), -std::max(want.n, 0)) << "step " << step;
            if (want.n < 0)
                ASSERT_EQ(store.Cell(row, 0), "inserted");
            else if (row % 7 == 0)
                ExpectRow(store, row, want.n);
            else
                ASSERT_EQ(store.Cell(row, 3), std::to_string(want.n));
        }
    }
}

} // namespace
