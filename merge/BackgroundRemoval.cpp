#include "merge/BackgroundRemoval.h"

#include <open3d/utility/Random.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "merge/Open3DConversion.h"

namespace orvan::merge {

namespace {

double Distance(const WallPlane& w, const Point3& p)
{
    return std::fabs(w.normal[0] * p[0] + w.normal[1] * p[1] + w.normal[2] * p[2] - w.offset);
}

// Keeps the points (and their colours) whose flag is set.
void KeepFlagged(ViewCloud& view, const std::vector<bool>& keep)
{
    const bool coloured = view.colours.size() == view.points.size();
    size_t n = 0;
    for (size_t i = 0; i < view.points.size(); ++i) {
        if (!keep[i])
            continue;
        view.points[n] = view.points[i];
        if (coloured)
            view.colours[n] = view.colours[i];
        ++n;
    }
    view.points.resize(n);
    if (coloured)
        view.colours.resize(n);
}

// The largest planes of the view, each holding at least min_wall_share of its points.
std::vector<WallPlane> FindWalls(const ViewCloud& view, const BackgroundOptions& options)
{
    std::vector<WallPlane> walls;
    auto cloud = detail::ToCloud(view);
    const size_t all = cloud->points_.size();
    open3d::utility::random::Seed(1);
    for (int w = 0; w < options.max_found_walls && cloud->points_.size() >= 3; ++w) {
        const auto [plane, inliers] = cloud->SegmentPlane(options.wall_distance_mm, 3, 1000);
        if (static_cast<double>(inliers.size()) < options.min_wall_share * static_cast<double>(all))
            break;
        const double len = plane.head<3>().norm();
        walls.push_back({{plane[0] / len, plane[1] / len, plane[2] / len}, -plane[3] / len});
        cloud = cloud->SelectByIndex(inliers, true);
    }
    return walls;
}

} // namespace

BackgroundReport RemoveBackground(ViewCloud& view, const BackgroundOptions& options)
{
    BackgroundReport report;
    if (view.sight.empty())
        view.sight = view.points;
    report.walls = options.walls.empty() ? FindWalls(view, options) : options.walls;
    std::vector<bool> keep(view.points.size(), true);
    for (size_t i = 0; i < view.points.size(); ++i)
        for (const WallPlane& w : report.walls)
            if (Distance(w, view.points[i]) < options.wall_distance_mm) {
                keep[i] = false;
                ++report.wall_points;
                break;
            }
    KeepFlagged(view, keep);

    if (!view.points.empty()) {
        const auto cloud = detail::ToCloud(view);
        const std::vector<int> labels = cloud->ClusterDBSCAN(options.island_gap_mm, 1);
        std::map<int, size_t> sizes;
        for (int l : labels)
            ++sizes[l];
        size_t largest = 0;
        for (const auto& [label, size] : sizes)
            if (label >= 0)
                largest = std::max(largest, size);
        keep.assign(view.points.size(), true);
        for (size_t i = 0; i < labels.size(); ++i)
            if (labels[i] < 0 || static_cast<double>(sizes[labels[i]]) < options.min_island_share * static_cast<double>(largest)) {
                keep[i] = false;
                ++report.island_points;
            }
        KeepFlagged(view, keep);
    }
    report.kept = view.points.size();
    return report;
}

} // namespace orvan::merge
