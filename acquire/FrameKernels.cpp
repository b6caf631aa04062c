#include "acquire/FrameKernels.h"

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "acquire/FramePixels32.h"

namespace orvan {

void CopyFrameRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                           uint16_t* sum)
{
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t blue = bgra[4 * x];
        const uint8_t green = bgra[4 * x + 1];
        const uint8_t red = bgra[4 * x + 2];
        r[x] = red;
        g[x] = green;
        b[x] = blue;
        sum[x] = static_cast<uint16_t>(red + green + blue);
    }
}

void AddBrightRowReference(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                           uint32_t* weightedSums, uint32_t* weights)
{
    for (int32_t x = 0; x < width; ++x) {
        const int32_t s = sum[x];
        if (s > isolationLevel) {
            weightedSums[x] += y * static_cast<uint32_t>(s);
            weights[x] += static_cast<uint32_t>(s);
        }
    }
}

void CopyBrightRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                            uint16_t* sum, int32_t isolationLevel, uint32_t y, uint32_t* weightedSums,
                            uint32_t* weights)
{
    CopyFrameRowReference(bgra, width, r, g, b, sum);
    AddBrightRowReference(sum, width, isolationLevel, y, weightedSums, weights);
}

void SumCountTables::MakeRoom(int32_t pixels)
{
    // A table takes every fourth pixel of the run, table 0 up to three more.
    const int32_t most = std::max(pixels, 0) / 4 + 4;
    if (most_ + most > UINT16_MAX) {
        for (size_t s = 0; s < totals.size(); ++s)
            totals[s] += uint32_t{tables[0][s]} + tables[1][s] + tables[2][s] + tables[3][s];
        for (auto& table : tables)
            table.fill(0);
        most_ = 0;
    }
    most_ += most;
}

void SumCountTables::Total(SumCounts& counts) const
{
    for (size_t s = 0; s < counts.size(); ++s)
        counts[s] = totals[s] + tables[0][s] + tables[1][s] + tables[2][s] + tables[3][s];
}

namespace {

// Counts four neighbouring sums read with one load, each into its own table.
inline void CountFourSums(const uint16_t* sum, SumCountTables& counts)
{
    uint64_t v = 0;
    std::memcpy(&v, sum, sizeof v);
    ++counts.tables[0][v & 0xffff];
    ++counts.tables[1][(v >> 16) & 0xffff];
    ++counts.tables[2][(v >> 32) & 0xffff];
    ++counts.tables[3][v >> 48];
}

} // namespace

void CountSumRowReference(const uint16_t* sum, int32_t width, SumCounts& counts)
{
    for (int32_t x = 0; x < width; ++x)
        ++counts[sum[x]];
}

namespace {

void CountSumRun(const uint16_t* sum, int32_t width, SumCountTables& counts, const uint8_t* ahead)
{
    counts.MakeRoom(width);
    int32_t x = 0;
    if (ahead) {
        // One cache line of the next row (16 pixels) per 16 sums counted.
        for (; x + 16 <= width; x += 16) {
#if defined(__GNUC__) || defined(__clang__)
            __builtin_prefetch(ahead + 4 * x);
#endif
            for (int32_t i = 0; i < 16; i += 4)
                CountFourSums(sum + x + i, counts);
        }
    }
    for (; x + 4 <= width; x += 4)
        CountFourSums(sum + x, counts);
    for (; x < width; ++x)
        ++counts.tables[0][sum[x]];
}

} // namespace

void CountSumRow(const uint16_t* sum, int32_t width, SumCountTables& counts, const uint8_t* ahead)
{
    for (int32_t x = 0; x < width; x += SumCountTables::kMaxRun) {
        const int32_t run = std::min(SumCountTables::kMaxRun, width - x);
        CountSumRun(sum + x, run, counts, ahead != nullptr ? ahead + 4 * static_cast<size_t>(x) : nullptr);
    }
}

