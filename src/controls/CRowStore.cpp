#include "CRowStore.h"

#include <algorithm>
#include <cstring>
#include <string>

char* CRowStore::Reserve(size_t bytes, uint32_t& block, uint32_t& offset) {
    if (m_blocks.empty() || m_blockCapacity - m_blockUsed < bytes) {
        // A row larger than a block gets a block of its own size.
        m_blockCapacity = std::max(BLOCK_SIZE, bytes);
        m_blocks.push_back(std::make_unique<char[]>(m_blockCapacity));
        m_blockUsed = 0;
    }
    block = static_cast<uint32_t>(m_blocks.size() - 1);
    offset = static_cast<uint32_t>(m_blockUsed);
    m_blockUsed += bytes;
    return m_blocks.back().get() + offset;
}

void CRowStore::Append(const std::string_view* cells, int cellCount, uint32_t backColor,
                       uint32_t textColor) {
    Row row;
    cellCount = std::min(cellCount, MAX_TEXT_CELLS);
    size_t bytes = 0;
    for (int i = 0; i < cellCount; ++i)
        bytes += cells[i].size();
    char* out = Reserve(bytes, row.block, row.offset);
    for (int i = 0; i < cellCount; ++i) {
        std::memcpy(out, cells[i].data(), cells[i].size());
        out += cells[i].size();
        row.length[i] = static_cast<uint32_t>(cells[i].size());
    }
    row.backColor = backColor;
    row.textColor = textColor;
    row.itemData = Count();
    m_rows.push_back(row);
}

void CRowStore::Insert(int index, std::string_view firstCell) {
    Append(&firstCell, 1);
    Row row = m_rows.back();
    m_rows.pop_back();
    row.itemData = index;
    m_rows.insert(m_rows.begin() + index, row);
}

void CRowStore::Splice(CRowStore&& other) {
    // The text is copied into our own blocks, which fill up, rather than
    // adopting the batch's partly used ones.
    for (Row row : other.m_rows) {
        size_t bytes = 0;
        for (const uint32_t length : row.length)
            bytes += length;
        const char* from = other.m_blocks[row.block].get() + row.offset;
        std::memcpy(Reserve(bytes, row.block, row.offset), from, bytes);
        row.itemData = Count();
        m_rows.push_back(row);
    }
    other.Clear();
}

void CRowStore::Remove(int index) {
    m_rows.erase(m_rows.begin() + index);
}

void CRowStore::Reorder(const std::vector<int>& order) {
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (const int old : order)
        rows.push_back(m_rows[old]);
    m_rows.swap(rows);
}

void CRowStore::Clear() {
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_blocks.clear();
    m_blockUsed = 0;
    m_blockCapacity = 0;
}

std::string_view CRowStore::Cell(int row, int col) const {
    if (col < 0 || col >= MAX_TEXT_CELLS)
        return {};
    const Row& r = m_rows[row];
    size_t offset = r.offset;
    for (int i = 0; i < col; ++i)
        offset += r.length[i];
    return std::string_view(m_blocks[r.block].get() + offset, r.length[col]);
}

void CRowStore::SetCell(int row, int col, std::string_view text) {
    if (col < 0 || col >= MAX_TEXT_CELLS)
        return;
    Rewrite(m_rows[row], col, text);
}

void CRowStore::Rewrite(Row& row, int col, std::string_view text) {
    std::string_view cells[MAX_TEXT_CELLS];
    size_t offset = row.offset;
    size_t bytes = 0;
    for (int i = 0; i < MAX_TEXT_CELLS; ++i) {
        cells[i] =
            i == col ? text : std::string_view(m_blocks[row.block].get() + offset, row.length[i]);
        offset += row.length[i];
        bytes += cells[i].size();
    }
    // The old cells stay where they are until the list is cleared; the new
    // block may be the one they live in, so copy before reserving.
    std::string joined;
    joined.reserve(bytes);
    for (const auto& cell : cells)
        joined.append(cell);
    char* out = Reserve(bytes, row.block, row.offset);
    std::memcpy(out, joined.data(), bytes);
    for (int i = 0; i < MAX_TEXT_CELLS; ++i)
        row.length[i] = static_cast<uint32_t>(cells[i].size());
}
