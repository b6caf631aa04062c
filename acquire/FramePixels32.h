#pragma once
// 32 BGRA pixels split into their R, G, B bytes and sums in AVX2 registers, shared by the row
// kernels that copy a frame into its planes. Only for x86-64 builds with GCC or Clang; callers
// check HasAvx2() at run time before using them.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVAN_FRAME_KERNELS_AVX2 1
#endif

#include <cstddef>
#include <cstdint>

#if defined(ORVAN_FRAME_KERNELS_AVX2)

namespace orvan {

inline bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Pixels the row kernels fetch their streams ahead of their use.
inline constexpr size_t kFetchAhead = 512;

// A cache hint for the line `bytes` past p; the address may lie past the row's end (a hint
// never faults), so it is formed as an integer. Forced inline: left to itself, GCC 12 drops
// the hints of these helpers as dead code.
__attribute__((always_inline)) inline void FetchAhead(const void* p, size_t bytes, bool forWriting)
{
    const auto* line = reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + bytes);
    if (forWriting)
        __builtin_prefetch(line, 1);
    else
        __builtin_prefetch(line, 0);
}

// The frame row and its four planes kFetchAhead pixels past pixel x, the planes for writing; for
// every 32 pixels of a row copy. With this many streams the loads and stores otherwise wait on
// memory (the colour finders' pass ran 1.2 to 1.4 times longer without).
__attribute__((always_inline)) inline void FetchPlanesAhead(const uint8_t* bgra, uint8_t* r, uint8_t* g,
                                                            uint8_t* b, uint16_t* sum, int32_t x)
{
    FetchAhead(bgra + 4 * x, 4 * kFetchAhead, false);
    FetchAhead(bgra + 4 * x, 4 * kFetchAhead + 64, false);
    FetchAhead(sum + x, 2 * kFetchAhead, true);
    if ((x & 63) == 0) {
        FetchAhead(r + x, kFetchAhead, true);
        FetchAhead(g + x, kFetchAhead, true);
        FetchAhead(b + x, kFetchAhead, true);
    }
}

// The R, G, B bytes and the sums of 32 pixels: bytes gathered per channel inside each 128-bit
// lane, the four registers transposed, then the lanes' 4-pixel groups put back in order.
struct Pixels32 {
    __m256i red, green, blue, sumLo, sumHi;
};

__attribute__((target("avx2"))) inline Pixels32 SplitPixels32(const uint8_t* bgra)
{
    const __m256i byChannel = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                               12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const auto* src = reinterpret_cast<const __m256i*>(bgra);
    const __m256i q0 = _mm256_shuffle_epi8(_mm256_loadu_si256(src), byChannel);
    const __m256i q1 = _mm256_shuffle_epi8(_mm256_loadu_si256(src + 1), byChannel);
    const __m256i q2 = _mm256_shuffle_epi8(_mm256_loadu_si256(src + 2), byChannel);
    const __m256i q3 = _mm256_shuffle_epi8(_mm256_loadu_si256(src + 3), byChannel);
    const __m256i t0 = _mm256_unpacklo_epi32(q0, q1);
    const __m256i t1 = _mm256_unpackhi_epi32(q0, q1);
    const __m256i t2 = _mm256_unpacklo_epi32(q2, q3);
    const __m256i t3 = _mm256_unpackhi_epi32(q2, q3);
    Pixels32 p;
    p.blue = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(t0, t2), inOrder);
    p.green = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(t0, t2), inOrder);
    p.red = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(t1, t3), inOrder);
    p.sumLo = _mm256_add_epi16(_mm256_add_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(p.red)),
                                                _mm256_cvtepu8_epi16(_mm256_castsi256_si128(p.green))),
                               _mm256_cvtepu8_epi16(_mm256_castsi256_si128(p.blue)));
    p.sumHi = _mm256_add_epi16(_mm256_add_epi16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(p.red, 1)),
                                                _mm256_cvtepu8_epi16(_mm256_extracti128_si256(p.green, 1))),
                               _mm256_cvtepu8_epi16(_mm256_extracti128_si256(p.blue, 1)));
    return p;
}

__attribute__((target("avx2"))) inline void StorePixels32(const Pixels32& p, uint8_t* r, uint8_t* g,
                                                          uint8_t* b, uint16_t* sum)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(r), p.red);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(g), p.green);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(b), p.blue);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sum), p.sumLo);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sum + 16), p.sumHi);
}

} // namespace orvan

#endif
