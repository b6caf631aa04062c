#pragma once
// The object alone: a calibrated scan also holds the room's walls behind the object. Points on or
// within a few millimetres of a wall plane are dropped (the planes known from the calibration, or
// else the largest planes found in the view), then the small islands left over (wall edges,
// stray laser reflections).

#include <cstddef>
#include <vector>

#include "merge/MergeTypes.h"

namespace orvan::merge {

struct BackgroundOptions {
    std::vector<WallPlane> walls;  // known walls; empty: find them
    int max_found_walls = 2;       // when finding them
    double min_wall_share = 0.10;  // a found plane holds at least this share of the view's points
    double wall_distance_mm = 3.0; // points nearer a wall than this go
    double island_gap_mm = 4.0;    // points further apart than this belong to different islands
    double min_island_share = 0.05; // islands smaller than this share of the largest one go
};

struct BackgroundReport {
    size_t wall_points = 0;
    size_t island_points = 0;
    size_t kept = 0;
    std::vector<WallPlane> walls; // the planes used
};

BackgroundReport RemoveBackground(ViewCloud& view, const BackgroundOptions& options);

} // namespace orvan::merge
