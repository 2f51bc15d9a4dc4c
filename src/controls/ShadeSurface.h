#pragma once

#include "CShadeDib.h"
#include "platform/ColorRef.h"

// The range of ShadeRand, that of the classic C rand().
constexpr int SHADE_RAND_MAX = 32767;
// Pattern values before noise stay within these, so adding the noise
// (-8 ... +8) never leaves the 256-entry palette.
constexpr int SHADE_MIN_VALUE = 8;
constexpr int SHADE_MAX_VALUE = 247;
// The surface leans slightly towards orange.
constexpr COLORREF SHADE_TINT_COLOR = RGB(255, 128, 0);
constexpr int SHADE_TINT_PERCENT = 5;

// The classic linear congruential generator: 0 ... SHADE_RAND_MAX, one state
// per thread, starting as if seeded with 1. glibc's rand() ranges to
// 2^31 - 1, which would break the noise formula.
int ShadeRand();
void SeedShadeRand(unsigned seed);
// Noise for one draw r of ShadeRand: -8 ... +8, +8 for the top 16 values.
int ShadeNoise(int r);

// Palette of an 8-bit bitmap: entry 0 the shadow colour, 128 about the face,
// 255 the highlight.
void BuildShadeRamp(CShadeDib& dib, COLORREF hi, COLORREF face, COLORREF shadow);
// Pixels of an 8-bit bitmap at least width x height: highlight side at the
// top left, shadow side at the bottom right, with one noise draw per pixel.
void FillShadePattern(CShadeDib& dib, int width, int height);
// The dialogs' whole background: allocate, ramp, tint, pattern.
void FillShadedSurface(CShadeDib& dib, int width, int height, COLORREF hi, COLORREF face,
                       COLORREF shadow);
