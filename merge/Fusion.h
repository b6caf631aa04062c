#pragma once
// Fusing aligned views into one closed mesh: the views' points, each with a normal facing its
// camera, go into one cloud in the first view's frame; a screened Poisson reconstruction (on one
// thread: the many-threaded solver stalls on a busy two-core machine) gives a closed surface
// with colours from the points; pieces of it that no scan point supports (low point density)
// and small loose pieces are removed, then non-manifold edges.

#include <cstddef>
#include <vector>

#include "merge/MergeTypes.h"

namespace orvan::merge {

struct FusionOptions {
    int depth = 9;                // octree depth: 8 for a preview, 9 or 10 for the result
    double voxel_mm = 0.0;        // thin the merged points to this spacing first (0: keep all)
    double normal_radius_mm = 3.0;
    double density_quantile = 0.02; // a loose piece whose densest vertex lies below this quantile goes
    double min_piece_share = 0.01;  // as does a piece with fewer triangles than this share
};

struct FusionReport {
    size_t points = 0;          // merged points fed to the reconstruction
    size_t removed_pieces = 0;  // loose pieces trimmed
    size_t closed_holes = 0;    // pinholes left by the clean-up and closed
    size_t weak_vertices = 0;   // vertices below the density quantile that were kept (on the closed surface)
    double poisson_seconds = 0.0;
    double total_seconds = 0.0;
};

IndexedMesh FuseViews(const std::vector<ViewCloud>& views, const std::vector<Pose4>& poses, const FusionOptions& options,
                      FusionReport& report);

} // namespace orvan::merge
