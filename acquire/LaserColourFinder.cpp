#include "acquire/LineFinder.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvan {
namespace {

// The laser's plane first, then the other two.
struct ChannelOrder {
    const uint8_t* laser;
    const uint8_t* other1;
    const uint8_t* other2;
};

ChannelOrder Order(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t colour)
{
    if (colour == kLaserGreen)
        return {g, r, b};
    if (colour == kLaserBlue)
        return {b, r, g};
    return {r, g, b};
}

} // namespace

void ColourExcessRowReference(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t width,
                              int32_t colour, uint8_t* strength)
{
    const ChannelOrder c = Order(r, g, b, colour);
    for (int32_t x = 0; x < width; ++x) {
        const int32_t excess = c.laser[x] - std::max(c.other1[x], c.other2[x]);
        strength[x] = static_cast<uint8_t>(std::max(excess, 0));
    }
}

void ColourExcessRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t width, int32_t colour,
                     uint8_t* strength)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const ChannelOrder c = Order(r, g, b, colour);
    for (; x + 16 <= width; x += 16) {
        const auto load = [x](const uint8_t* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        };
        const __m128i others = _mm_max_epu8(load(c.other1), load(c.other2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(strength + x), _mm_subs_epu8(load(c.laser), others));
    }
#endif
    ColourExcessRowReference(r + x, g + x, b + x, width - x, colour, strength + x);
}

} // namespace orvan
