#pragma once
// The two outlier filters that run at the start of every surface build. Both change the grid in
// place while they walk it, so a cell emptied by one comparison takes no part in the next.

#include "scan/ScanData.h"
#include "surface/KernelForm.h"

namespace orvan {

// Empties the next cell along x (then along y) when its depth differs from the current cell's
// by more than RoundHalfUp(FrameWidth x 0.1).
void RemoveDepthJumps(ScanData& scan);

// Empties a cell whose depth rises by more than RoundHalfUp(FrameWidth x 0.05) on both sides in
// the direction of increasing x (then y). Falling ramps stay.
void RemoveSteepRamps(ScanData& scan);

// RemoveDepthJumps and then RemoveSteepRamps; the fast form does both in one sweep.
void RemoveOutliers(ScanData& scan, KernelForm form = KernelForm::Fast);

} // namespace orvan
