#pragma once
// One video frame as the capture delivers it: 32 bits per pixel, bytes blue, green, red and an
// ignored fourth byte; row 0 at the top, rows stride_bytes apart. A negative stride walks a
// bottom-up picture with bgra pointing at its top row.

#include <cstddef>
#include <cstdint>

namespace orvan {

struct FrameView {
    const uint8_t* bgra = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride_bytes = 0;

    const uint8_t* Row(int32_t y) const { return bgra + static_cast<std::ptrdiff_t>(y) * stride_bytes; }
    bool Valid() const
    {
        return bgra != nullptr && width > 0 && height > 0 &&
               (stride_bytes >= 4 * width || stride_bytes <= -4 * width);
    }
};

} // namespace orvan
