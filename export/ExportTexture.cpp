#include "export/ExportTexture.h"

#include <algorithm>
#include <cstdio>
#include <csetjmp>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "core/BmpImage.h"
#include "export/ExportJob.h"
#include "export/ExportTextFile.h"

namespace orvan {
namespace {

// libjpeg reports errors through a callback that must not return: jump back out.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void JumpOnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->back, 1);
}

// The rows of the picture are the texture's rows reversed.
const uint8_t* TextureRowOfPictureRow(std::span<const uint8_t> rgb, int32_t picture_row)
{
    const size_t row = static_cast<size_t>(kModelTextureSide - 1 - picture_row);
    return rgb.data() + row * kModelTextureSide * 3;
}

} // namespace

bool WriteJpegRgb(const std::string& path, const uint8_t* rgb, int32_t width, int32_t height, int quality)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct info{};
    JpegErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnJpegError;
    if (setjmp(error.back) != 0) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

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
