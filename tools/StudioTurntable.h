#pragma once
// A turntable in the perspective studio: the object is turned about a vertical axis through the
// box's centre by set angles between sweeps, the room and the camera stay put. Each view is a
// whole studio scene (render it, write it or trace it as any other), with the true pose that
// carries the view's points (camera frame, millimetres) into the first view's.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/CameraStudio.h"

namespace orvan::tools {

using TruePose = std::array<double, 16>; // row-major 4 x 4

struct TurntableView {
    StudioScene scene;
    double degrees = 0.0; // the table's turn from the first view
    TruePose to_first{};  // this view's points -> the first view's frame
};

// The table's axis: vertical (the camera's Y) through the box's centre.
TVector3d TurntableCentre(const StudioObject& object);

// The object turned by `degrees` about the table's axis (seen from above, clockwise for positive
// angles as the box's own turn).
StudioObject TurnObject(const StudioObject& object, double degrees);

// Views at 0, step, 2 step, ... degrees.
std::vector<TurntableView> TurntableViews(const StudioOptions& options, int32_t views, double stepDegrees);

struct TracedPoint {
    TVector3d p;
    StudioSurface surface;
};

// A perfect calibrated scan of a scene without rendering: the first hit of the ray through the
// centre of every `stride`-th pixel (undistorted pinhole of the scene's camera) that the laser
// reaches, moved along its ray by Gaussian noise of `noiseMm`. Walls included.
std::vector<TracedPoint> TraceStudioView(const StudioScene& scene, int32_t stride, double noiseMm, uint64_t seed);

} // namespace orvan::tools
