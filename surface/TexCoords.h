#pragma once
// Texture coordinates of the surface: the model texture, placed by its offsets, stretched over
// the frame inside the 2048 x 2048 texture image.

#include <cstdint>

#include "scan/ScanFileState.h"
#include "scan/Surface.h"

namespace orvan {

inline constexpr int32_t kTextureImageSize = 2048;

// Where a vertex lands in the texture image.
struct TexCoordMapping {
    double s_scale, t_scale, offset_x, offset_y;

    TexCoordMapping(const ScanFileState& texture, int32_t frameWidth, int32_t frameHeight)
        : s_scale((static_cast<double>(texture.ModelTextureSize.Width) / frameWidth) * (1.0 / kTextureImageSize)),
          t_scale((static_cast<double>(texture.ModelTextureSize.Height) / frameHeight) * (1.0 / kTextureImageSize)),
          offset_x(texture.TextureOffsetX), offset_y(texture.TextureOffsetY)
    {
    }
    TTexCoord At(const TVector3d& v) const { return {(v.X - offset_x) * s_scale, (v.Y - offset_y) * t_scale}; }
};

// Wt x Ht is texture.ModelTextureSize, the offsets are texture.TextureOffsetX and Y.
// For each vertex (x, y, z) of the surface: s = (x - TextureOffsetX) x sScale,
// t = (y - TextureOffsetY) x tScale, with sScale = (Wt / W) / 2048 and tScale = (Ht / H) / 2048.
void ComputeSurfaceTexCoords(Surface& surface, const ScanFileState& texture, int32_t frameWidth,
                             int32_t frameHeight);

} // namespace orvan
