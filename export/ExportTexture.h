#pragma once
// The texture picture written beside a textured export: the model texture as a 2048 x 2048
// 24-bit picture whose rows are reversed (texture row 0 becomes the bottom row), as a BMP
// (export name + ".bmp") or a JPEG of quality 100 (export name + ".jpg").

#include <cstdint>
#include <span>
#include <string>

namespace orvan {

// Side of the model texture image in pixels; the image is side x side RGB bytes, row 0 first.
inline constexpr int32_t kModelTextureSide = 2048;
inline constexpr size_t kModelTextureBytes =
    static_cast<size_t>(kModelTextureSide) * kModelTextureSide * 3;

enum class TexturePictureFormat { Bmp, Jpeg };

// Writes the picture next to exportPath and returns its path. Throws ExportWriteError when the
// picture cannot be written, or std::invalid_argument when rgb is not a whole texture image.
std::string WriteExportTexture(const std::string& exportPath, TexturePictureFormat format,
                               std::span<const uint8_t> rgb);

} // namespace orvan
