#include "surface/TexCoords.h"

#include <algorithm>

namespace orvan {

void ComputeSurfaceTexCoords(Surface& s, const ScanFileState& texture, int32_t frameWidth,
                             int32_t frameHeight)
{
    const double per_pixel = 1.0 / kTextureImageSize;
    const double s_scale = (static_cast<double>(texture.ModelTextureSize.Width) / frameWidth) * per_pixel;
    const double t_scale = (static_cast<double>(texture.ModelTextureSize.Height) / frameHeight) * per_pixel;
    const double offset_x = texture.TextureOffsetX;
    const double offset_y = texture.TextureOffsetY;
    const auto at = [&](const TVector3d& v) {
        return TTexCoord{(v.X - offset_x) * s_scale, (v.Y - offset_y) * t_scale};
    };
    const size_t n = std::min({s.SurfColumn.size(), s.SurfVertA.size(), s.SurfVertB.size(),
                               s.SurfVertC.size(), s.SurfTexA.size(), s.SurfTexB.size(), s.SurfTexC.size()});
    for (size_t i = 0; i < n && s.SurfColumn[i] != NoValueInt; ++i) {
        s.SurfTexA[i] = at(s.SurfVertA[i]);
        s.SurfTexB[i] = at(s.SurfVertB[i]);
        s.SurfTexC[i] = at(s.SurfVertC[i]);
    }
}

} // namespace orvan
