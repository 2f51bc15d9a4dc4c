/*
 * Fills an 8-bit bitmap with a lit, grainy background. Colour and shape stay separate:
 * BuildShadeRamp and the tint settle how the palette entries look, while FillShadePattern writes
 * only palette indexes. An index comes from two cubed coordinates, clamped by ShadeValue and then
 * shifted by one random draw. The generator's state carries on from one fill to the next on a
 * thread, so the grain repeats only after seeding.
 */
#include "ShadeSurface.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int RAMP_STEPS = 128;

thread_local std::uint32_t t_randState = 1;

// One channel, `weight` of RAMP_STEPS of the way from `from` to `to`.
int BlendChannel(unsigned from, unsigned to, int weight) {
    return (static_cast<int>(from) * (RAMP_STEPS - weight) + static_cast<int>(to) * weight) /
           RAMP_STEPS;
}

void SetBlendedEntry(CShadeDib& dib, int index, COLORREF from, COLORREF to, int weight) {
    dib.SetPaletteEntry(static_cast<std::uint8_t>(index),
                        BlendChannel(GetRValue(from), GetRValue(to), weight),
                        BlendChannel(GetGValue(from), GetGValue(to), weight),
                        BlendChannel(GetBValue(from), GetBValue(to), weight));
}

// (255 * pos) / extent - 127: from -127 at pos 0 to about +128 at extent.
// The product is taken in 64 bits only so that very wide bitmaps cannot
// overflow; the result is the same.
int ShadeAxis(int pos, int extent) {
    return static_cast<int>((255LL * pos) / extent) - 127;
}

// Flat in the middle and steep at the ends: 64 gives 16, 128 gives 128 and -127 gives -125, so the
// shading gathers near the edges.
int Cube(int a) {
    return (a * a * a) / 16384;
}

int ShadeValue(int a3, int k3) {
    // The scaled sum can run from -106 to 368, so the clamp is what keeps room for the noise.
    const int v = ((a3 + k3) * 120) / 128 + 128;
    if (v < SHADE_MIN_VALUE)
        return SHADE_MIN_VALUE;
    return v > SHADE_MAX_VALUE ? SHADE_MAX_VALUE : v;
}

bool HoldsPattern(const CShadeDib& dib, int width, int height) {
    return !dib.IsEmpty() && dib.BitCount() == 8 && width <= dib.Width() && height <= dib.Height();
}

} // namespace

int ShadeRand() {
    t_randState = t_randState * 1103515245u + 12345u;
    return static_cast<int>((t_randState / 65536u) % 32768u);
}

void SeedShadeRand(unsigned seed) {
    t_randState = seed;
}

int ShadeNoise(int r) {
    return r / 2047 - 8;
}

void BuildShadeRamp(CShadeDib& dib, COLORREF hi, COLORREF face, COLORREF shadow) {
    for (int i = 0; i <= RAMP_STEPS; ++i)
        SetBlendedEntry(dib, i, shadow, face, i);
    // Entry 128 is written again here; this value stands.
    for (int j = 1; j <= RAMP_STEPS; ++j)
        SetBlendedEntry(dib, 127 + j, face, hi, j);
}

void FillShadePattern(CShadeDib& dib, int width, int height) {
    // Empty sizes are turned away here, before ShadeAxis would divide by them.
    if (width <= 0 || height <= 0 || !HoldsPattern(dib, width, height))
        return;
    unsigned char* const rows = dib.PixelRows();
    for (int r = 0; r < height; ++r) {
        const int k3 = Cube(ShadeAxis(r, height));
        unsigned char* const line = rows + static_cast<std::size_t>(r) * dib.Stride();
        for (int x = 0; x < width; ++x) {
            // width - x runs from width down to 1, so the left edge is the bright one.
            const int a3 = Cube(ShadeAxis(width - x, width));
            const int v = ShadeValue(a3, k3);
            line[x] = static_cast<unsigned char>(v + ShadeNoise(ShadeRand()));
        }
    }
}

void FillShadedSurface(CShadeDib& dib, int width, int height, COLORREF hi, COLORREF face,
                       COLORREF shadow) {
    if (!dib.Allocate(width, height, 8))
        return;
    BuildShadeRamp(dib, hi, face, shadow);
    // The ramp writes all 256 entries, so a tint laid on earlier would be lost.
    dib.TintPalette(SHADE_TINT_COLOR, SHADE_TINT_PERCENT);
    FillShadePattern(dib, width, height);
}