namespace {

// The reference row moments from column x0 on.
void RowMomentsFrom(const uint16_t* sum, int32_t x0, int32_t width, int32_t isolationLevel,
                    int64_t& weightedSum, int64_t& weight)
{
    for (int32_t x = x0; x < width; ++x) {
        const int32_t s = sum[x];
        if (s > isolationLevel) {
            weightedSum += static_cast<int64_t>(x) * s;
            weight += s;
        }
    }
}

// The vector forms keep 32-bit lane sums of x * FrameSum; with x below 32768 (a signed 16-bit
// lane) they flush into 64 bits after this many pixels, before a lane could overflow.
constexpr int32_t kMaxVectorRowWidth = 32767;
int32_t RowChunkPixels(int32_t width, int32_t pixelsPerStep)
{
    const int64_t perStep = 2 * 765 * static_cast<int64_t>(std::max(width, 1));
    return pixelsPerStep * static_cast<int32_t>(std::max<int64_t>(1, INT32_MAX / perStep));
}

} // namespace

void RowMomentsReference(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                         int64_t& weight)
{
    weightedSum = 0;
    weight = 0;
    RowMomentsFrom(sum, 0, width, isolationLevel, weightedSum, weight);
}

void CopyRowMomentsReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                             uint16_t* sum, int32_t isolationLevel, int64_t& weightedSum, int64_t& weight)
{
    CopyFrameRowReference(bgra, width, r, g, b, sum);
    RowMomentsReference(sum, width, isolationLevel, weightedSum, weight);
}

#if defined(__SSE2__)

namespace {

int64_t LaneTotal(__m128i v)
{
    alignas(16) int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return int64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
}

void RowMomentsSse2(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                    int64_t& weight)
{
    weightedSum = 0;
    weight = 0;
    int32_t x = 0;
    if (width <= kMaxVectorRowWidth) {
        const __m128i iso = _mm_set1_epi16(static_cast<int16_t>(isolationLevel));
        const __m128i ones = _mm_set1_epi16(1);
        const __m128i step = _mm_set1_epi16(8);
        const int32_t chunk = RowChunkPixels(width, 8);
        while (x + 8 <= width) {
            const int32_t end = width - x > chunk ? x + chunk : width;
            __m128i index = _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(x)),
                                          _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
            __m128i accS = _mm_setzero_si128();
            __m128i accW = _mm_setzero_si128();
            for (; x + 8 <= end; x += 8) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + x));
                const __m128i m = _mm_and_si128(s, _mm_cmpgt_epi16(s, iso));
                accS = _mm_add_epi32(accS, _mm_madd_epi16(m, index));
                accW = _mm_add_epi32(accW, _mm_madd_epi16(m, ones));
                index = _mm_add_epi16(index, step);
            }
            weightedSum += LaneTotal(accS);
            weight += LaneTotal(accW);
        }
    }
    RowMomentsFrom(sum, x, width, isolationLevel, weightedSum, weight);
}

void CopyFrameRowSse2(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum)
{
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const auto* src = reinterpret_cast<const __m128i*>(bgra + 4 * x);
        const __m128i p0 = _mm_loadu_si128(src);
        const __m128i p1 = _mm_loadu_si128(src + 1);
        const __m128i p2 = _mm_loadu_si128(src + 2);
        const __m128i p3 = _mm_loadu_si128(src + 3);
        // Each channel as 16-bit lanes: pixels 0..7 and 8..15.
        auto channel = [&](int shift, __m128i& lo, __m128i& hi) {
            const __m128i sh = _mm_cvtsi32_si128(shift);
            lo = _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(p0, sh), lowByte),
                                 _mm_and_si128(_mm_srl_epi32(p1, sh), lowByte));
            hi = _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(p2, sh), lowByte),
                                 _mm_and_si128(_mm_srl_epi32(p3, sh), lowByte));
        };
        __m128i b0, b1, g0, g1, r0, r1;
        channel(0, b0, b1);
        channel(8, g0, g1);
        channel(16, r0, r1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + x), _mm_packus_epi16(b0, b1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + x), _mm_packus_epi16(g0, g1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x), _mm_packus_epi16(r0, r1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sum + x), _mm_add_epi16(_mm_add_epi16(r0, g0), b0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sum + x + 8), _mm_add_epi16(_mm_add_epi16(r1, g1), b1));
    }
    CopyFrameRowReference(bgra + 4 * x, width - x, r + x, g + x, b + x, sum + x);
}

