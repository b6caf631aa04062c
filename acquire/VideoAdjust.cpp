#include "acquire/VideoAdjust.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace orvan {

namespace {

// One table for brightness, contrast and invert: they act on each channel alone.
std::array<uint8_t, 256> ToneTable(const VideoAdjust& adjust)
{
    const int32_t brightness = std::clamp(adjust.Brightness, kBrightnessMin, kBrightnessMax);
    const int32_t contrast = std::clamp(adjust.Contrast, kContrastMin, kContrastMax);
    std::array<uint8_t, 256> table{};
    for (int32_t v = 0; v < 256; ++v) {
        int32_t out = v + brightness;
        // Integer stretch around 128, rounded to nearest.
        const int32_t scaled = (out - 128) * (127 + contrast);
        out = 128 + (scaled >= 0 ? (scaled + 63) / 127 : -((-scaled + 63) / 127));
        out = std::clamp(out, 0, 255);
        if (adjust.Invert)
            out = 255 - out;
        table[static_cast<size_t>(v)] = static_cast<uint8_t>(out);
    }
    return table;
}

void Deinterlace(uint8_t* bgra, int32_t width, int32_t height, int32_t stride)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t y = 1; y < height; y += 2) {
        uint8_t* row = bgra + static_cast<std::ptrdiff_t>(y) * stride;
        const uint8_t* above = row - stride;
        if (y + 1 >= height) {
            std::memcpy(row, above, rowBytes);
            continue;
        }
        const uint8_t* below = row + stride;
        for (size_t i = 0; i < rowBytes; ++i)
            row[i] = static_cast<uint8_t>((above[i] + below[i] + 1) / 2);
    }
}

} // namespace

void ApplyVideoAdjust(const VideoAdjust& adjust, uint8_t* bgra, int32_t width, int32_t height, int32_t stride)
{
    if (adjust.IsIdentity() || bgra == nullptr || width <= 0 || height <= 0)
        return;
    if (adjust.Deinterlace != DeinterlaceMode::Off)
        Deinterlace(bgra, width, height, stride);

    const bool tone = adjust.Brightness != 0 || adjust.Contrast != 0 || adjust.Invert;
    const std::array<uint8_t, 256> table = ToneTable(adjust);
    if (tone || adjust.Grey) {
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* p = bgra + static_cast<std::ptrdiff_t>(y) * stride;
            for (int32_t x = 0; x < width; ++x, p += 4) {
                if (adjust.Grey) {
                    // ITU-R BT.601 luma in 8-bit fixed point.
                    const uint8_t luma = static_cast<uint8_t>((29 * p[0] + 150 * p[1] + 77 * p[2] + 128) >> 8);
                    p[0] = p[1] = p[2] = luma;
                }
                if (tone) {
                    p[0] = table[p[0]];
                    p[1] = table[p[1]];
                    p[2] = table[p[2]];
                }
            }
        }
    }
    if (adjust.FlipHorz) {
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* row = bgra + static_cast<std::ptrdiff_t>(y) * stride;
            for (int32_t l = 0, r = width - 1; l < r; ++l, --r)
                std::swap_ranges(row + 4 * l, row + 4 * l + 4, row + 4 * r);
        }
    }
    if (adjust.FlipVert) {
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> temp(rowBytes);
        for (int32_t y = 0; y < height / 2; ++y) {
            uint8_t* top = bgra + static_cast<std::ptrdiff_t>(y) * stride;
            uint8_t* bottom = bgra + static_cast<std::ptrdiff_t>(height - 1 - y) * stride;
            std::memcpy(temp.data(), top, rowBytes);
            std::memcpy(top, bottom, rowBytes);
            std::memcpy(bottom, temp.data(), rowBytes);
        }
    }
}

} // namespace orvan
