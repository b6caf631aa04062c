#pragma once
// Texture coordinates of the surface: the model texture, placed by its offsets, stretched over
// the frame inside the 2048 x 2048 texture image.

#include <cstdint>

#include "scan/ScanFileState.h"
#include "scan/Surface.h"

namespace orvan {

inline constexpr int32_t kTextureImageSize = 2048;

// Wt x Ht is texture.ModelTextureSize, the offsets are texture.TextureOffsetX and Y.
// For each corner (x, y, z) of each listed triangle: s = (x - TextureOffsetX) x sScale,
// t = (y - TextureOffsetY) x tScale, with sScale = (Wt / W) / 2048 and tScale = (Ht / H) / 2048.
void ComputeSurfaceTexCoords(Surface& surface, const ScanFileState& texture, int32_t frameWidth,
                             int32_t frameHeight);

} // namespace orvan
