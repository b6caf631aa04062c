#pragma once
// Baseline JPEG pictures through libjpeg: reading into the BGRA Image of BmpImage.h and
// writing packed RGB rows. Errors inside the library come back as false, never as an exit.

#include <cstdint>
#include <string>

#include "core/BmpImage.h"

namespace orvan {

// The largest picture ReadJpeg accepts, in pixels: a header may claim 65535 x 65535, which
// would take 16 GiB as BGRA.
inline constexpr int64_t kMaxJpegPixels = int64_t{16384} * 16384;

// Decodes a JPEG file into BGRA. False when the file cannot be opened, is not a JPEG picture, is
// damaged or is larger than kMaxJpegPixels; image is then left empty.
bool ReadJpeg(const std::string& path, Image& image);

// Writes width x height packed RGB rows (top row first) at the given quality (1..100).
bool WriteJpegRgb(const std::string& path, const uint8_t* rgb, int32_t width, int32_t height, int quality);

} // namespace orvan
