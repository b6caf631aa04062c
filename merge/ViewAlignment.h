#pragma once
// Aligning views of one object into the frame of the first view. Each neighbouring pair (and
// the last with the first, closing the turn) gets a coarse pose from matched surface features
// (FPFH with RANSAC), refined by point-to-plane ICP; a pose-graph optimisation then spreads the
// pairs' disagreement over all views. A pose that puts one view's points where the other camera
// saw through (SightMap.h) is refused, both for the coarse pose and the pair's result. Every pair reports its overlap and RMS residual; a pair
// whose ICP ends with too little overlap or too large a residual is named.

#include <string>
#include <vector>

#include "merge/MergeTypes.h"

namespace orvan::merge {

struct AlignOptions {
    double feature_voxel_mm = 2.5;  // points thinned to this spacing for the features
    double fine_voxel_mm = 1.0;     // and to this one for the fine ICP
    double fine_distance_mm = 1.5;  // the fine ICP's correspondence distance
    double min_overlap = 0.20;      // a pair below this share of matched points did not converge
    double max_rms_mm = 1.0;        // nor one whose matched points are further apart than this
    int ransac_iterations = 100000;
    double sight_cell = 0.006;      // cells of the views' sight maps (x/z, y/z)
    double sight_margin_mm = 4.0;   // an aligned point this far before what the other camera saw
    double max_seen_through = 0.01; // ... on more than this share of the points: a wrong pose
    // The user's own guess per view (view -> first view), e.g. from three picked point pairs;
    // when given (one per view), it replaces the features' coarse pose.
    std::vector<Pose4> initial;
};

struct PairResult {
    int source = 0;       // views by index
    int target = 0;
    Pose4 source_to_target = IdentityPose();
    Pose4 coarse = IdentityPose(); // the pose the ICP started from
    double overlap = 0.0; // share of the source's points with a target point within the ICP distance
    double rms_mm = 0.0;  // RMS distance of those matches
    double seen_through = 0.0; // share of the source's points where the target's camera saw through
    bool converged = false;
};

struct Alignment {
    std::vector<Pose4> poses; // per view: its points -> the first view's frame
    std::vector<PairResult> pairs;
    std::vector<std::string> failures; // "views 2 and 3 did not align: ..."
    double registration_seconds = 0.0; // inside the library's features, RANSAC, ICP, pose graph
    double total_seconds = 0.0;
};

// Views' points in their own camera frames; the first view stays where it is. Two views or more.
Alignment AlignViews(const std::vector<ViewCloud>& views, const AlignOptions& options);

// The rigid pose that carries the three points `from` onto `to` (least squares): the user's
// fallback when the features find no match.
Pose4 PoseFromPointPairs(const std::vector<Point3>& from, const std::vector<Point3>& to);

} // namespace orvan::merge
