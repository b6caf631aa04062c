#pragma once
// Frame analysis: every delivered video frame is copied into the grid's frame planes, the
// laser line is found (one sub-pixel position per column for a "Vertical" sweep, per row
// otherwise) and, while a "Pre Scan" session runs, the laser plane of the frame is estimated
// from the three markers and every column (row) is triangulated into the grid.
//
// A frame whose size differs from FrameWidth x FrameHeight (or that the grid cannot hold) is
// skipped as a whole, like an unsuccessful one: it is not a frame of the video being scanned.

#include <cstdint>

#include "acquire/AcquireState.h"
#include "acquire/FrameKernels.h"
#include "acquire/FrameView.h"
#include "acquire/IndicatorSignals.h"
#include "calib/MarkerLines.h"
#include "scan/ScanData.h"

namespace orvan {

// The grid holds the frame planes and both profile strips of the current frame size.
bool GridHoldsFrame(const ScanData& scan);

// True when the frame can be analysed into this grid.
bool FrameFitsGrid(const FrameView& frame, const ScanData& scan);

// Copies every pixel's R, G, B and R+G+B into the frame planes and clears the profile cells
// of the sweep direction (column profiles for kSweepVertical, row profiles otherwise).
void CopyFrameColours(const FrameView& frame, ScanData& scan, int32_t sweepDirection);

// Finds the laser line in the grid's frame planes: fills the profile cells, marks accepted
// pixels green and returns the number of rejected columns (rows).
int32_t SearchLaserLine(ScanData& scan, AcquireState& state);

// Colour copy and laser search in one pass over the frame, with the same result as
// CopyFrameColours followed by SearchLaserLine. With sums given, the pass also counts every
// pixel's R + G + B into them (when it cannot analyse the frame, they are left alone).
int32_t CopyAndSearchLaserLine(const FrameView& frame, ScanData& scan, AcquireState& state,
                               SumCounts* sums = nullptr);

// Fills the laser plane points from point A of each marker and the laser positions of its
// column (row) and both neighbours; true only when all three markers were found.
bool EstimateLaserPlane(const ScanData& scan, const MarkerSet& markers, AcquireState& state);

// Plane estimate, normal, angle indicators, band gate and per column (row) accumulation.
// Returns true when the frame's depths were accumulated.
bool AccumulateFrameDepths(ScanData& scan, const MarkerSet& markers, AcquireState& state,
                           IndicatorSignals& indicators);

// True when the unit normal lies strictly inside the band of the sweep direction.
bool NormalInBand(const AcquireState& state, const TVector3d& normal);

// Shows the indicator overlays and starts or stops the alert sound for LaserPlaneNormal.
void UpdateAngleIndicators(const AcquireState& state, int32_t frameHeight, IndicatorSignals& indicators);

} // namespace orvan
