#include "merge/SightMap.h"

#include <algorithm>
#include <cmath>

namespace orvan::merge {

SightMap::SightMap(const std::vector<Point3>& seen, double cell) : cell_(cell)
{
    for (const Point3& p : seen) {
        if (!(p[2] > 0.0))
            continue;
        const uint64_t key = Key(CellOf(p[0] / p[2]), CellOf(p[1] / p[2]));
        const auto [it, added] = nearest_.try_emplace(key, p[2]);
        if (!added)
            it->second = std::min(it->second, p[2]);
    }
}

int64_t SightMap::CellOf(double v) const
{
    return static_cast<int64_t>(std::floor(v / cell_));
}

uint64_t SightMap::Key(int64_t u, int64_t v)
{
    return (static_cast<uint64_t>(u) << 32) ^ (static_cast<uint64_t>(v) & 0xFFFFFFFFu);
}

bool SightMap::SeenThrough(const Point3& p, double margin) const
{
    if (!(p[2] > 0.0))
        return false;
    const int64_t u = CellOf(p[0] / p[2]);
    const int64_t v = CellOf(p[1] / p[2]);
    // The nearest depth over the cell and its neighbours: a point at the edge of a silhouette
    // is not counted against the background next to it.
    double nearest = -1.0;
    for (int64_t du = -1; du <= 1; ++du)
        for (int64_t dv = -1; dv <= 1; ++dv) {
            const auto it = nearest_.find(Key(u + du, v + dv));
            if (it == nearest_.end())
                return false; // the camera saw nothing next to it: no evidence
            nearest = nearest < 0.0 ? it->second : std::min(nearest, it->second);
        }
    return p[2] < nearest - margin;
}

double SightMap::SeenThroughShare(const std::vector<Point3>& points, const Pose4& pose, double margin, size_t stride) const
{
    size_t counted = 0;
    size_t through = 0;
    for (size_t i = 0; i < points.size(); i += std::max<size_t>(stride, 1)) {
        ++counted;
        through += SeenThrough(Apply(pose, points[i]), margin) ? 1 : 0;
    }
    return counted == 0 ? 0.0 : static_cast<double>(through) / static_cast<double>(counted);
}

} // namespace orvan::merge
