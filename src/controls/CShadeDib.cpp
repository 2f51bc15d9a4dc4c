/*
 * Builds and edits a bitmap held in a single block of memory: a header, then a palette, then the
 * pixel rows. Allocate settles the size and depth and must succeed before there is anything to
 * colour or read; it drops the earlier contents first, even when it then fails. The header, stride
 * and colour count are also kept as members, and the positions of the palette and pixels are
 * worked out from them, so they must always match the block. Without a block, the accessors return
 * null, zero, black or -1, and the palette setters do nothing.
 */
#include "CShadeDib.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

// Depths in between go up to the next one supported, so 2 becomes 4; anything above 8, even 32,
// becomes 24.
std::uint16_t RoundBitCount(std::uint16_t bitCount) {
    if (bitCount <= 1)
        return 1;
    if (bitCount <= 4)
        return 4;
    if (bitCount <= 8)
        return 8;
    return 24;
}

// Expects a depth already rounded: 1, 4 and 8 bits give 2, 16 and 256 colours, while 24-bit pixels
// hold their colour themselves and have no palette.
std::uint16_t ColorCountFor(std::uint16_t bitCount) {
    return bitCount == 24 ? 0 : static_cast<std::uint16_t>(1u << bitCount);
}

// Rows are padded to whole 32-bit words. Worked in 64 bits so that a width
// too large for the stride field is refused instead of wrapping.
std::uint64_t StrideFor(std::int32_t width, std::uint16_t bitCount) {
    // For example, 10 pixels of 8 bits are 80 bits, which need 3 words, so the stride is 12 bytes.
    return ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
}

// The order of the tests matters. Once the sides are known not to be negative and the stride fits
// 31 bits, the product of stride and height cannot wrap in 64 bits, and it can be compared with
// the 32-bit image size field.
bool FitsInMemory(std::int32_t width, std::int32_t height, std::uint64_t stride,
                  std::uint64_t blockSize) {
    return width >= 0 && height >= 0 && stride <= std::numeric_limits<std::int32_t>::max() &&
           stride * height <= std::numeric_limits<std::uint32_t>::max() &&
           blockSize <= static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
}

// The stored channel keeps its low 8 bits, as a BYTE field would.
unsigned char LowByte(int value) {
    // Values wrap rather than clamp: 256 becomes 0 and -1 becomes 255.
    return static_cast<unsigned char>(value & 0xFF);
}

} // namespace

CShadeDib::CShadeDib() {
    MakeEmpty();
}

void CShadeDib::MakeEmpty() {
    m_block.reset();
    m_header = DibHeader{};
    m_header.biSize = DIB_HEADER_SIZE;
    m_stride = 0;
    m_colorCount = 0;
}

unsigned char* CShadeDib::Allocate(std::int32_t width, std::int32_t height,
                                   std::uint16_t bitCount) {
    MakeEmpty();
    const std::uint16_t bits = RoundBitCount(bitCount);
    const std::uint16_t colors = ColorCountFor(bits);
    const std::uint64_t stride = StrideFor(width, bits);
    // A negative width or height turns into a huge unsigned number here. That is harmless, as
    // FitsInMemory refuses it before the result is used.
    const std::uint64_t blockSize = DIB_HEADER_SIZE +
                                    std::uint64_t{DIB_PALETTE_ENTRY_SIZE} * colors +
                                    stride * static_cast<std::uint64_t>(height);
    if (!FitsInMemory(width, height, stride, blockSize))
        return nullptr;

    m_colorCount = colors;
    m_stride = static_cast<std::int32_t>(stride);
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biPlanes = 1;
    m_header.biBitCount = bits;
    m_header.biCompression = DIB_BI_RGB;
    m_header.biSizeImage = static_cast<std::uint32_t>(stride * height);

    // nothrow: a failed allocation leaves the bitmap empty rather than throwing.
    m_block.reset(new (std::nothrow) unsigned char[blockSize]);
    if (!m_block) {
        // The header and stride were already filled in, so they are reset to agree with the
        // missing block.
        MakeEmpty();
        return nullptr;
    }
    // The block carries its own copy of the header, which makes it a complete bitmap in memory.
    // The palette and pixels are not initialised; the caller has to fill them.
    std::memcpy(m_block.get(), &m_header, sizeof m_header);
    return m_block.get();
}

