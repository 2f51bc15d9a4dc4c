#pragma once

#include "platform/ColorRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The 40-byte header of a device-independent bitmap, field for field.
struct DibHeader {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(DibHeader) == 40, "the header must keep its 40-byte layout");

constexpr std::uint32_t DIB_HEADER_SIZE = 40;
constexpr std::uint32_t DIB_BI_RGB = 0;
constexpr int DIB_PALETTE_ENTRY_SIZE = 4;

// A palette bitmap kept in one block: header, palette (blue, green, red, 0)
// and pixel rows, bottom row first. Drawn by PaintAt (ShadePainter.h).
class CShadeDib {
public:
    CShadeDib();
    CShadeDib(const CShadeDib&) = delete;
    CShadeDib& operator=(const CShadeDib&) = delete;

    // Null, and the bitmap empty, when the block cannot be had.
    unsigned char* Allocate(std::int32_t width, std::int32_t height, std::uint16_t bitCount);
    unsigned char* PixelRows();
    const unsigned char* PixelRows() const;
    void SetPaletteEntry(std::uint8_t index, int red, int green, int blue);
    void TintPalette(COLORREF color, int percent);
    void CopyFrom(const CShadeDib& source);

    bool IsEmpty() const { return !m_block; }
    const DibHeader& Header() const { return m_header; }
    std::int32_t Width() const { return m_header.biWidth; }
    std::int32_t Height() const { return m_header.biHeight; }
    std::uint16_t BitCount() const { return m_header.biBitCount; }
    std::int32_t Stride() const { return m_stride; }
    std::uint16_t ColorCount() const { return m_colorCount; }
    const unsigned char* Block() const { return m_block.get(); }
    std::size_t BlockSize() const;
    // RGB(0, 0, 0) for an entry the palette does not have.
    COLORREF PaletteEntry(int index) const;
    // Palette index of column x in memory row `row` (0 is the bottom row on
    // screen); -1 outside the bitmap or without a palette.
    int PixelIndex(int x, int row) const;

private:
    void MakeEmpty();
    unsigned char* PaletteBytes();
    const unsigned char* PaletteBytes() const;

    std::unique_ptr<unsigned char[]> m_block;
    DibHeader m_header;
    std::int32_t m_stride;
    std::uint16_t m_colorCount;
};
