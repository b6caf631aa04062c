#pragma once
// Line-plane triangulation: the laser plane of a frame is given by three points in
// (image x, image y, depth) space; a laser position found in a column or row is turned into the
// depth of the plane above that image point and averaged into the grid cell under it.

#include <cstdint>

#include "acquire/ScanArea.h"
#include "core/Vector3d.h"
#include "scan/ScanData.h"

namespace orvan {

// (P1 - P2) x (P3 - P2), not normalised.
TVector3d PlaneNormalFromPoints(const TVector3d& p1, const TVector3d& p2, const TVector3d& p3);

// Depth of the plane through P1, P2, P3 above image point (Q.X, Q.Y), formed in extended
// precision. A plane without a depth component (N.Z = 0) gives an infinity or NaN.
double PlaneDepthAt(const TVector3d& p1, const TVector3d& p2, const TVector3d& p3, const TVector3d& q);

// Adds the depth sample of image column x ("Vertical" sweep): the laser row is
// ColumnProfile[x].LaserPos. The sample is taken only strictly inside the scan area (the whole
// frame when area.None()), never outside the frame, and only when the plane has a depth
// component and the depth is finite. Returns true when a sample was added.
bool AccumulateColumnDepths(ScanData& scan, const TVector3d& p1, const TVector3d& p2, const TVector3d& p3,
                            int32_t x, const ScanArea& area);

// The same for image row y ("Horizontal" sweep) with the laser column RowProfile[y].LaserPos.
bool AccumulateRowDepths(ScanData& scan, const TVector3d& p1, const TVector3d& p2, const TVector3d& p3,
                         int32_t y, const ScanArea& area);

} // namespace orvan
