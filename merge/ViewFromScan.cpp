#include "merge/ViewFromScan.h"

#include <algorithm>

namespace orvan::merge {

ViewCloud ViewFromScan(const ScanData& scan, const std::string& name)
{
    ViewCloud view;
    view.name = name;
    const ScanGrid& g = scan.grid;
    const auto byte = [](int32_t c) { return static_cast<uint8_t>(std::clamp(c, 0, 255)); };
    for (int32_t y = 0; y < scan.FrameHeight && y < g.rows; ++y)
        for (int32_t x = 0; x < scan.FrameWidth && x < g.columns; ++x) {
            const size_t i = g.Index(x, y);
            if (!g.HasPoint(i))
                continue;
            view.points.push_back({g.X[i], g.Y[i], g.Z[i]});
            view.colours.push_back({byte(g.TexR[i]), byte(g.TexG[i]), byte(g.TexB[i])});
        }
    return view;
}

} // namespace orvan::merge
