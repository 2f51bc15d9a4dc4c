/*
 * Checks an in-memory bitmap held as one block of header, palette and rows, the noisy shading
 * written into it, and its drawing through QPainter. The cases climb from allocation and palette
 * to the ramp, the noise, the pattern and the finished surface, and end with pixels read back from
 * a QImage. Noise comes from a per-thread generator that the tests seed, so a fill can be replayed
 * draw by draw and its noise subtracted. That works only if the seed is set before the fill and
 * any draw in between is counted.
 */
#include "controls/CShadeDib.h"
#include "controls/ShadePainter.h"
#include "controls/ShadeSurface.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Red, green and blue differ within each of these colours, so a result with two channels swapped
// cannot pass for the right one.
constexpr COLORREF HI = RGB(255, 250, 245);
constexpr COLORREF FACE = RGB(200, 100, 50);
constexpr COLORREF SHADOW = RGB(0, 40, 80);

// Returns a copy, so bytes taken before a call can be compared with the block after it, even if
// the call wrote to that same block.
std::vector<unsigned char> BlockBytes(const CShadeDib& dib) {
    return std::vector<unsigned char>(dib.Block(), dib.Block() + dib.BlockSize());
}

// Gives every palette entry and every byte of the rows a known value.
void FillKnownBytes(CShadeDib& dib) {
    // A 24-bit bitmap has no palette, so this loop does not run for it. Products above 255 keep
    // their low 8 bits: entry 200 gets 200, 144 and 88.
    for (int i = 0; i < dib.ColorCount(); ++i)
        dib.SetPaletteEntry(static_cast<std::uint8_t>(i), i, 2 * i, 3 * i);
    // Stride times height covers the padding at the end of each row as well, so a stray write
    // there is also noticed. The cast comes first so that the product is computed as size_t.
    const std::size_t rowBytes = static_cast<std::size_t>(dib.Stride()) * dib.Height();
    for (std::size_t i = 0; i < rowBytes; ++i)
        dib.PixelRows()[i] = static_cast<unsigned char>(i * 7);
}

// The pattern with its noise taken out: replays the generator from `seed`,
// past `skip` earlier draws, one draw per pixel in memory order.
// Indexed [memoryRow][x].
std::vector<std::vector<int>> BaseValues(const CShadeDib& dib, unsigned seed, int skip = 0) {
    // This resets the calling thread's generator, so a test that needs the generator's position
    // after a fill must read it before calling here.
    SeedShadeRand(seed);
    for (int i = 0; i < skip; ++i)
        ShadeRand();
    // Taking the noise away gives the exact base only because the fill has no need to clamp: the
    // base stays within 8 to 247, so noise of -8 to +8 ends within 0 to 255.
    std::vector<std::vector<int>> values(dib.Height(), std::vector<int>(dib.Width()));
    for (int row = 0; row < dib.Height(); ++row) {
        // The loops have to visit pixels in the order of the fill, the lowest memory row first and
        // each row from x = 0. Padding bytes take no draw.
        for (int x = 0; x < dib.Width(); ++x)
            values[row][x] = dib.PixelIndex(x, row) - ShadeNoise(ShadeRand());
    }
    return values;
}

// A failed ASSERT leaves only this helper, not the test that called it. The generator is not
// seeded here, so the caller chooses the seed or lets a second fill carry on from the first.
void AllocateAndFill(CShadeDib& dib, int width, int height) {
    ASSERT_NE(dib.Allocate(width, height, 8), nullptr);
    FillShadePattern(dib, width, height);
}

