#include "scan/Thumbnail.h"

#include <algorithm>

namespace orvan {
namespace {

uint8_t ColourByte(int32_t v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

void BuildThumbnail(const ScanData& scan, ScanFileState& file)
{
    constexpr int32_t n = kThumbnailSize;
    std::vector<uint8_t>& img = file.ThumbnailImage;
    img.assign(kThumbnailBytes, 255);

    const ScanGrid& g = scan.grid;
    const int32_t width = std::min(scan.FrameWidth, g.columns);
    const int32_t height = std::min(scan.FrameHeight, g.rows);
    if (width <= 0 || height <= 0)
        return;

    // A frame one pixel wide or high would divide by zero: it maps onto the first row/column.
    double a = 255.0 / std::max(scan.FrameHeight - 1, 1);
    double b = 255.0 / std::max(scan.FrameWidth - 1, 1);
    int32_t e = 0; // row offset
    int32_t f = 0; // column offset
    if (scan.FrameWidth < scan.FrameHeight) {
        b = b * scan.FrameWidth / scan.FrameHeight;
        f = RoundHalfEven((256.0 - scan.FrameWidth * b) * 0.5);
    } else {
        a = a * scan.FrameHeight / scan.FrameWidth;
        e = RoundHalfEven((256.0 - scan.FrameHeight * a) * 0.5);
    }

    auto put = [&](int32_t x, int32_t y, uint8_t r, uint8_t gr, uint8_t bl) {
        const int32_t row = e + RoundHalfEven(a * y);
        const int32_t col = f + RoundHalfEven(b * x);
        if (row < 0 || row >= n || col < 0 || col >= n)
            return;
        uint8_t* p = img.data() + (static_cast<size_t>(row) * n + static_cast<size_t>(col)) * 3;
        p[0] = r;
        p[1] = gr;
        p[2] = bl;
    };

    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = g.Index(x, y);
            if (g.TexR[i] != NoValueInt && g.X[i] != NoValue)
                put(x, y, ColourByte(g.TexR[i]), ColourByte(g.TexG[i]), ColourByte(g.TexB[i]));
            else
                put(x, y, 64, 64, 64);
        }
    }
    // The black frame runs along the second column and row and the last ones.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (x == 1 || x == scan.FrameWidth - 1 || y == 1 || y == scan.FrameHeight - 1)
                put(x, y, 0, 0, 0);
        }
    }
}

} // namespace orvan
