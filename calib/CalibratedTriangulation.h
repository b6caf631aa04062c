#pragma once
// Triangulation with a calibrated camera: the frame's laser line (the profile cells the laser
// search filled) is split into the pixels on the two walls' boards and the rest. The wall pixels,
// back-projected through the undistorted camera onto their wall's plane, give the laser plane of
// the frame (LaserPlaneFit.h); every other laser pixel's ray meets that plane in a point in
// millimetres in the camera frame (X right, Y down, Z forward). The grid cell under the pixel
// keeps the mean of its points in X, Y and Z.

#include <array>
#include <cstdint>
#include <vector>

#include "acquire/ScanArea.h"
#include "calib/CameraModel.h"
#include "calib/LaserPlaneFit.h"
#include "scan/ScanData.h"

namespace orvan {

// One wall: its plane in the camera frame and the picture region of its board, a convex
// quadrilateral of image points in order around it.
struct WallView {
    SpacePlane plane;
    std::array<double, 8> region{}; // x0 y0 x1 y1 x2 y2 x3 y3
};

// The two walls (0 left, 1 right) and the camera they were seen with.
struct CalibratedScene {
    CameraModel camera;
    std::array<WallView, 2> walls;
    LaserPlaneLimits limits;
};

// The region of a board of columns x rows inner corners (squares of square_mm) seen with pose
// pose, widened by `margin` squares on every side.
std::array<double, 8> BoardRegion(const CameraModel& camera, const Pose& pose, int32_t columns, int32_t rows,
                                  double square_mm, double margin);

// True when (x, y) lies inside the convex region.
bool InsideRegion(const std::array<double, 8>& region, double x, double y);

struct CalibratedFrameResult {
    LaserPlaneFit fit;
    int32_t points = 0; // laser pixels turned into points
};

// Triangulates the frame's laser line (ColumnProfile for sweepDirection kSweepVertical, else
// RowProfile). Points are taken only strictly inside the scan area (the whole frame when
// area.None()), and only when the frame's plane was accepted.
CalibratedFrameResult TriangulateCalibratedFrame(ScanData& scan, const CalibratedScene& scene,
                                                 int32_t sweepDirection, const ScanArea& area);

} // namespace orvan