void AddBrightRowSse2(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                      uint32_t* weightedSums, uint32_t* weights)
{
    // Sums are 0..765, so signed 16-bit comparison is exact; y fits an unsigned 16-bit lane.
    const __m128i iso = _mm_set1_epi16(static_cast<int16_t>(isolationLevel));
    const __m128i yy = _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(y)));
    const __m128i zero = _mm_setzero_si128();
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + x));
        const __m128i m = _mm_and_si128(s, _mm_cmpgt_epi16(s, iso));
        const __m128i lo = _mm_mullo_epi16(m, yy);
        const __m128i hi = _mm_mulhi_epu16(m, yy);
        auto* ws = reinterpret_cast<__m128i*>(weightedSums + x);
        auto* w = reinterpret_cast<__m128i*>(weights + x);
        _mm_storeu_si128(ws, _mm_add_epi32(_mm_loadu_si128(ws), _mm_unpacklo_epi16(lo, hi)));
        _mm_storeu_si128(ws + 1, _mm_add_epi32(_mm_loadu_si128(ws + 1), _mm_unpackhi_epi16(lo, hi)));
        _mm_storeu_si128(w, _mm_add_epi32(_mm_loadu_si128(w), _mm_unpacklo_epi16(m, zero)));
        _mm_storeu_si128(w + 1, _mm_add_epi32(_mm_loadu_si128(w + 1), _mm_unpackhi_epi16(m, zero)));
    }
    AddBrightRowReference(sum + x, width - x, isolationLevel, y, weightedSums + x, weights + x);
}

#if defined(ORVAN_FRAME_KERNELS_AVX2)

__attribute__((target("avx2"))) void CopyFrameRowAvx2(const uint8_t* bgra, int32_t width, uint8_t* r,
                                                      uint8_t* g, uint8_t* b, uint16_t* sum)
{
    int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const Pixels32 p = SplitPixels32(bgra + 4 * x);
        StorePixels32(p, r + x, g + x, b + x, sum + x);
    }
    CopyFrameRowSse2(bgra + 4 * x, width - x, r + x, g + x, b + x, sum + x);
}

// Adds 16 sums (bright ones only, m = sum or 0) into the column partial sums.
__attribute__((target("avx2"))) inline void AddBright16(__m256i m, __m256i yy, uint32_t* weightedSums,
                                                        uint32_t* weights)
{
    const __m256i m0 = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(m));
    const __m256i m1 = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(m, 1));
    auto* ws = reinterpret_cast<__m256i*>(weightedSums);
    auto* w = reinterpret_cast<__m256i*>(weights);
    _mm256_storeu_si256(ws, _mm256_add_epi32(_mm256_loadu_si256(ws), _mm256_mullo_epi32(m0, yy)));
    _mm256_storeu_si256(ws + 1, _mm256_add_epi32(_mm256_loadu_si256(ws + 1), _mm256_mullo_epi32(m1, yy)));
    _mm256_storeu_si256(w, _mm256_add_epi32(_mm256_loadu_si256(w), m0));
    _mm256_storeu_si256(w + 1, _mm256_add_epi32(_mm256_loadu_si256(w + 1), m1));
}

__attribute__((target("avx2"))) void AddBrightRowAvx2(const uint16_t* sum, int32_t width,
                                                      int32_t isolationLevel, uint32_t y,
                                                      uint32_t* weightedSums, uint32_t* weights)
{
    const __m256i iso = _mm256_set1_epi16(static_cast<int16_t>(isolationLevel));
    const __m256i yy = _mm256_set1_epi32(static_cast<int32_t>(y));
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sum + x));
        AddBright16(_mm256_and_si256(s, _mm256_cmpgt_epi16(s, iso)), yy, weightedSums + x, weights + x);
    }
    AddBrightRowSse2(sum + x, width - x, isolationLevel, y, weightedSums + x, weights + x);
}

// Copy and column sums in one pass: the sums are compared while still in registers, and a step
// of 32 pixels with none brighter than the level (most of a laser frame) touches no partial sum.
// The sums of 32 pixels above the level, the others 0, and whether any pixel is above it.
struct BrightSums32 {
    __m256i lo, hi;
    bool any;
};

