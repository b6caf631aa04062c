#include "surface/TexCoords.h"

#include <algorithm>

namespace orvan {

void ComputeSurfaceTexCoords(Surface& s, const ScanFileState& texture, int32_t frameWidth,
                             int32_t frameHeight)
{
    const TexCoordMapping map(texture, frameWidth, frameHeight);
    const size_t n = std::min({s.SurfColumn.size(), s.SurfVertA.size(), s.SurfVertB.size(),
                               s.SurfVertC.size(), s.SurfTexA.size(), s.SurfTexB.size(), s.SurfTexC.size()});
    for (size_t i = 0; i < n && s.SurfColumn[i] != NoValueInt; ++i) {
        s.SurfTexA[i] = map.At(s.SurfVertA[i]);
        s.SurfTexB[i] = map.At(s.SurfVertB[i]);
        s.SurfTexC[i] = map.At(s.SurfVertC[i]);
    }
}

} // namespace orvan
