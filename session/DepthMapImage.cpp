/*
 * Turns the scan grid's depths into an RGB picture in two passes: the first finds the depth range,
 * and the second maps each cell to a grey level and marks the laser and the pulse level.
 * pulseLevel is state the caller keeps between calls.
 */
#include "session/DepthMapImage.h"

#include <algorithm>
#include <cstdlib>

#include "core/Rounding.h"

namespace orvan {

DepthMapPicture MakeDepthMapPicture(const ScanData& scan, int32_t outputMode, int32_t& pulseLevel)
{
    DepthMapPicture picture;
    const ScanGrid& g = scan.grid;
    // Only cells inside both the frame and the grid are drawn; a negative size gives an empty
    // picture.
    const int32_t w = std::min(scan.FrameWidth, g.columns);
    const int32_t h = std::min(scan.FrameHeight, g.rows);
    picture.width = std::max(w, 0);
    picture.height = std::max(h, 0);
    picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height * 3, 32);

    // Both start at 0, so the range always includes 0: depths from 10 to 20 give a scale of 255 /
    // 20 = 12.75.
    double minZ = 0.0;
    double maxZ = 0.0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double z = g.Z[g.Index(x, y)];
            if (z != NoValue) {
                maxZ = std::max(maxZ, z);
                minZ = std::min(minZ, z);
            }
        }
    // Every depth 0: all valid cells at level 0 rather than a division by zero.
    const double scale = maxZ > minZ ? 255.0 / (maxZ - minZ) : 0.0;
    const bool showLaser = outputMode == 2 || outputMode == 4;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = g.Index(x, y);
            const double z = g.Z[i];
            if (z == NoValue)
                continue;
            uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * w + x) * 3];
            const int32_t level = std::abs(RoundHalfUp(scale * (z - minZ)));
            if (level == pulseLevel) {
                p[0] = 255;
                p[1] = 128;
                p[2] = 128;
                continue;
            }
            const auto v = static_cast<uint8_t>(std::min(level, 255));
            p[0] = v;
            p[2] = v;
            // The green byte is 255 where FrameG is 255 and outputMode is 2 or 4.
            p[1] = showLaser && !g.FrameG.empty() && g.FrameG[i] == 255 ? 255 : v;
        }
    // Starting from 255 it steps down by 5 and reaches 0 exactly, then restarts at 255.
    pulseLevel = pulseLevel > 0 ? pulseLevel - 5 : 255;
    return picture;
}

} // namespace orvan
