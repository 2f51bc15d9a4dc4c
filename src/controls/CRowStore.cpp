/*
 * Keeps each row as a small fixed-size record in m_chunks and the row's text as one packed run of
 * bytes in m_blocks, six cell lengths followed by the cells' characters. Storing text only adds to
 * the last block, so removing, moving or rewriting a row leaves its old bytes behind until Clear
 * frees them. Moving rows therefore copies records alone, and a record's position in a block stays
 * good wherever the record goes. Appending stores the text first and adds the record second.
 */
#include "CRowStore.h"

#include <algorithm>
#include <cstring>
#include <new>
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

// A set high bit says that another byte follows. 300 is written as 0xAC (its low 7 bits, 44, with
// the high bit) and then 2; GetLength reads back 44 + (2 << 7) = 300.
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

} // namespace

// Removing rows lowers m_count but keeps the chunks, so a count on a chunk boundary needs a new
// chunk only when none is left over from before. A reused slot still holds an old record, hence
// the reset to a default Row.
CRowStore::Row& CRowStore::PushRow() {
    if ((m_count & (CHUNK_ROWS - 1)) == 0 &&
        static_cast<size_t>(m_count >> CHUNK_SHIFT) == m_chunks.size())
        m_chunks.push_back(std::make_unique<Row[]>(CHUNK_ROWS));
    Row& row = At(m_count++);
    row = Row();
    return row;
}

// The bytes must lie in one piece, so a block whose remaining room is too small is left as it is
// and a new one begun. Block sizes double up to BLOCK_SIZE, which keeps a small store small. The
// position handed back has the block's index in its upper 32 bits and the offset within the block
// in its lower 32; Bytes takes it apart again.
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

// Always writes MAX_TEXT_CELLS lengths, with zero for the cells not given, so that readers need no
// cell count. The cells "ab" and "c" take 6 length bytes and 3 characters, 9 in all. The caller
// must keep cellCount within MAX_TEXT_CELLS, as Append does by clamping it.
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
    // Stored before the row is added, so that an exception for lack of memory leaves the row count
    // unchanged.
    const uint64_t where = Store(cells, std::min(cellCount, MAX_TEXT_CELLS));
    Row& row = PushRow();
    row.where = where;
    row.backColor = backColor;
    row.textColor = textColor;
    row.itemData = m_count - 1;
}

void CRowStore::Insert(int index, std::string_view firstCell) {
    Append(&firstCell, 1);
    // A copy, not a reference: the shifting below overwrites the last slot first. Inserting at 1
    // in a store of 4 rows appends at 4, moves rows 3, 2 and 1 up by one, and then puts the copy
    // in slot 1.
    const Row inserted = At(m_count - 1);
    for (int i = m_count - 1; i > index; --i)
        At(i) = At(i - 1);
    At(index) = inserted;
    At(index).itemData = index;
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
        // The lengths and characters move as one run, without being encoded again.
        std::memcpy(Reserve(size, where), bytes, size);
        Row& row = PushRow();
        row = from;
        // The record copied from the batch still points into the batch's blocks, so its position
        // must be replaced, and its item data becomes its index here.
        row.where = where;
        row.itemData = m_count - 1;
    }
    other.Clear();
}

void CRowStore::Remove(int index) {
    RemoveRows({index});
}

// Closes all the gaps in one pass. The indexes must be valid, ascending and without repeats, since
// next moves on only when i meets it. With 5 rows and {1, 3}, row 2 goes to slot 1 and row 4 to
// slot 2, leaving a count of 3.
void CRowStore::RemoveRows(const std::vector<int>& ascending) {
    int kept = ascending.empty() ? m_count : ascending.front();
    size_t next = 0;
    for (int i = kept; i < m_count; ++i) {
        if (next < ascending.size() && ascending[next] == i) {
            ++next;
            continue;
        }
        At(kept++) = At(i);
    }
    m_count = kept;
}

void CRowStore::Reorder(const std::vector<int>& order) {
    Adopt(Reordered(order));
}

// Copies records only and leaves the store untouched. The result still refers to this store's
// blocks, so it must be adopted by the same store, with no Clear in between; changes made to the
// rows meanwhile are lost on adoption.
CRowStore::CReordered CRowStore::Reordered(const std::vector<int>& order) const {
    CReordered rows;
    for (size_t i = 0; i < order.size(); ++i) {
        if ((i & (CHUNK_ROWS - 1)) == 0)
            rows.m_chunks.push_back(std::make_unique<Row[]>(CHUNK_ROWS));
        rows.m_chunks.back()[i & (CHUNK_ROWS - 1)] = At(order[i]);
    }
    rows.m_count = static_cast<int>(order.size());
    return rows;
}

void CRowStore::Adopt(CReordered&& rows) {
    m_chunks.swap(rows.m_chunks);
    m_count = rows.m_count;
}

void CRowStore::Clear() {
    m_chunks.clear();
    m_count = 0;
    m_blocks.clear();
    m_blockUsed = 0;
    m_blockCapacity = 0;
    m_nextBlockSize = FIRST_BLOCK_SIZE;
}

// The view points straight into a block and has no terminating zero. It stays valid through later
// appends and SetCell calls, because blocks neither move nor get overwritten, but not through
// Clear.
std::string_view CRowStore::Cell(int row, int col) const {
    if (col < 0 || col >= MAX_TEXT_CELLS)
        return {};
    size_t lengths[MAX_TEXT_CELLS];
    const unsigned char* text = ReadLengths(Bytes(At(row)), lengths);
    for (int i = 0; i < col; ++i)
        text += lengths[i];
    return std::string_view(reinterpret_cast<const char*>(text), lengths[col]);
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
    // Only the position changes; the row's colours and item data stay.
    At(row).where = Store(cells, MAX_TEXT_CELLS);
}