// Even without a block the header can be read, and its biSize is already 40 while the other
// checked fields are 0.
TEST(CShadeDibTest, NewBitmapIsEmpty) {
    CShadeDib dib;
    const DibHeader& header = dib.Header();
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 0);
    EXPECT_EQ(header.biHeight, 0);
    EXPECT_EQ(header.biPlanes, 0);
    EXPECT_EQ(header.biBitCount, 0);
    EXPECT_EQ(header.biSizeImage, 0u);
    EXPECT_EQ(dib.Stride(), 0);
    EXPECT_EQ(dib.ColorCount(), 0);
    EXPECT_EQ(dib.PixelRows(), nullptr);
    // Palette calls on an empty bitmap have nothing to write to and must neither crash nor create
    // a block.
    dib.SetPaletteEntry(0, 1, 2, 3);
    dib.TintPalette(RGB(1, 2, 3), 50);
    EXPECT_TRUE(dib.IsEmpty());
}

// A requested depth is raised to the next of 1, 4, 8 and 24, and anything above 24 becomes 24. Ten
// pixels then take 10, 40, 80 or 240 bits, which is 2, 5, 10 or 30 bytes, padded to a stride of 4,
// 8, 12 or 32.
TEST(CShadeDibTest, AllocateRoundsBitCountAndSizesTheBlock) {
    constexpr int WIDTH = 10;
    constexpr int HEIGHT = 3;
    const struct {
        std::uint16_t requested;
        std::uint16_t bits;
        int colors;
        int stride;
    } cases[] = {
        {0, 1, 2, 4},    {1, 1, 2, 4},    {2, 4, 16, 8},  {3, 4, 16, 8},   {4, 4, 16, 8},
        {5, 8, 256, 12}, {8, 8, 256, 12}, {9, 24, 0, 32}, {24, 24, 0, 32}, {32, 24, 0, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        CShadeDib dib;
        unsigned char* const block = dib.Allocate(WIDTH, HEIGHT, c.requested);
        ASSERT_NE(block, nullptr);
        const DibHeader& header = dib.Header();
        EXPECT_EQ(header.biBitCount, c.bits);
        EXPECT_EQ(dib.ColorCount(), c.colors);
        EXPECT_EQ(dib.Stride(), c.stride);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, WIDTH);
        EXPECT_EQ(header.biHeight, HEIGHT);
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biCompression, 0u);
        EXPECT_EQ(header.biSizeImage, static_cast<std::uint32_t>(c.stride * HEIGHT));
        EXPECT_EQ(header.biXPelsPerMeter, 0);
        EXPECT_EQ(header.biClrUsed, 0u);
        // The block is the 40-byte header, 4 bytes for each colour and then the rows. At 8 bits
        // that is 40 + 1024 + 36 = 1100 bytes, with the rows starting at byte 1064.
        EXPECT_EQ(dib.BlockSize(), static_cast<std::size_t>(40 + 4 * c.colors + c.stride * HEIGHT));
        EXPECT_EQ(dib.PixelRows(), block + 40 + 4 * c.colors);
        EXPECT_EQ(std::memcmp(block, &header, 40), 0);
    }
}

TEST(CShadeDibTest, RowsArePaddedToWholeWords) {
    // Each pair sits on either side of a 4-byte boundary. For example, 32 one-bit pixels fill 4
    // bytes exactly, while 33 need a fifth byte and so a stride of 8.
    const struct {
        int width;
        std::uint16_t bits;
        int stride;
    } cases[] = {
        {1, 8, 4}, {4, 8, 4}, {5, 8, 8}, {32, 1, 4}, {33, 1, 8}, {1, 24, 4}, {2, 24, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.bits << " bits");
        CShadeDib dib;
        ASSERT_NE(dib.Allocate(c.width, 3, c.bits), nullptr);
        EXPECT_EQ(dib.Stride(), c.stride);
    }
}

TEST(CShadeDibTest, OnePixelWide8BitRowsAreFourBytesApart) {
    CShadeDib dib;
    ASSERT_NE(dib.Allocate(1, 3, 8), nullptr);
    // Bytes 1 to 3 of each row are padding. Code that stepped by the width instead of the stride
    // would read bytes 1 and 2 for the second and third rows.
    dib.PixelRows()[0] = 11;
    dib.PixelRows()[4] = 22;
    dib.PixelRows()[8] = 33;
    EXPECT_EQ(dib.PixelIndex(0, 0), 11);
    EXPECT_EQ(dib.PixelIndex(0, 1), 22);
    EXPECT_EQ(dib.PixelIndex(0, 2), 33);
}

