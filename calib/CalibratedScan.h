#pragma once
// One frame of a calibrated scan: the frame is copied into the grid's planes and its laser line
// found exactly as in the marker mode (FrameAnalysis.h), then triangulated with the calibrated
// camera and the walls' planes (CalibratedTriangulation.h) into points in millimetres.

#include <cstdint>

#include "acquire/AcquireState.h"
#include "acquire/FrameView.h"
#include "calib/CalibratedTriangulation.h"
#include "core/BmpImage.h"
#include "scan/ScanData.h"

namespace orvan {

struct CalibratedScanSettings {
    int32_t sweep_direction = kSweepVertical;
    int32_t isolation_level = 80;
    int32_t line_finder = kFinderLaserMinusTexture;
    int32_t laser_colour = kLaserRed;
    ScanArea area;
};

// An empty grid for frames of width x height and the search settings in the state. False when
// the grid cannot be allocated.
bool PrepareCalibratedScan(ScanData& scan, AcquireState& state, const CalibratedScanSettings& settings,
                           int32_t width, int32_t height);

// Searches and triangulates one frame; a frame of another size adds nothing.
CalibratedFrameResult AnalyseCalibratedFrame(const FrameView& frame, ScanData& scan, AcquireState& state,
                                             const CalibratedScene& scene);

// The laser-off picture as a BGRA image (for finding the walls' boards in it).
Image LaserOffImage(const LaserOffPicture& picture);

} // namespace orvan
