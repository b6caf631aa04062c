#include "cli/ModelTexture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "core/BmpImage.h"
#include "export/ExportJob.h"
#include "export/ExportTexture.h"

namespace orvan::cli {
namespace {

constexpr uint8_t kClearGrey = 128;

struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void JumpOnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->back, 1);
}

// Decodes a JPEG file into BGRA.
bool ReadJpegFile(const std::string& path, Image& image)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    jpeg_decompress_struct info{};
    JpegErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnJpegError;
    if (setjmp(error.back) != 0) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    image = Image(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.Pixel(0, static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

} // namespace

std::vector<uint8_t> ModelTextureFromGrid(const ScanData& scan)
{
    std::vector<uint8_t> image(kModelTextureBytes, kClearGrey);
    const ScanGrid& g = scan.grid;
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
        if (!ReadJpegFile(path, picture)) {
            error = "Texture Loading Failed";
            return false;
        }
    } else {
        error = "the texture must be a .bmp or .jpg picture";
        return false;
    }
    if (picture.width > kModelTextureSide || picture.height > kModelTextureSide) {
        error = "Image Size is Larger than 2K Texture Palette";
        return false;
    }
    image.assign(kModelTextureBytes, kClearGrey);
    for (int32_t r = 0; r < picture.height; ++r) {
        for (int32_t c = 0; c < picture.width; ++c) {
            const uint8_t* src = picture.Pixel(c, r);
            uint8_t* dst = image.data() + (static_cast<size_t>(r) * kModelTextureSide + c) * 3;
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    // The texture holds 2048 x 2048 pixels: cells of a larger frame beyond it keep their colours.
    ScanData& scan = scanner.scan;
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
    scanner.file.ModelTextureSize = {picture.width, picture.height};
    return true;
}

} // namespace orvan::cli
