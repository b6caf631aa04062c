#pragma once
// The laser plane of one frame from where its line lies on the two walls: points in the camera
// frame (mm), each labelled with its wall, fitted by least squares (the plane through their
// centroid across their smallest spread), points far off the plane dropped and the fit repeated.
// The plane is accepted only when it rests on both walls (enough points spread along each wall's
// line) and the points left lie close to it.

#include <cstdint>
#include <string>
#include <vector>

#include "calib/CameraModel.h"

namespace orvan {

struct LaserPlaneLimits {
    int32_t min_points_per_wall = 12;  // inliers each wall must keep
    double min_wall_span_mm = 20.0;    // how far each wall's inliers must reach along the wall
    double max_rms_mm = 0.6;           // RMS distance of the inliers from the plane
    double outlier_floor_mm = 0.5;     // points nearer than this are never outliers
};

struct WallPoint {
    TVector3d point;
    int32_t wall = 0; // 0 or 1
};

struct LaserPlaneFit {
    bool accepted = false;
    SpacePlane plane;
    double rms_mm = 0.0;        // of the inliers
    int32_t inliers[2] = {0, 0}; // per wall
    std::string reason;          // why a plane was not accepted
};

// The least-squares plane through the points (at least three, not on one line); false otherwise.
bool FitPlane(const std::vector<TVector3d>& points, SpacePlane& plane);

LaserPlaneFit FitLaserPlane(const std::vector<WallPoint>& points, const LaserPlaneLimits& limits = {});

} // namespace orvan