__attribute__((target("avx2"))) inline BrightSums32 BrightSums(const Pixels32& p, __m256i iso)
{
    BrightSums32 m;
    m.lo = _mm256_and_si256(p.sumLo, _mm256_cmpgt_epi16(p.sumLo, iso));
    m.hi = _mm256_and_si256(p.sumHi, _mm256_cmpgt_epi16(p.sumHi, iso));
    const __m256i either = _mm256_or_si256(m.lo, m.hi);
    m.any = !_mm256_testz_si256(either, either);
    return m;
}

__attribute__((target("avx2"))) void CopyBrightRowAvx2(const uint8_t* bgra, int32_t width, uint8_t* r,
                                                       uint8_t* g, uint8_t* b, uint16_t* sum,
                                                       int32_t isolationLevel, uint32_t y,
                                                       uint32_t* weightedSums, uint32_t* weights)
{
    const __m256i iso = _mm256_set1_epi16(static_cast<int16_t>(isolationLevel));
    const __m256i yy = _mm256_set1_epi32(static_cast<int32_t>(y));
    int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        FetchPlanesAhead(bgra, r, g, b, sum, x);
        const Pixels32 p = SplitPixels32(bgra + 4 * x);
        StorePixels32(p, r + x, g + x, b + x, sum + x);
        const BrightSums32 m = BrightSums(p, iso);
        if (m.any) {
            AddBright16(m.lo, yy, weightedSums + x, weights + x);
            AddBright16(m.hi, yy, weightedSums + x + 16, weights + x + 16);
        }
    }
    CopyFrameRowSse2(bgra + 4 * x, width - x, r + x, g + x, b + x, sum + x);
    AddBrightRowSse2(sum + x, width - x, isolationLevel, y, weightedSums + x, weights + x);
}

__attribute__((target("avx2"))) int64_t LaneTotalAvx2(__m256i v)
{
    alignas(32) int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
    int64_t total = 0;
    for (int32_t lane : lanes)
        total += lane;
    return total;
}

__attribute__((target("avx2"))) void RowMomentsAvx2(const uint16_t* sum, int32_t width,
                                                    int32_t isolationLevel, int64_t& weightedSum,
                                                    int64_t& weight)
{
    weightedSum = 0;
    weight = 0;
    int32_t x = 0;
    if (width <= kMaxVectorRowWidth) {
        const __m256i iso = _mm256_set1_epi16(static_cast<int16_t>(isolationLevel));
        const __m256i ones = _mm256_set1_epi16(1);
        const __m256i step = _mm256_set1_epi16(16);
        const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const int32_t chunk = RowChunkPixels(width, 16);
        while (x + 16 <= width) {
            const int32_t end = width - x > chunk ? x + chunk : width;
            __m256i index = _mm256_add_epi16(_mm256_set1_epi16(static_cast<int16_t>(x)), lanes);
            __m256i accS = _mm256_setzero_si256();
            __m256i accW = _mm256_setzero_si256();
            for (; x + 16 <= end; x += 16) {
                const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sum + x));
                const __m256i m = _mm256_and_si256(s, _mm256_cmpgt_epi16(s, iso));
                accS = _mm256_add_epi32(accS, _mm256_madd_epi16(m, index));
                accW = _mm256_add_epi32(accW, _mm256_madd_epi16(m, ones));
                index = _mm256_add_epi16(index, step);
            }
            weightedSum += LaneTotalAvx2(accS);
            weight += LaneTotalAvx2(accW);
        }
    }
    RowMomentsFrom(sum, x, width, isolationLevel, weightedSum, weight);
}

