#pragma once
// One unit normal per triangle of the surface.

#include "scan/Surface.h"

namespace orvan {

// For each listed triangle: N = (A - B) x (B - C), divided by its length (a length of 0 counts
// as 1, so a degenerate triangle gets (0, 0, 0)). The walk ends at the first SurfVertA entry
// whose X is NoValue.
void ComputeFaceNormals(Surface& surface);

} // namespace orvan
