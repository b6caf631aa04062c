#pragma once
// One unit normal per triangle of the surface.

#include <cmath>

#include "scan/Surface.h"

namespace orvan {

// The unit normal of the triangle a, b, c: (a - b) x (b - c) divided by its length, (0, 0, 0)
// for a degenerate triangle.
inline TVector3d FaceNormal(const TVector3d& a, const TVector3d& b, const TVector3d& c)
{
    const TVector3d d1{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
    const TVector3d d2{b.X - c.X, b.Y - c.Y, b.Z - c.Z};
    const TVector3d m{d1.Y * d2.Z - d1.Z * d2.Y, d1.Z * d2.X - d1.X * d2.Z, d1.X * d2.Y - d1.Y * d2.X};
    double length = std::sqrt(m.X * m.X + m.Y * m.Y + m.Z * m.Z);
    if (length == 0)
        length = 1;
    return {m.X / length, m.Y / length, m.Z / length};
}

// For each listed triangle: N = (A - B) x (B - C), divided by its length (a length of 0 counts
// as 1, so a degenerate triangle gets (0, 0, 0)). The walk ends at the first SurfVertA entry
// whose X is NoValue.
void ComputeFaceNormals(Surface& surface);

} // namespace orvan