// Copy and row moments in one pass, the sums compared while still in registers; a step of 32
// pixels with none brighter than the level adds nothing. Each step adds four products to a
// 32-bit lane, so the lanes flush twice as often as in RowMomentsAvx2.
__attribute__((target("avx2"))) void CopyRowMomentsAvx2(const uint8_t* bgra, int32_t width, uint8_t* r,
                                                        uint8_t* g, uint8_t* b, uint16_t* sum,
                                                        int32_t isolationLevel, int64_t& weightedSum,
                                                        int64_t& weight)
{
    if (width > kMaxVectorRowWidth) {
        CopyFrameRowAvx2(bgra, width, r, g, b, sum);
        RowMomentsAvx2(sum, width, isolationLevel, weightedSum, weight);
        return;
    }
    weightedSum = 0;
    weight = 0;
    const __m256i iso = _mm256_set1_epi16(static_cast<int16_t>(isolationLevel));
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i half = _mm256_set1_epi16(16);
    const __m256i step = _mm256_set1_epi16(32);
    const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const int32_t chunk = RowChunkPixels(width, 16);
    int32_t x = 0;
    while (x + 32 <= width) {
        const int32_t end = width - x > chunk ? x + chunk : width;
        __m256i index = _mm256_add_epi16(_mm256_set1_epi16(static_cast<int16_t>(x)), lanes);
        __m256i accS = _mm256_setzero_si256();
        __m256i accW = _mm256_setzero_si256();
        for (; x + 32 <= end; x += 32) {
            FetchPlanesAhead(bgra, r, g, b, sum, x);
            const Pixels32 p = SplitPixels32(bgra + 4 * x);
            StorePixels32(p, r + x, g + x, b + x, sum + x);
            const BrightSums32 m = BrightSums(p, iso);
            if (m.any) {
                accS = _mm256_add_epi32(
                    accS, _mm256_add_epi32(_mm256_madd_epi16(m.lo, index),
                                           _mm256_madd_epi16(m.hi, _mm256_add_epi16(index, half))));
                accW = _mm256_add_epi32(accW, _mm256_madd_epi16(_mm256_add_epi16(m.lo, m.hi), ones));
            }
            index = _mm256_add_epi16(index, step);
        }
        weightedSum += LaneTotalAvx2(accS);
        weight += LaneTotalAvx2(accW);
    }
    CopyFrameRowSse2(bgra + 4 * x, width - x, r + x, g + x, b + x, sum + x);
    RowMomentsFrom(sum, x, width, isolationLevel, weightedSum, weight);
}

#endif

} // namespace

void CopyFrameRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum)
{
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return CopyFrameRowAvx2(bgra, width, r, g, b, sum);
#endif
    CopyFrameRowSse2(bgra, width, r, g, b, sum);
}

void CopyBrightRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                   int32_t isolationLevel, uint32_t y, uint32_t* weightedSums, uint32_t* weights)
{
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return CopyBrightRowAvx2(bgra, width, r, g, b, sum, isolationLevel, y, weightedSums, weights);
#endif
    CopyFrameRowSse2(bgra, width, r, g, b, sum);
    AddBrightRowSse2(sum, width, isolationLevel, y, weightedSums, weights);
}

void AddBrightRow(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                  uint32_t* weightedSums, uint32_t* weights)
{
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return AddBrightRowAvx2(sum, width, isolationLevel, y, weightedSums, weights);
#endif
    AddBrightRowSse2(sum, width, isolationLevel, y, weightedSums, weights);
}

void CopyRowMoments(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                    int32_t isolationLevel, int64_t& weightedSum, int64_t& weight)
{
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return CopyRowMomentsAvx2(bgra, width, r, g, b, sum, isolationLevel, weightedSum, weight);
#endif
    CopyFrameRowSse2(bgra, width, r, g, b, sum);
    RowMomentsSse2(sum, width, isolationLevel, weightedSum, weight);
}

void RowMoments(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                int64_t& weight)
{
#if defined(ORVAN_FRAME_KERNELS_AVX2)
    if (HasAvx2())
        return RowMomentsAvx2(sum, width, isolationLevel, weightedSum, weight);
#endif
    RowMomentsSse2(sum, width, isolationLevel, weightedSum, weight);
}

#else

void CopyRowMoments(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                    int32_t isolationLevel, int64_t& weightedSum, int64_t& weight)
{
    CopyRowMomentsReference(bgra, width, r, g, b, sum, isolationLevel, weightedSum, weight);
}

void CopyBrightRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                   int32_t isolationLevel, uint32_t y, uint32_t* weightedSums, uint32_t* weights)
{
    CopyBrightRowReference(bgra, width, r, g, b, sum, isolationLevel, y, weightedSums, weights);
}

void RowMoments(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                int64_t& weight)
{
    RowMomentsReference(sum, width, isolationLevel, weightedSum, weight);
}

void CopyFrameRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum)
{
    CopyFrameRowReference(bgra, width, r, g, b, sum);
}

void AddBrightRow(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                  uint32_t* weightedSums, uint32_t* weights)
{
    AddBrightRowReference(sum, width, isolationLevel, y, weightedSums, weights);
}

#endif

} // namespace orvan
