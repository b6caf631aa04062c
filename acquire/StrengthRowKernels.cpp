// The colour finders' per-row kernels that read a row once: the frame's copy into its planes
// fused with the laser strengths and the column peaks, and the bumps fused with the block maxima.
// The AVX2 forms keep every intermediate in registers; elsewhere the separate row kernels run
// one after the other with the same results.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "acquire/FrameKernels.h"
#include "acquire/FramePixels32.h"
#include "acquire/LineFinder.h"

namespace orvan {

void UpdateBlockBumpsReference(const uint8_t* centre, const uint8_t* before, const uint8_t* after,
                               int32_t width, uint8_t* blockPeak)
{
    for (int32_t x = 0; x < width; ++x) {
        const int32_t bump = std::max(centre[x] - std::max(before[x], after[x]), 0);
        blockPeak[x] = std::max(blockPeak[x], static_cast<uint8_t>(bump));
    }
}

uint8_t CopyStrengthRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                                 uint16_t* sum, const LaserOffRow& off, int32_t colour, uint8_t* strength,
                                 const ColumnPeaks& peaks)
{
    if (width <= 0)
        return 0;
    CopyFrameRowReference(bgra, width, r, g, b, sum);
    if (off.r)
        TextureDifferenceRowReference(r, g, b, off.r, off.g, off.b, width, colour, strength);
    else
        ColourExcessRowReference(r, g, b, width, colour, strength);
    if (peaks.peak)
        UpdateColumnPeaksReference(strength, width, peaks.y, peaks.peak, peaks.peakAt);
    if (peaks.blockPeak)
        UpdateBlockBumpsReference(peaks.bumpCentre, peaks.bumpBefore, strength, width, peaks.blockPeak);
    return *std::max_element(strength, strength + width);
}

namespace {

uint8_t CopyStrengthRowSplit(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                             uint16_t* sum, const LaserOffRow& off, int32_t colour, uint8_t* strength,
                             const ColumnPeaks& peaks)
{
    CopyFrameRow(bgra, width, r, g, b, sum);
    if (off.r)
        TextureDifferenceRow(r, g, b, off.r, off.g, off.b, width, colour, strength);
    else
        ColourExcessRow(r, g, b, width, colour, strength);
    if (peaks.peak)
        UpdateColumnPeaks(strength, width, peaks.y, peaks.peak, peaks.peakAt);
    if (peaks.blockPeak)
        UpdateBlockBumps(peaks.bumpCentre, peaks.bumpBefore, strength, width, peaks.blockPeak);
    return LargestStrength(strength, width);
}

#if defined(ORVAN_FRAME_KERNELS_AVX2)

__attribute__((target("avx2"))) inline __m256i Load32(const uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void Store32(uint8_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

__attribute__((target("avx2"))) inline uint8_t LargestLane(__m256i v)
{
    __m128i m = _mm_max_epu8(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 8));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 4));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 2));
    m = _mm_max_epu8(m, _mm_srli_si128(m, 1));
    return static_cast<uint8_t>(_mm_cvtsi128_si32(m) & 0xFF);
}

// Colour: the laser channel (kLaserRed, kLaserGreen, kLaserBlue); Off: the frame minus the off
// row; Peaks: the column search's state updated (its block bumps only with a blockPeak).
template <int32_t Colour, bool Off, bool Peaks>
__attribute__((target("avx2"))) uint8_t
CopyStrengthRowAvx2(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                    const LaserOffRow& off, uint8_t* strength, const ColumnPeaks& peaks)
{
    __m256i largest = _mm256_setzero_si256();
    const __m256i row = _mm256_set1_epi16(static_cast<int16_t>(peaks.y));
    // Local copies: the stores below could otherwise alias the structs' pointers.
    const uint8_t* offR = off.r;
    const uint8_t* offG = off.g;
    const uint8_t* offB = off.b;
    uint8_t* peak = peaks.peak;
    uint16_t* peakAt = peaks.peakAt;
    const uint8_t* bumpCentre = peaks.bumpCentre;
    const uint8_t* bumpBefore = peaks.bumpBefore;
    uint8_t* blockPeak = peaks.blockPeak;
    int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        FetchPlanesAhead(bgra, r, g, b, sum, x);
        if ((x & 63) == 0) {
            FetchAhead(strength + x, kFetchAhead, true);
            if constexpr (Off) {
                FetchAhead(offR + x, kFetchAhead, false);
                FetchAhead(offG + x, kFetchAhead, false);
                FetchAhead(offB + x, kFetchAhead, false);
            }
        }
        const Pixels32 p = SplitPixels32(bgra + 4 * x);
        StorePixels32(p, r + x, g + x, b + x, sum + x);
        __m256i red = p.red;
        __m256i green = p.green;
        __m256i blue = p.blue;
        if constexpr (Off) {
            red = _mm256_subs_epu8(red, Load32(offR + x));
            green = _mm256_subs_epu8(green, Load32(offG + x));
            blue = _mm256_subs_epu8(blue, Load32(offB + x));
        }
        __m256i s;
        if constexpr (Colour == kLaserGreen)
            s = _mm256_subs_epu8(green, _mm256_max_epu8(red, blue));
        else if constexpr (Colour == kLaserBlue)
            s = _mm256_subs_epu8(blue, _mm256_max_epu8(red, green));
        else
            s = _mm256_subs_epu8(red, _mm256_max_epu8(green, blue));
        Store32(strength + x, s);
        largest = _mm256_max_epu8(largest, s);
        if constexpr (Peaks) {
            if (blockPeak) {
                const __m256i bump =
                    _mm256_subs_epu8(Load32(bumpCentre + x), _mm256_max_epu8(Load32(bumpBefore + x), s));
                Store32(blockPeak + x, _mm256_max_epu8(Load32(blockPeak + x), bump));
            }
            const __m256i old = Load32(peak + x);
            const __m256i larger = _mm256_max_epu8(s, old);
            const __m256i keep = _mm256_cmpeq_epi8(larger, old); // all ones where the old peak stays
            if (_mm256_movemask_epi8(keep) == -1)
                continue; // most rows raise no peak: nothing to write
            Store32(peak + x, larger);
            auto* at = reinterpret_cast<__m256i*>(peakAt + x);
            const __m256i keepLo = _mm256_cvtepi8_epi16(_mm256_castsi256_si128(keep));
            const __m256i keepHi = _mm256_cvtepi8_epi16(_mm256_extracti128_si256(keep, 1));
            _mm256_storeu_si256(at, _mm256_blendv_epi8(row, _mm256_loadu_si256(at), keepLo));
            _mm256_storeu_si256(at + 1, _mm256_blendv_epi8(row, _mm256_loadu_si256(at + 1), keepHi));
        }
    }
    uint8_t top = LargestLane(largest);
    if (x < width) {
        const LaserOffRow offTail = Off ? LaserOffRow{off.r + x, off.g + x, off.b + x} : LaserOffRow{};
        ColumnPeaks peaksTail;
        if (Peaks) {
            peaksTail = {peaks.peak + x, peaks.peakAt + x, peaks.y};
            if (blockPeak)
                peaksTail = {peaks.peak + x, peaks.peakAt + x, peaks.y,
                             bumpCentre + x, bumpBefore + x,   blockPeak + x};
        }
        top = std::max(top, CopyStrengthRowReference(bgra + 4 * x, width - x, r + x, g + x, b + x, sum + x,
                                                     offTail, Colour, strength + x, peaksTail));
    }
    return top;
}