// Besides negative sizes this tries the widest 32-bit width at 3 bytes a pixel, whose row of about
// 6.4 billion bytes does not fit in 32 bits.
TEST(CShadeDibTest, ImpossibleSizesLeaveItEmpty) {
    const struct {
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bits;
    } cases[] = {
        {-1, 5, 8},
        {5, -1, 8},
        {std::numeric_limits<std::int32_t>::max(), 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CShadeDib dib;
        // The bitmap first holds a good block, so the checks below show that a failed Allocate
        // also gives up the earlier contents instead of keeping them.
        ASSERT_NE(dib.Allocate(4, 4, 8), nullptr);
        EXPECT_EQ(dib.Allocate(c.width, c.height, c.bits), nullptr);
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_EQ(dib.PixelRows(), nullptr);
        EXPECT_EQ(dib.Width(), 0);
        EXPECT_EQ(dib.Stride(), 0);
        EXPECT_EQ(dib.ColorCount(), 0);
    }
}

TEST(CShadeDibTest, PaletteEntriesAreBlueGreenRedZero) {
    CShadeDib dib;
    ASSERT_NE(dib.Allocate(2, 2, 4), nullptr);
    dib.SetPaletteEntry(1, 10, 20, 30);
    dib.SetPaletteEntry(2, 256 + 1, -1, 512);
    // Entry 0 takes bytes 40 to 43 of the block, so entry 1 starts at byte 44.
    const unsigned char* const entry1 = dib.Block() + 40 + 4;
    EXPECT_EQ(entry1[0], 30);
    EXPECT_EQ(entry1[1], 20);
    EXPECT_EQ(entry1[2], 10);
    EXPECT_EQ(entry1[3], 0);
    EXPECT_EQ(dib.PaletteEntry(1), RGB(10, 20, 30));
    EXPECT_EQ(dib.PaletteEntry(2), RGB(1, 255, 0)); // low 8 bits of each
}

// Index 2 of a two-colour palette would fall on byte 48, the first byte of the rows. Comparing the
// whole block therefore catches a write that ran past the palette into the pixels.
TEST(CShadeDibTest, SetPaletteEntryBeyondThePaletteIsIgnored) {
    const struct {
        std::uint16_t bits;
        std::uint8_t index;
    } cases[] = {{1, 2}, {4, 16}, {4, 255}, {24, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, index " << int{c.index});
        CShadeDib dib;
        ASSERT_NE(dib.Allocate(3, 2, c.bits), nullptr);
        FillKnownBytes(dib);
        const std::vector<unsigned char> before = BlockBytes(dib);
        dib.SetPaletteEntry(c.index, 1, 2, 3);
        EXPECT_EQ(BlockBytes(dib), before);
    }
}

// The expected values are weighted means with the fraction cut off. At 5 percent, red 10 moves
// towards 255 as (10 * 95 + 255 * 5) / 100 = 22.25, giving 22, and blue 30 moves towards 0 as
// 28.5, giving 28.
TEST(CShadeDibTest, TintMovesEachChannelTowardsTheColour) {
    const struct {
        int percent;
        COLORREF entry0;
        COLORREF entry1;
    } cases[] = {
        {0, RGB(10, 20, 30), RGB(200, 100, 50)},
        {5, RGB(22, 25, 28), RGB(202, 101, 47)},
        {50, RGB(132, 74, 15), RGB(227, 114, 25)},
        {100, RGB(255, 128, 0), RGB(255, 128, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        CShadeDib dib;
        ASSERT_NE(dib.Allocate(8, 1, 1), nullptr);
        dib.SetPaletteEntry(0, 10, 20, 30);
        dib.SetPaletteEntry(1, 200, 100, 50);
        dib.TintPalette(RGB(255, 128, 0), c.percent);
        EXPECT_EQ(dib.PaletteEntry(0), c.entry0);
        EXPECT_EQ(dib.PaletteEntry(1), c.entry1);
    }
}

TEST(CShadeDibTest, CopyFromCopiesHeaderPaletteAndPixels) {
    CShadeDib source;
    FillShadedSurface(source, 8, 5, HI, FACE, SHADOW);
    CShadeDib copy;
    // The target starts with another size and depth and no palette, so the copy has to replace its
    // block of 76 bytes with one of 1104.
    ASSERT_NE(copy.Allocate(3, 3, 24), nullptr);
    copy.CopyFrom(source);
    EXPECT_EQ(std::memcmp(&copy.Header(), &source.Header(), sizeof(DibHeader)), 0);
    EXPECT_EQ(copy.Stride(), source.Stride());
    EXPECT_EQ(copy.ColorCount(), 256);
    EXPECT_NE(copy.Block(), source.Block());
    EXPECT_EQ(BlockBytes(copy), BlockBytes(source));

    const std::vector<unsigned char> before = BlockBytes(copy);
    // Copying onto itself must keep the contents; releasing the old block before reading the
    // source would lose them here.
    copy.CopyFrom(copy);
    EXPECT_EQ(BlockBytes(copy), before);
}

// Entries 0 to 127 blend shadow into face in steps of 1/128, and 128 to 255 blend face into
// highlight, starting one step in. Entry 128 is thus green 100 + 150 / 128 = 101, and entry 255
// reaches the highlight exactly.
TEST(ShadeSurfaceTest, RampRunsFromShadowThroughFaceToHighlight) {
    const struct {
        int index;
        COLORREF color;
    } cases[] = {
        {0, SHADOW},
        {1, RGB(1, 40, 79)},
        {64, RGB(100, 70, 65)},
        {127, RGB(198, 99, 50)},
        {128, RGB(200, 101, 51)}, // the second blend, not the face itself
        {129, RGB(200, 102, 53)},
        {192, RGB(227, 176, 149)},
        {255, HI},
    };
    CShadeDib dib;
    ASSERT_NE(dib.Allocate(1, 1, 8), nullptr);
    BuildShadeRamp(dib, HI, FACE, SHADOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(dib.PaletteEntry(c.index), c.color);
    }
}

// Each noise value covers 2047 consecutive draws, from 0 to 2046 for -8 onwards. Sixteen such
// steps end at 32751, which leaves only the 16 draws from 32752 to 32767 for +8.
TEST(ShadeSurfaceTest, NoiseSpansMinus8ToPlus8) {
    const struct {
        int r;
        int noise;
    } cases[] = {{0, -8}, {2046, -8}, {2047, -7}, {16383, 0}, {32751, 7}, {32752, 8}, {32767, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(ShadeNoise(c.r), c.noise) << "R = " << c.r;

    int topCount = 0;
    for (int r = 0; r <= SHADE_RAND_MAX; ++r) {
        ASSERT_GE(ShadeNoise(r), -8);
        ASSERT_LE(ShadeNoise(r), 8);
        topCount += ShadeNoise(r) == 8;
    }
    EXPECT_EQ(topCount, 16);
}

TEST(ShadeSurfaceTest, RandIsTheClassic15BitGenerator) {
    // Other tests replay whatever ShadeRand returns, so a changed generator would still agree with
    // itself there. These three numbers pin the sequence itself.
    SeedShadeRand(1);
    EXPECT_EQ(ShadeRand(), 16838);
    EXPECT_EQ(ShadeRand(), 5758);
    EXPECT_EQ(ShadeRand(), 10113);

    int highest = 0;
    // With 16 draws in 32768 giving +8, about 98 of 200000 are expected to reach that range.
    for (int i = 0; i < 200000; ++i) {
        const int r = ShadeRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, SHADE_RAND_MAX);
        highest = std::max(highest, r);
    }
    EXPECT_GE(highest, 32752); // so +8 noise does occur
}

TEST(ShadeSurfaceTest, RandStateIsPerThread) {
    SeedShadeRand(42);
    const int first = ShadeRand();
    SeedShadeRand(42);
    // With shared state the draw after the join would continue the other thread's sequence from
    // seed 7. The join comes first so that those draws have surely happened.
    std::thread other([] {
        SeedShadeRand(7);
        for (int i = 0; i < 10; ++i)
            ShadeRand();
    });
    other.join();
    EXPECT_EQ(ShadeRand(), first);
}

// The top left is the brightest corner and the bottom right the darkest. A single pixel gets 130,
// the same value as the bottom left corner of the larger bitmap.
TEST(ShadeSurfaceTest, PatternValuesBeforeNoise) {
    // y counts screen rows from the top; the buffer's memory rows run bottom-up.
    const struct {
        int width;
        int height;
        int x;
        int y;
        int value;
    } cases[] = {
        {100, 50, 0, 0, 247}, {100, 50, 99, 0, 120},  {100, 50, 0, 49, 130},
        {100, 50, 99, 49, 8}, {100, 50, 50, 25, 128}, {1, 1, 0, 0, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " at " << c.x << "," << c.y);
        CShadeDib dib;
        SeedShadeRand(99);
        AllocateAndFill(dib, c.width, c.height);
        // The row index is turned over here: with a height of 50, screen row 0 is memory row 49.
        EXPECT_EQ(BaseValues(dib, 99)[c.height - 1 - c.y][c.x], c.value);
    }
}

// A higher memory row lies higher in the picture, so values may not drop as row grows. Equal
// neighbours are allowed because the base is in whole numbers.
TEST(ShadeSurfaceTest, PatternFallsToTheRightAndRisesUpwards) {
    CShadeDib dib;
    SeedShadeRand(5);
    AllocateAndFill(dib, 64, 40);
    const auto base = BaseValues(dib, 5);
    for (int row = 0; row < 40; ++row) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_GE(base[row][x], SHADE_MIN_VALUE);
            ASSERT_LE(base[row][x], SHADE_MAX_VALUE);
            if (x > 0) {
                ASSERT_LE(base[row][x], base[row][x - 1]) << x << "," << row;
            }
            if (row > 0) {
                ASSERT_GE(base[row][x], base[row - 1][x]) << x << "," << row;
            }
        }
    }
}

TEST(ShadeSurfaceTest, SuccessiveFillsShareTheBaseButNotTheNoise) {
    constexpr int WIDTH = 30;
    constexpr int HEIGHT = 20;
    CShadeDib first;
    CShadeDib second;
    SeedShadeRand(3);
    AllocateAndFill(first, WIDTH, HEIGHT);
    AllocateAndFill(second, WIDTH, HEIGHT);

    // The first fill spends one draw on each of its 30 * 20 = 600 pixels, so the second fill's
    // noise starts at draw 601. Skipping 600 draws lines the replay up with it.
    EXPECT_EQ(BaseValues(first, 3), BaseValues(second, 3, WIDTH * HEIGHT));
    int differing = 0;
    for (int row = 0; row < HEIGHT; ++row) {
        for (int x = 0; x < WIDTH; ++x)
            differing += first.PixelIndex(x, row) != second.PixelIndex(x, row);
    }
    // Two draws give the same noise about once in 16 times, so some 560 of the 600 pixels should
    // differ; half is a wide margin.
    EXPECT_GT(differing, WIDTH * HEIGHT / 2);
}

TEST(ShadeSurfaceTest, PatternLeavesUnfitBitmapsAlone) {
    // The bitmap is 10 x 10, so these are empty, negative and oversized areas, and last a fitting
    // area at a depth other than 8 bits.
    const struct {
        std::uint16_t bits;
        int width;
        int height;
    } cases[] = {{8, 0, 5}, {8, 5, 0}, {8, -1, 5}, {8, 11, 10}, {8, 10, 11}, {4, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << " x " << c.height);
        CShadeDib dib;
        ASSERT_NE(dib.Allocate(10, 10, c.bits), nullptr);
        FillKnownBytes(dib);
        const std::vector<unsigned char> before = BlockBytes(dib);
        // The first draw is noted and the generator wound back to the same seed, so any draw spent
        // by the refused fill shows up as a different number afterwards.
        SeedShadeRand(8);
        const int firstDraw = ShadeRand();
        SeedShadeRand(8);
        FillShadePattern(dib, c.width, c.height);
        EXPECT_EQ(BlockBytes(dib), before);
        EXPECT_EQ(ShadeRand(), firstDraw); // no draws were spent
    }
}

TEST(ShadeSurfaceTest, SurfaceIsTheTintedRampAndThePattern) {
    CShadeDib dib;
    SeedShadeRand(11);
    FillShadedSurface(dib, 1, 1, HI, FACE, SHADOW);
    EXPECT_EQ(dib.BitCount(), 8);
    EXPECT_EQ(dib.Width(), 1);
    EXPECT_EQ(dib.Height(), 1);
    // These are the ramp's entries moved 5 percent towards RGB(255, 128, 0). Entry 0 goes from
    // RGB(0, 40, 80) to red 12.75, green 44.4 and blue 76, with fractions cut off.
    EXPECT_EQ(dib.PaletteEntry(0), RGB(12, 44, 76));
    EXPECT_EQ(dib.PaletteEntry(128), RGB(202, 102, 48));
    EXPECT_EQ(dib.PaletteEntry(255), RGB(255, 243, 232));
    EXPECT_EQ(BaseValues(dib, 11)[0][0], 130);
}

TEST(ShadePainterTest, TopMemoryRowIsDrawnAtTheTop) {
    CShadeDib dib;
    ASSERT_NE(dib.Allocate(2, 2, 8), nullptr);
    dib.SetPaletteEntry(1, 255, 0, 0);
    dib.SetPaletteEntry(2, 0, 0, 255);
    unsigned char* const rows = dib.PixelRows();
    rows[0] = rows[1] = 1;                           // bottom row: red
    rows[dib.Stride()] = rows[dib.Stride() + 1] = 2; // top row: blue

    // The target is larger than the bitmap by one pixel on each side, so the white corners show
    // that nothing is drawn outside the 2 x 2 area at (1, 1).
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    EXPECT_TRUE(PaintAt(dib, &painter, 1, 1));
    painter.end();
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(3, 3), qRgb(255, 255, 255));
}

// PaintAt reports false both for an empty bitmap with a valid painter and for a filled bitmap with
// no painter.
TEST(ShadePainterTest, NothingToDrawOrNowhereToDrawIt) {
    QImage target(2, 2, QImage::Format_RGB32);
    QPainter painter(&target);
    CShadeDib empty;
    EXPECT_FALSE(PaintAt(empty, &painter, 0, 0));
    CShadeDib dib;
    ASSERT_NE(dib.Allocate(2, 2, 8), nullptr);
    EXPECT_FALSE(PaintAt(dib, nullptr, 0, 0));
}

TEST(ShadePainterTest, SystemColoursComeFromLightButtonAndDark) {
    QPalette palette;
    // Setting a role without naming a colour group sets it for all groups, so the result does not
    // depend on which group is read.
    palette.setColor(QPalette::Light, QColor(250, 251, 252));
    palette.setColor(QPalette::Button, QColor(200, 201, 202));
    palette.setColor(QPalette::Dark, QColor(100, 101, 102));
    const ShadeColors colors = ShadeColorsFromPalette(palette);
    EXPECT_EQ(colors.hi, RGB(250, 251, 252));
    EXPECT_EQ(colors.face, RGB(200, 201, 202));
    EXPECT_EQ(colors.shadow, RGB(100, 101, 102));
}

} // namespace
