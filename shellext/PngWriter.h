#pragma once
// A minimal PNG writer (8-bit RGBA, no interlace) on zlib.

#include <string>

#include "shellext/FileProperties.h"

namespace orvan::shellext {

// Encodes a BGRA picture as PNG bytes.
std::string EncodePng(const Picture& picture);
bool WritePng(const std::string& path, const Picture& picture);

// The picture scaled to fit size x size, keeping its aspect: averaged boxes when shrinking,
// nearest pixels when growing; the same picture when it already has that size.
Picture ScalePicture(const Picture& picture, int32_t size);

} // namespace orvan::shellext