unsigned char* CShadeDib::PaletteBytes() {
    return m_block ? m_block.get() + m_header.biSize : nullptr;
}

const unsigned char* CShadeDib::PaletteBytes() const {
    return m_block ? m_block.get() + m_header.biSize : nullptr;
}

unsigned char* CShadeDib::PixelRows() {
    return m_block ? PaletteBytes() + DIB_PALETTE_ENTRY_SIZE * m_colorCount : nullptr;
}

const unsigned char* CShadeDib::PixelRows() const {
    return m_block ? PaletteBytes() + DIB_PALETTE_ENTRY_SIZE * m_colorCount : nullptr;
}

std::size_t CShadeDib::BlockSize() const {
    if (!m_block)
        return 0;
    // Widened before multiplying, so that a large image does not overflow 32-bit arithmetic.
    return m_header.biSize + std::size_t{DIB_PALETTE_ENTRY_SIZE} * m_colorCount +
           static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_header.biHeight);
}

void CShadeDib::SetPaletteEntry(std::uint8_t index, int red, int green, int blue) {
    if (!m_block || m_colorCount == 0 || index >= m_colorCount)
        return;
    unsigned char* entry = PaletteBytes() + DIB_PALETTE_ENTRY_SIZE * index;
    entry[0] = LowByte(blue);
    entry[1] = LowByte(green);
    entry[2] = LowByte(red);
    entry[3] = 0;
}

// Moves each entry the given part of the way to the colour: 0 changes nothing and 100 replaces it.
// A channel of 200 tinted 20 percent towards 100 becomes (200 * 80 + 100 * 20) / 100 = 180.
// Repeated calls add up, since each starts from the palette the last one left.
void CShadeDib::TintPalette(COLORREF color, int percent) {
    if (!m_block || m_colorCount == 0)
        return;
    // Palette order is blue, green, red.
    const int target[3] = {static_cast<int>(GetBValue(color)), static_cast<int>(GetGValue(color)),
                           static_cast<int>(GetRValue(color))};
    unsigned char* entry = PaletteBytes();
    for (int i = 0; i < m_colorCount; ++i, entry += DIB_PALETTE_ENTRY_SIZE) {
        for (int ch = 0; ch < 3; ++ch)
            entry[ch] = LowByte((entry[ch] * (100 - percent) + target[ch] * percent) / 100);
    }
}

void CShadeDib::CopyFrom(const CShadeDib& source) {
    // Onto itself, Allocate would free the very block we copy from.
    if (&source == this)
        return;
    // The source's depth is already rounded, so the new block gets the same layout and size, and
    // one copy brings over header, palette and pixels.
    if (!Allocate(source.Width(), source.Height(), source.BitCount()))
        return;
    // An empty source has no block to copy.
    if (source.m_block)
        std::memcpy(m_block.get(), source.m_block.get(), source.BlockSize());
}

COLORREF CShadeDib::PaletteEntry(int index) const {
    if (!m_block || index < 0 || index >= m_colorCount)
        return RGB(0, 0, 0);
    const unsigned char* entry = PaletteBytes() + DIB_PALETTE_ENTRY_SIZE * index;
    return RGB(entry[2], entry[1], entry[0]);
}

int CShadeDib::PixelIndex(int x, int row) const {
    // The test for a palette also keeps 24-bit bitmaps out, for which perByte below would be 0 and
    // the division would fail.
    if (!m_block || m_colorCount == 0 || x < 0 || x >= Width() || row < 0 || row >= Height())
        return -1;
    const unsigned char* line = PixelRows() + static_cast<std::size_t>(row) * m_stride;
    // Narrow pixels are packed from the high bits of each byte down.
    const int bits = m_header.biBitCount;
    const int perByte = 8 / bits;
    // With 4 bits and x = 3, the pixel is the second in byte 1, so the shift is 8 - 4 * 2 = 0 and
    // the low half is taken; x = 2 gives a shift of 4 and the high half.
    const int shift = 8 - bits * (x % perByte + 1);
    return (line[x / perByte] >> shift) & ((1 << bits) - 1);
}
