#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The list's rows, held compactly for a million of them: each row's text
// cells lie side by side in large shared blocks, and a row record keeps only
// where they are, their lengths, two colours and the item data.
class CRowStore {
public:
    static constexpr int MAX_TEXT_CELLS = 6;
    static constexpr uint32_t NO_COLOR = 0xFFFFFFFF;

    int Count() const { return static_cast<int>(m_rows.size()); }
    // Appends a row; cells beyond the given ones are empty. Its item data is its index.
    void Append(const std::string_view* cells, int cellCount, uint32_t backColor = NO_COLOR,
                uint32_t textColor = NO_COLOR);
    // Inserts an empty row with one cell at index; later rows keep their item data.
    void Insert(int index, std::string_view firstCell);
    // Appends every row of other; other is left empty.
    void Splice(CRowStore&& other);
    void Remove(int index);
    // Puts the rows in the given order: order[i] is the old index of new row i.
    void Reorder(const std::vector<int>& order);
    void Clear();

    std::string_view Cell(int row, int col) const;
    void SetCell(int row, int col, std::string_view text);
    uint32_t BackColor(int row) const { return m_rows[row].backColor; }
    uint32_t TextColor(int row) const { return m_rows[row].textColor; }
    void SetBackColor(int row, uint32_t color) { m_rows[row].backColor = color; }
    void SetTextColor(int row, uint32_t color) { m_rows[row].textColor = color; }
    int64_t ItemData(int row) const { return m_rows[row].itemData; }
    void SetItemData(int row, int64_t data) { m_rows[row].itemData = data; }

private:
    struct Row {
        uint32_t block = 0;
        uint32_t offset = 0;
        uint32_t length[MAX_TEXT_CELLS] = {};
        uint32_t backColor = NO_COLOR;
        uint32_t textColor = NO_COLOR;
        int64_t itemData = 0;
    };
    static constexpr size_t BLOCK_SIZE = size_t(1) << 20;

    // Room for bytes bytes of cells, contiguous; returns the row's place.
    char* Reserve(size_t bytes, uint32_t& block, uint32_t& offset);
    // Writes the row's cells anew, with cell col replaced.
    void Rewrite(Row& row, int col, std::string_view text);

    std::vector<Row> m_rows;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = 0;     // bytes used in the last block
    size_t m_blockCapacity = 0; // size of the last block
};
