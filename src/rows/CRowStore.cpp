#include "CRowStore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <string>

namespace {

// Lengths as 7 bits a byte, low bits first; most cells need one byte.
size_t LengthBytes(size_t length) {
    size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

unsigned char* PutLength(unsigned char* out, size_t length) {
    while (length >= 0x80) {
        *out++ = static_cast<unsigned char>(length | 0x80);
        length >>= 7;
    }
    *out++ = static_cast<unsigned char>(length);
    return out;
}

const unsigned char* GetLength(const unsigned char* in, size_t& length) {
    length = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *in++;
        length |= static_cast<size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return in;
    }
}

// The lengths of a row's cells, and where its first cell starts.
const unsigned char* ReadLengths(const unsigned char* bytes,
                                 size_t (&lengths)[CRowStore::MAX_TEXT_CELLS]) {
    for (size_t& length : lengths)
        bytes = GetLength(bytes, length);
    return bytes;
}

// Removes the elements at these positions, given in ascending order; an
// empty list stays empty.
template <typename T> void EraseAt(std::vector<T>& items, const std::vector<int>& ascending) {
    if (items.empty())
        return;
    size_t kept = static_cast<size_t>(ascending.front());
    size_t next = 0;
    for (size_t i = kept; i < items.size(); ++i) {
        if (next < ascending.size() && static_cast<size_t>(ascending[next]) == i) {
            ++next;
            continue;
        }
        items[kept++] = items[i];
    }
    items.resize(kept);
}

void PrefetchLine(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// How far ahead of the row whose cells are fetched its record is fetched.
constexpr int RECORD_PREFETCH_ROWS = 16;

} // namespace

CRowStore::Row& CRowStore::PushRow() {
    const int record = m_records++;
    if ((record & (CHUNK_ROWS - 1)) == 0 &&
        static_cast<size_t>(record >> CHUNK_SHIFT) == m_chunks.size())
        m_chunks.push_back(std::make_unique<Row[]>(CHUNK_ROWS));
    if (!m_order.empty())
        m_order.push_back(record);
    if (!m_itemData.empty())
        m_itemData.push_back(m_count);
    m_keys.emplace_back();
    ++m_count;
    Row& row = Record(record);
    row = Row();
    return row;
}

void CRowStore::SpellOutOrder() {
    if (m_order.empty()) {
        m_order.resize(static_cast<size_t>(m_count));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
}

void CRowStore::SpellOutItemData() {
    if (m_itemData.empty()) {
        m_itemData.resize(static_cast<size_t>(m_count));
        std::iota(m_itemData.begin(), m_itemData.end(), 0);
    }
}

char* CRowStore::Reserve(size_t bytes, uint64_t& where) {
    if (m_blocks.empty() || m_blockCapacity - m_blockUsed < bytes) {
        // A row larger than a block gets a block of its own size.
        m_blockCapacity = std::max(m_nextBlockSize, bytes);
        m_nextBlockSize = std::min(m_nextBlockSize * 2, BLOCK_SIZE);
        char* const block = static_cast<char*>(std::malloc(m_blockCapacity));
        if (!block)
            throw std::bad_alloc();
        m_blocks.emplace_back(block);
        m_blockUsed = 0;
    }
    where = (static_cast<uint64_t>(m_blocks.size() - 1) << 32) | m_blockUsed;
    char* out = m_blocks.back().get() + m_blockUsed;
    m_blockUsed += bytes;
    return out;
}

const unsigned char* CRowStore::Bytes(const Row& row) const {
    return reinterpret_cast<const unsigned char*>(m_blocks[row.where >> 32].get()) +
           (row.where & 0xFFFFFFFF);
}

uint64_t CRowStore::Store(const std::string_view* cells, int cellCount) {
    size_t bytes = 0;
    for (int i = 0; i < MAX_TEXT_CELLS; ++i) {
        const size_t length = i < cellCount ? cells[i].size() : 0;
        bytes += LengthBytes(length) + length;
    }
    uint64_t where = 0;
    auto* out = reinterpret_cast<unsigned char*>(Reserve(bytes, where));
    for (int i = 0; i < MAX_TEXT_CELLS; ++i)
        out = PutLength(out, i < cellCount ? cells[i].size() : 0);
    for (int i = 0; i < cellCount; ++i) {
        // An empty cell (a NULL title) may have no data pointer at all.
        if (!cells[i].empty())
            std::memcpy(out, cells[i].data(), cells[i].size());
        out += cells[i].size();
    }
    return where;
}

void CRowStore::Append(const std::string_view* cells, int cellCount, uint32_t backColor,
                       uint32_t textColor) {
    const uint64_t where = Store(cells, std::min(cellCount, MAX_TEXT_CELLS));
    Row& row = PushRow();
    row.where = where;
    row.backColor = backColor;
    row.textColor = textColor;
}

void CRowStore::Insert(int index, std::string_view firstCell) {
    Append(&firstCell, 1);
    const int last = m_count - 1;
    index = std::clamp(index, 0, last);
    if (index == last)
        return;
    // The new row moves up to index; later rows keep their item data.
    SpellOutOrder();
    std::rotate(m_order.begin() + index, m_order.begin() + last, m_order.end());
    SpellOutItemData();
    std::rotate(m_itemData.begin() + index, m_itemData.begin() + last, m_itemData.end());
    m_itemData[static_cast<size_t>(index)] = index;
    std::rotate(m_keys.begin() + index, m_keys.begin() + last, m_keys.end());
}

void CRowStore::Splice(CRowStore&& other) {
    // The text is copied into our own blocks, which fill up, rather than
    // adopting the batch's partly used ones.
    for (int i = 0; i < other.Count(); ++i) {
        const Row& from = other.At(i);
        const unsigned char* bytes = other.Bytes(from);
        size_t lengths[MAX_TEXT_CELLS];
        size_t size = static_cast<size_t>(ReadLengths(bytes, lengths) - bytes);
        for (const size_t length : lengths)
            size += length;
        uint64_t where = 0;
        std::memcpy(Reserve(size, where), bytes, size);
        Row& row = PushRow();
        row = from;
        row.where = where;
        m_keys.back() = other.m_keys[static_cast<size_t>(i)];
    }
    other.Clear();
}

void CRowStore::Remove(int index) {
    RemoveRows({index});
}

void CRowStore::RemoveRows(const std::vector<int>& ascending) {
    if (ascending.empty())
        return;
    // Rows after a removed one keep their item data, no longer their index.
    if (ascending.front() < m_count - static_cast<int>(ascending.size()))
        SpellOutItemData();
    if (m_order.empty()) {
        // Records in order: the later ones move down over the removed.
        int kept = ascending.front();
        size_t next = 0;
        for (int i = kept; i < m_count; ++i) {
            if (next < ascending.size() && ascending[next] == i) {
                ++next;
                continue;
            }
            Record(kept++) = Record(i);
        }
        m_records = kept;
        m_count = kept;
    } else {
        // Reordered: only the order forgets them; their records stay unused.
        EraseAt(m_order, ascending);
        m_count = static_cast<int>(m_order.size());
    }
    EraseAt(m_itemData, ascending);
    EraseAt(m_keys, ascending);
    if (m_count == 0) {
        m_order.clear();
        m_records = 0;
    }
}

void CRowStore::Reorder(const std::vector<int>& order) {
    CReordered rows = Reordered(order, CReordered());
    Adopt(rows);
}

CRowStore::CReordered CRowStore::Reordered(const std::vector<int>& order, CReordered spare) const {
    CReordered rows = std::move(spare);
    rows.m_order.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        rows.m_order[i] = RecordOf(order[i]);
    if (m_itemData.empty()) {
        rows.m_itemData.assign(order.begin(), order.end());
    } else {
        rows.m_itemData.resize(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            rows.m_itemData[i] = m_itemData[static_cast<size_t>(order[i])];
    }
    rows.m_keys.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        rows.m_keys[i] = m_keys[static_cast<size_t>(order[i])];
    return rows;
}

void CRowStore::Adopt(CReordered& rows) {
    if (rows.m_order.size() != static_cast<size_t>(m_count))
        return;
    m_order.swap(rows.m_order);
    m_itemData.swap(rows.m_itemData);
    m_keys.swap(rows.m_keys);
}

void CRowStore::RenumberItemData() {
    // Its memory stays, for the next reorder to use again.
    m_itemData.clear();
}

void CRowStore::Clear() {
    m_chunks.clear();
    m_count = 0;
    m_records = 0;
    std::vector<int>().swap(m_order);
    std::vector<int32_t>().swap(m_itemData);
    std::vector<CKeys>().swap(m_keys);
    m_blocks.clear();
    m_blockUsed = 0;
    m_blockCapacity = 0;
    m_nextBlockSize = FIRST_BLOCK_SIZE;
}

std::string_view CRowStore::Cell(int row, int col) const {
    if (col < 0 || col >= MAX_TEXT_CELLS)
        return {};
    const unsigned char* const bytes = Bytes(At(row));
    // Most rows' cells are all shorter than 128 bytes: their lengths are a byte each.
    static_assert(MAX_TEXT_CELLS == 6);
    if (((bytes[0] | bytes[1] | bytes[2] | bytes[3] | bytes[4] | bytes[5]) & 0x80) == 0) {
        size_t offset = MAX_TEXT_CELLS;
        for (int i = 0; i < col; ++i)
            offset += bytes[i];
        return std::string_view(reinterpret_cast<const char*>(bytes + offset), bytes[col]);
    }
    size_t lengths[MAX_TEXT_CELLS];
    const unsigned char* text = ReadLengths(bytes, lengths);
    for (int i = 0; i < col; ++i)
        text += lengths[i];
    return std::string_view(reinterpret_cast<const char*>(text), lengths[col]);
}

void CRowStore::Prefetch(int row) const {
    if (row < 0 || row >= m_count)
        return;
    // The line that holds the lengths and the first cells; the processor
    // fetches the lines after it itself once they are read.
    PrefetchLine(Bytes(At(row)));
    if (row + RECORD_PREFETCH_ROWS < m_count)
        PrefetchLine(&At(row + RECORD_PREFETCH_ROWS));
}

void CRowStore::SetCell(int row, int col, std::string_view text) {
    if (col < 0 || col >= MAX_TEXT_CELLS)
        return;
    // The old cells stay where they are until the store is cleared; the new
    // block may be the one they live in, so copy them out before storing.
    std::string copies[MAX_TEXT_CELLS];
    std::string_view cells[MAX_TEXT_CELLS];
    for (int i = 0; i < MAX_TEXT_CELLS; ++i) {
        copies[i] = i == col ? std::string(text) : std::string(Cell(row, i));
        cells[i] = copies[i];
    }
    At(row).where = Store(cells, MAX_TEXT_CELLS);
}
