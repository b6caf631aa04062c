#include "export/ExportTexture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/BmpImage.h"
#include "core/JpegImage.h"
#include "export/ExportJob.h"
#include "export/ExportTextFile.h"

namespace orvan {
namespace {

// The rows of the picture are the texture's rows reversed.
const uint8_t* TextureRowOfPictureRow(std::span<const uint8_t> rgb, int32_t picture_row)
{
    const size_t row = static_cast<size_t>(kModelTextureSide - 1 - picture_row);
    return rgb.data() + row * kModelTextureSide * 3;
}

} // namespace

std::string WriteExportTexture(const std::string& exportPath, TexturePictureFormat format,
                               std::span<const uint8_t> rgb)
{
    if (rgb.size() != kModelTextureBytes)
        throw std::invalid_argument("the model texture is not a 2048 x 2048 RGB image");
    const int32_t side = kModelTextureSide;
    if (format == TexturePictureFormat::Jpeg) {
        std::vector<uint8_t> flipped(kModelTextureBytes);
        for (int32_t r = 0; r < side; ++r)
            std::copy_n(TextureRowOfPictureRow(rgb, r), side * 3, flipped.data() + static_cast<size_t>(r) * side * 3);
        const std::string path = ChangeFileExtension(exportPath, ".jpg");
        if (!WriteJpegRgb(path, flipped.data(), side, side, 100))
            throw ExportWriteError("cannot write the texture picture " + path);
        return path;
    }
    Image picture(side, side);
    for (int32_t r = 0; r < side; ++r) {
        const uint8_t* src = TextureRowOfPictureRow(rgb, r);
        uint8_t* dst = picture.Pixel(0, r);
        for (int32_t c = 0; c < side; ++c, src += 3, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    const std::string path = ChangeFileExtension(exportPath, ".bmp");
    std::string error;
    if (!WriteBmp24(path, picture, &error))
        throw ExportWriteError(error);
    return path;
}

} // namespace orvan
