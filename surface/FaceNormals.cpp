#include "surface/FaceNormals.h"

#include <algorithm>
#include <cmath>

namespace orvan {

void ComputeFaceNormals(Surface& s)
{
    const size_t n = std::min({s.SurfVertA.size(), s.SurfVertB.size(), s.SurfVertC.size(), s.SurfNormal.size()});
    for (size_t i = 0; i < n && s.SurfVertA[i].X != NoValue; ++i)
        s.SurfNormal[i] = FaceNormal(s.SurfVertA[i], s.SurfVertB[i], s.SurfVertC[i]);
}

} // namespace orvan
