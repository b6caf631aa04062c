#include "core/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <jpeglib.h>

#include "core/AtomicFileWriter.h"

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

// Warnings (a truncated file, say) are not printed on the terminal.
void KeepQuiet(j_common_ptr, int) {}

} // namespace

bool ReadJpeg(const std::string& path, Image& image)
{
    image = Image();
    // Only regular files: a pipe would wait for a writer and a device might never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    jpeg_decompress_struct info{};
    JpegErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnJpegError;
    error.manager.emit_message = KeepQuiet;
    // Everything setjmp's caller changes after it and reads after a jump is volatile or static.
    if (setjmp(error.back) != 0) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        image = Image();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&info);
    if (static_cast<int64_t>(info.output_width) * info.output_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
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

bool WriteJpegRgb(const std::string& path, const uint8_t* rgb, int32_t width, int32_t height, int quality)
{
    // Compressed in memory, then written through AtomicFileWriter: a failed write keeps the
    // picture that was there.
    // Held on the heap: libjpeg fills it after setjmp, and a jump back must still see it.
    struct Encoded {
        unsigned char* bytes = nullptr;
        unsigned long size = 0;
        ~Encoded() { std::free(bytes); }
    };
    const auto encoded = std::make_unique<Encoded>();
    jpeg_compress_struct info{};
    JpegErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpOnJpegError;
    if (setjmp(error.back) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded->bytes, &encoded->size);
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
    std::string reason;
    return WriteFileAtomically(path, {reinterpret_cast<const char*>(encoded->bytes), encoded->size}, reason);
}

} // namespace orvan