using CopyStrengthRowFn = uint8_t (*)(const uint8_t*, int32_t, uint8_t*, uint8_t*, uint8_t*, uint16_t*,
                                      const LaserOffRow&, uint8_t*, const ColumnPeaks&);

template <int32_t Colour> CopyStrengthRowFn PickForColour(bool off, bool peaks)
{
    if (off)
        return peaks ? CopyStrengthRowAvx2<Colour, true, true> : CopyStrengthRowAvx2<Colour, true, false>;
    return peaks ? CopyStrengthRowAvx2<Colour, false, true> : CopyStrengthRowAvx2<Colour, false, false>;
}

CopyStrengthRowFn PickCopyStrengthRow(int32_t colour, bool off, bool peaks)
{
    if (colour == kLaserGreen)
        return PickForColour<kLaserGreen>(off, peaks);
    if (colour == kLaserBlue)
        return PickForColour<kLaserBlue>(off, peaks);
    return PickForColour<kLaserRed>(off, peaks);
}

__attribute__((target("avx2"))) void UpdateBlockBumpsAvx2(const uint8_t* centre, const uint8_t* before,
                                                          const uint8_t* after, int32_t width,
                                                          uint8_t* blockPeak)
{
    int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i bump =
            _mm256_subs_epu8(Load32(centre + x), _mm256_max_epu8(Load32(before + x), Load32(after + x)));
        Store32(blockPeak + x, _mm256_max_epu8(Load32(blockPeak + x), bump));
    }
    UpdateBlockBumpsReference(centre + x, before + x, after + x, width - x, blockPeak + x);
}

__attribute__((target("avx2"))) uint8_t LargestBumpAvx2(const uint8_t* centre, const uint8_t* before,
                                                        const uint8_t* after, int32_t n)
{
    __m256i largest = _mm256_setzero_si256();
    int32_t x = 0;
    for (; x + 32 <= n; x += 32)
        largest = _mm256_max_epu8(
            largest,
            _mm256_subs_epu8(Load32(centre + x), _mm256_max_epu8(Load32(before + x), Load32(after + x))));
    int32_t top = LargestLane(largest);
    for (; x < n; ++x)
        top = std::max(top, centre[x] - std::max(before[x], after[x]));
    return static_cast<uint8_t>(top);
}

#endif

} // namespace

uint8_t CopyStrengthRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                        const LaserOffRow& off, int32_t colour, uint8_t* strength, const ColumnPeaks& peaks)
{
    if (width <= 0)
        return 0;
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return PickCopyStrengthRow(colour, off.r != nullptr, peaks.peak != nullptr)(bgra, width, r, g, b, sum,
                                                                                    off, strength, peaks);
#endif
    return CopyStrengthRowSplit(bgra, width, r, g, b, sum, off, colour, strength, peaks);
}

void UpdateBlockBumps(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t width,
                      uint8_t* blockPeak)
{
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return UpdateBlockBumpsAvx2(centre, before, after, width, blockPeak);
#endif
    // Bumps in short chunks, so that they stay in registers or the first-level cache.
    uint8_t bump[256];
    for (int32_t x = 0; x < width; x += 256) {
        const int32_t n = std::min(256, width - x);
        BumpRow(centre + x, before + x, after + x, n, bump);
        UpdateBlockPeaks(bump, n, blockPeak + x);
    }
}

uint8_t LargestBump(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t n)
{
    if (n <= 0)
        return 0;
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return LargestBumpAvx2(centre, before, after, n);
#endif
    uint8_t bump[256];
    uint8_t top = 0;
    for (int32_t x = 0; x < n; x += 256) {
        const int32_t k = std::min(256, n - x);
        BumpRow(centre + x, before + x, after + x, k, bump);
        top = std::max(top, LargestStrength(bump, k));
    }
    return top;
}

} // namespace orvan
