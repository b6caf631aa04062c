/*
 * Moves colours between three places: the scan grid's texture channels, a 2048 x 2048 RGB texture
 * image and a picture read from disk. ModelTextureFromGrid builds the image from the grid.
 * LoadModelTexture reads a picture, copies it into a fresh grey image with CopyPictureIntoTexture,
 * then writes that image back into the grid with CopyTextureIntoGrid, so grid and image agree
 * afterwards. Only the area that the frame, the grid and the image all cover is copied.
 */
#include "session/ModelTexture.h"

#include <algorithm>

#include "core/BmpImage.h"
#include "core/JpegImage.h"
#include "export/ExportJob.h"
#include "export/ExportTexture.h"

namespace orvan {
namespace {

constexpr uint8_t kClearGrey = 128;

} // namespace

std::vector<uint8_t> ModelTextureFromGrid(const ScanData& scan)
{
    std::vector<uint8_t> image(kModelTextureBytes, kClearGrey);
    const ScanGrid& g = scan.grid;
    // The copied area uses the smallest of the frame, grid and image sides; a 3000-wide frame
    // copies only columns 0..2047.
    const int32_t width = std::min({scan.FrameWidth, g.columns, kModelTextureSide});
    const int32_t height = std::min({scan.FrameHeight, g.rows, kModelTextureSide});
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t k = g.Index(x, y);
            uint8_t* p = image.data() + (static_cast<size_t>(y) * kModelTextureSide + x) * 3;
            p[0] = static_cast<uint8_t>(g.TexR[k]);
            p[1] = static_cast<uint8_t>(g.TexG[k]);
            p[2] = static_cast<uint8_t>(g.TexB[k]);
        }
    }
    return image;
}

void CopyPictureIntoTexture(const Image& picture, std::vector<uint8_t>& image)
{
    const int32_t width = std::min(picture.width, kModelTextureSide);
    const int32_t height = std::min(picture.height, kModelTextureSide);
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const uint8_t* src = picture.Pixel(c, r);
            uint8_t* dst = image.data() + (static_cast<size_t>(r) * kModelTextureSide + c) * 3;
            // The three bytes of each picture pixel go in reverse order: byte 2 to red, byte 1 to
            // green, byte 0 to blue.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
}

void CopyTextureIntoGrid(const std::vector<uint8_t>& image, ScanData& scan)
{
    ScanGrid& g = scan.grid;
    const int32_t width = std::min({scan.FrameWidth, g.columns, kModelTextureSide});
    const int32_t height = std::min({scan.FrameHeight, g.rows, kModelTextureSide});
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = image.data() + (static_cast<size_t>(y) * kModelTextureSide + x) * 3;
            const size_t k = g.Index(x, y);
            g.TexR[k] = p[0];
            g.TexG[k] = p[1];
            g.TexB[k] = p[2];
        }
    }
}

bool LoadModelTexture(Scanner& scanner, const std::string& path, std::vector<uint8_t>& image, std::string& error)
{
    const std::string_view extension = FileExtension(path);
    Image picture;
    if (extension == ".bmp" || extension == ".BMP") {
        BmpReadResult read = ReadBmpFile(path);
        if (!read.Ok()) {
            error = read.error;
            return false;
        }
        picture = std::move(read.image);
    } else if (extension == ".jpg" || extension == ".JPG") {
        if (!ReadJpeg(path, picture)) {
            error = "Texture Loading Failed";
            return false;
        }
    } else {
        error = "the texture must be a .bmp or .jpg picture";
        return false;
    }
    // The extension and size checks come before the image or the grid is touched, so a refused
    // picture changes neither.
    if (picture.width > kModelTextureSide || picture.height > kModelTextureSide) {
        error = "Image Size is Larger than 2K Texture Palette";
        return false;
    }
    // A fresh grey image, so the parts the picture does not reach are grey rather than left over
    // from an earlier texture.
    image.assign(kModelTextureBytes, kClearGrey);
    CopyPictureIntoTexture(picture, image);
    CopyTextureIntoGrid(image, scanner.scan);
    scanner.file.ModelTextureSize = {picture.width, picture.height};
    return true;
}

} // namespace orvan
