#pragma once
// Windows bitmap pictures: an in-memory BGRA image and the BMP codec.
//
// Reading accepts uncompressed 24- and 32-bit files (BITMAPINFOHEADER or one of its longer
// successors; 32-bit also with BI_BITFIELDS in the usual B, G, R byte order), stored bottom-up
// (positive height) or top-down (negative height). Writing produces 24-bit bottom-up files,
// the form every picture viewer reads. The reader never trusts the header: sizes are checked
// against the bytes actually present and a malformed file gives an error text, never a read
// out of bounds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvan {

// A picture as 4 bytes per pixel in the order blue, green, red, alpha; row 0 at the top, rows
// packed without padding (stride = 4 x width).
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgra;

    Image() = default;
    // A width x height picture filled with one colour.
    Image(int32_t w, int32_t h, uint8_t b = 0, uint8_t g = 0, uint8_t r = 0, uint8_t a = 255);

    size_t StrideBytes() const { return static_cast<size_t>(width) * 4; }
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int32_t x, int32_t y)
    {
        return bgra.data() + static_cast<size_t>(y) * StrideBytes() + 4 * static_cast<size_t>(x);
    }
    const uint8_t* Pixel(int32_t x, int32_t y) const
    {
        return bgra.data() + static_cast<size_t>(y) * StrideBytes() + 4 * static_cast<size_t>(x);
    }
};

// The largest width or height the reader accepts; larger headers are treated as damaged.
inline constexpr int32_t kBmpMaxSide = 32768;
// The most pixels a picture may have unless the caller names another limit (4 bytes each in
// memory: 1 GiB).
inline constexpr int64_t kBmpMaxPixels = int64_t{16384} * 16384;

struct BmpReadResult {
    Image image;
    std::string error; // empty on success
    bool Ok() const { return error.empty(); }
};

// Decodes a whole BMP file held in memory. 24-bit pixels get alpha 255; 32-bit pixels keep
// their fourth byte.
BmpReadResult ReadBmp(std::span<const uint8_t> bytes);
// Reads and decodes a file; a file that cannot be opened gives an error naming the path. Only
// regular files are read, and the header is checked against the file's size and maxPixels
// before anything is allocated for the pixels.
// sizeCheck, when given, may refuse the picture's size with a reason before the pixels are read.
using BmpSizeCheck = std::string (*)(int32_t width, int32_t height);
BmpReadResult ReadBmpFile(const std::string& path, int64_t maxPixels = kBmpMaxPixels, BmpSizeCheck sizeCheck = nullptr);

// Encodes a 24-bit bottom-up BMP (alpha dropped, rows padded to 4 bytes).
std::vector<uint8_t> EncodeBmp24(const Image& image);
// Writes EncodeBmp24 to path through AtomicFileWriter (a failed write keeps the previous file);
// returns false and fills error when the file cannot be written.
bool WriteBmp24(const std::string& path, const Image& image, std::string* error = nullptr);

} // namespace orvan
