#include "surface/FaceNormals.h"

#include <algorithm>
#include <cmath>

namespace orvan {

void ComputeFaceNormals(Surface& s)
{
    const size_t n = std::min({s.SurfVertA.size(), s.SurfVertB.size(), s.SurfVertC.size(), s.SurfNormal.size()});
    for (size_t i = 0; i < n && s.SurfVertA[i].X != NoValue; ++i) {
        const TVector3d& a = s.SurfVertA[i];
        const TVector3d& b = s.SurfVertB[i];
        const TVector3d& c = s.SurfVertC[i];
        const TVector3d d1{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
        const TVector3d d2{b.X - c.X, b.Y - c.Y, b.Z - c.Z};
        const TVector3d m{d1.Y * d2.Z - d1.Z * d2.Y, d1.Z * d2.X - d1.X * d2.Z, d1.X * d2.Y - d1.Y * d2.X};
        double length = std::sqrt(m.X * m.X + m.Y * m.Y + m.Z * m.Z);
        if (length == 0)
            length = 1;
        s.SurfNormal[i] = {m.X / length, m.Y / length, m.Z / length};
    }
}

} // namespace orvan
