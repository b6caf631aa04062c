#include "surface/TexCoords.h"

#include <algorithm>

namespace orvan {

void ComputeSurfaceTexCoords(Surface& s, const ScanFileState& texture, int32_t frameWidth, int32_t frameHeight)
{
    const TexCoordMapping map(texture, frameWidth, frameHeight);
    const size_t n = std::min(s.Vertices.size(), s.TexCoords.size());
    for (size_t i = 0; i < n; ++i)
        s.TexCoords[i] = map.At(s.Vertices[i]);
}

} // namespace orvan
