#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

// The list's rows, held compactly for a million of them. Each row's text
// cells lie side by side, after their lengths, in large shared blocks; a row
// record keeps only where they are and two colours. Records live in chunks of
// fixed size, so that appending never moves the rows already there. Once the
// rows are reordered, a list of record numbers gives their order: a sort moves
// four bytes a row, not its record. The two sort keys are kept apart, in the
// rows' order, so that a sort reads them side by side.
class CRowStore {
public:
    static constexpr int MAX_TEXT_CELLS = 6;
    static constexpr int MAX_SORT_KEYS = 2;
    static constexpr uint32_t NO_COLOR = 0xFFFFFFFF;

    CRowStore() = default;
    CRowStore(CRowStore&& other) noexcept = default;
    CRowStore& operator=(CRowStore&& other) noexcept = default;

    int Count() const { return m_count; }
    // Appends a row; cells beyond the given ones are empty. Its item data is its index.
    void Append(const std::string_view* cells, int cellCount, uint32_t backColor = NO_COLOR,
                uint32_t textColor = NO_COLOR);
    // Inserts an empty row with one cell at index; later rows keep their item data.
    void Insert(int index, std::string_view firstCell);
    // Appends every row of other; other is left empty.
    void Splice(CRowStore&& other);
    void Remove(int index);
    // Removes the rows at these indexes, given in ascending order, in one pass.
    void RemoveRows(const std::vector<int>& ascending);
    // Puts the rows in the given order: order[i] is the old index of new row i.
    // Item data moves with the rows.
    void Reorder(const std::vector<int>& order);
    // The same in two steps: the rows' new order, made without changing the
    // store (so on another thread while this one only reads), then put in
    // place while the store still holds the same rows. Adopt leaves the old
    // order in rows, whose memory the next Reordered can use again: a million
    // rows' lists, fresh each time, cost more in page faults than in work.
    class CReordered;
    CReordered Reordered(const std::vector<int>& order, CReordered spare) const;
    void Adopt(CReordered& rows);
    void Clear();

    std::string_view Cell(int row, int col) const;
    // Starts fetching what reading row's cells needs, and the record of a row
    // further on: once sorted, rows lie scattered in memory, and one who reads
    // them in order can ask for each some rows ahead.
    void Prefetch(int row) const;
    void SetCell(int row, int col, std::string_view text);
    uint32_t BackColor(int row) const { return At(row).backColor; }
    uint32_t TextColor(int row) const { return At(row).textColor; }
    void SetBackColor(int row, uint32_t color) { At(row).backColor = color; }
    void SetTextColor(int row, uint32_t color) { At(row).textColor = color; }
    int64_t ItemData(int row) const { return m_itemData.empty() ? row : m_itemData[row]; }
    // Every row's item data becomes its index again.
    void RenumberItemData();
    // Keys the owner derives from cells, to sort by without reading them again.
    int64_t SortKey(int row, int slot) const { return m_keys[static_cast<size_t>(row)][slot]; }
    void SetSortKey(int row, int slot, int64_t key) {
        m_keys[static_cast<size_t>(row)][slot] = key;
    }

private:
    struct Row {
        uint64_t where = 0; // block number in the high half, offset in the low one
        uint32_t backColor = NO_COLOR;
        uint32_t textColor = NO_COLOR;
    };
    // A chunk holds what the loader sends in one batch (4096 rows): a batch
    // of a few rows then need not set up 65,536 records, which took most of
    // a load under ThreadSanitizer.
    static constexpr int CHUNK_SHIFT = 12;
    static constexpr int CHUNK_ROWS = 1 << CHUNK_SHIFT;
    static constexpr size_t BLOCK_SIZE = size_t(1) << 20;
    // Blocks grow from this size to BLOCK_SIZE: a batch of a few rows, as the
    // loader sends every 30 ms, need not take a megabyte.
    static constexpr size_t FIRST_BLOCK_SIZE = size_t(1) << 14;

    int RecordOf(int row) const { return m_order.empty() ? row : m_order[row]; }
    Row& Record(int record) { return m_chunks[record >> CHUNK_SHIFT][record & (CHUNK_ROWS - 1)]; }
    const Row& Record(int record) const {
        return m_chunks[record >> CHUNK_SHIFT][record & (CHUNK_ROWS - 1)];
    }
    Row& At(int row) { return Record(RecordOf(row)); }
    const Row& At(int row) const { return Record(RecordOf(row)); }
    // A new record at the end of the rows.
    Row& PushRow();
    // The order and item data as explicit lists, for a change they cannot skip.
    void SpellOutOrder();
    void SpellOutItemData();
    // The row's bytes: its cells' lengths, then the cells.
    const unsigned char* Bytes(const Row& row) const;
    // Writes the cells (their lengths first) into the blocks; returns where.
    uint64_t Store(const std::string_view* cells, int cellCount);
    // Room for bytes bytes, contiguous; returns where it is.
    char* Reserve(size_t bytes, uint64_t& where);

    std::vector<std::unique_ptr<Row[]>> m_chunks;
    int m_count = 0;
    int m_records = 0; // records made; rows removed after a reorder leave theirs
    // The record of each row, in the rows' order; empty while row n is record n.
    std::vector<int> m_order;
    // Each row's item data; empty while it is the row's index.
    std::vector<int32_t> m_itemData;
    // Each row's sort keys, in the rows' order.
    using CKeys = std::array<int64_t, MAX_SORT_KEYS>;
    std::vector<CKeys> m_keys;
    // Blocks are left uninitialised: zeroing them would cost a pass and make
    // their unused tails resident.
    struct CFreeBlock {
        void operator()(char* block) const { std::free(block); }
    };
    std::vector<std::unique_ptr<char[], CFreeBlock>> m_blocks;
    size_t m_blockUsed = 0;     // bytes used in the last block
    size_t m_blockCapacity = 0; // size of the last block
    size_t m_nextBlockSize = FIRST_BLOCK_SIZE;
};

class CRowStore::CReordered {
    friend class CRowStore;
    std::vector<int> m_order;
    std::vector<int32_t> m_itemData;
    std::vector<CKeys> m_keys;
};
