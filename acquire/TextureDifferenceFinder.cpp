#include "acquire/LineFinder.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvan {
namespace {

int32_t Above(uint8_t frame, uint8_t off)
{
    return std::max(frame - off, 0);
}

} // namespace

void TextureDifferenceRowReference(const uint8_t* r, const uint8_t* g, const uint8_t* b, const uint8_t* offR,
                                   const uint8_t* offG, const uint8_t* offB, int32_t width, int32_t colour,
                                   uint8_t* strength)
{
    for (int32_t x = 0; x < width; ++x) {
        const int32_t dr = Above(r[x], offR[x]);
        const int32_t dg = Above(g[x], offG[x]);
        const int32_t db = Above(b[x], offB[x]);
        int32_t excess = dr - std::max(dg, db);
        if (colour == kLaserGreen)
            excess = dg - std::max(dr, db);
        else if (colour == kLaserBlue)
            excess = db - std::max(dr, dg);
        strength[x] = static_cast<uint8_t>(std::max(excess, 0));
    }
}

void TextureDifferenceRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, const uint8_t* offR,
                          const uint8_t* offG, const uint8_t* offB, int32_t width, int32_t colour,
                          uint8_t* strength)
{
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const auto load = [x](const uint8_t* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        };
        const __m128i dr = _mm_subs_epu8(load(r), load(offR));
        const __m128i dg = _mm_subs_epu8(load(g), load(offG));
        const __m128i db = _mm_subs_epu8(load(b), load(offB));
        __m128i excess = _mm_subs_epu8(dr, _mm_max_epu8(dg, db));
        if (colour == kLaserGreen)
            excess = _mm_subs_epu8(dg, _mm_max_epu8(dr, db));
        else if (colour == kLaserBlue)
            excess = _mm_subs_epu8(db, _mm_max_epu8(dr, dg));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(strength + x), excess);
    }
#endif
    TextureDifferenceRowReference(r + x, g + x, b + x, offR + x, offG + x, offB + x, width - x, colour,
                                  strength + x);
}

void TakeLaserOffPicture(const ScanGrid& grid, int32_t width, int32_t height, LaserOffPicture& picture)
{
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    picture.width = width;
    picture.height = height;
    picture.R.resize(n);
    picture.G.resize(n);
    picture.B.resize(n);
    const auto byte = [](int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    for (int32_t y = 0; y < height; ++y) {
        const size_t from = grid.Index(0, y);
        const size_t to = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            picture.R[to + x] = byte(grid.TexR[from + x]);
            picture.G[to + x] = byte(grid.TexG[from + x]);
            picture.B[to + x] = byte(grid.TexB[from + x]);
        }
    }
}

} // namespace orvan
