#pragma once
// How the model texture lies over the frame: the size of the picture loaded as the model
// texture and the offsets set by the texture position controls. Stored in scan and model files.

#include <cstdint>

namespace orvan {

struct TexturePlacement {
    int32_t ModelTextureWidth = 0;  // pixels of the picture in the model slot
    int32_t ModelTextureHeight = 0;
    int32_t TextureOffsetX = 0;     // pixels
    int32_t TextureOffsetY = 0;
};

} // namespace orvan
