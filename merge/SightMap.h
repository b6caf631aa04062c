#pragma once
// What a view's camera saw along each line of sight: the nearest depth per small cell of
// x/z, y/z (the camera at the origin looking along +Z). A point of another view, once aligned,
// must not stand clearly in front of what this camera saw there: the camera looked through
// that place. Such points tell a wrong alignment from a right one where the overlap alone
// cannot (a sphere fits itself turned any way).

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "merge/MergeTypes.h"

namespace orvan::merge {

class SightMap {
public:
    SightMap() = default;
    // `cell` is the width of a cell in x/z and y/z (radians, nearly).
    SightMap(const std::vector<Point3>& seen, double cell);
    bool Empty() const { return nearest_.empty(); }
    // True when p (in this view's frame) lies more than `margin` mm before the depth seen along
    // its line of sight (the cell and its neighbours; nothing seen there: false).
    bool SeenThrough(const Point3& p, double margin) const;
    // The share of points (mapped by pose into this view's frame) that are seen through,
    // counting every `stride`-th point.
    double SeenThroughShare(const std::vector<Point3>& points, const Pose4& pose, double margin, size_t stride = 1) const;

private:
    int64_t CellOf(double v) const;
    static uint64_t Key(int64_t u, int64_t v);
    double cell_ = 0.005;
    std::unordered_map<uint64_t, double> nearest_; // cell -> nearest Z
};

} // namespace orvan::merge
