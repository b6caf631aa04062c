#include "core/BmpImage.h"

#include <algorithm>
#include <limits>

#include "core/AtomicFileWriter.h"
#include "core/FileTextSource.h"

namespace orvan {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitfields = 3;

uint16_t Read16(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Read32(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

BmpReadResult Fail(std::string text)
{
    BmpReadResult r;
    r.error = std::move(text);
    return r;
}

} // namespace

Image::Image(int32_t w, int32_t h, uint8_t b, uint8_t g, uint8_t r, uint8_t a) : width(w), height(h)
{
    bgra.resize(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4);
    for (size_t i = 0; i < bgra.size(); i += 4) {
        bgra[i] = b;
        bgra[i + 1] = g;
        bgra[i + 2] = r;
        bgra[i + 3] = a;
    }
}

namespace {

// Where a BMP's pixels are and how they are laid out, read from its headers.
struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    size_t bytesPerPixel = 0;
    size_t pixelOffset = 0;
    size_t rowBytes = 0;
    size_t stride = 0;
    uint64_t needed = 0; // bytes of the file the pixels reach to
};

// The header bytes a layout is read from: the file header, the info header and the colour masks.
constexpr size_t kHeaderBytesRead = kFileHeaderBytes + kInfoHeaderBytes + 12;

// Reads the layout from the first bytes of a file of fileSize bytes; checks every claim of the
// header (sizes, pixel count, where the pixels end) against maxPixels and fileSize, so that
// nothing is allocated for a picture the file cannot hold. Error text on failure.
std::string ReadBmpLayout(std::span<const uint8_t> bytes, uint64_t fileSize, int64_t maxPixels, BmpLayout& out)
{
    if (bytes.size() < kFileHeaderBytes + 4)
        return "not a BMP picture: file too short";
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return "not a BMP picture: missing \"BM\" signature";
    const uint32_t pixelOffset = Read32(bytes, 10);
    const uint32_t headerSize = Read32(bytes, kFileHeaderBytes);
    if (headerSize < kInfoHeaderBytes)
        return "unsupported BMP header (size " + std::to_string(headerSize) + ")";
    if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes)
        return "truncated BMP picture: header incomplete";

    const int32_t width = static_cast<int32_t>(Read32(bytes, 18));
    const int32_t rawHeight = static_cast<int32_t>(Read32(bytes, 22));
    const uint16_t planes = Read16(bytes, 26);
    const uint16_t bitsPerPixel = Read16(bytes, 28);
    const uint32_t compression = Read32(bytes, 30);

    if (planes != 1)
        return "damaged BMP picture: plane count " + std::to_string(planes);
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return "unsupported BMP picture: " + std::to_string(bitsPerPixel) + " bits per pixel (24 or 32 are read)";
    if (compression == kCompressionBitfields && bitsPerPixel == 32) {
        // The masks follow the 40-byte header, inside it for the longer header versions.
        const size_t masksAt = kFileHeaderBytes + kInfoHeaderBytes;
        if (bytes.size() < masksAt + 12)
            return "truncated BMP picture: colour masks incomplete";
        if (Read32(bytes, masksAt) != 0x00FF0000u || Read32(bytes, masksAt + 4) != 0x0000FF00u ||
            Read32(bytes, masksAt + 8) != 0x000000FFu)
            return "unsupported BMP picture: colour masks other than blue, green, red bytes";
    } else if (compression != kCompressionRgb) {
        return "unsupported BMP picture: compressed (method " + std::to_string(compression) + ")";
    }
    if (width <= 0 || width > kBmpMaxSide)
        return "damaged BMP picture: width " + std::to_string(width);
    if (rawHeight == 0 || rawHeight < -kBmpMaxSide || rawHeight > kBmpMaxSide)
        return "damaged BMP picture: height " + std::to_string(rawHeight);
    out.topDown = rawHeight < 0;
    out.width = width;
    out.height = out.topDown ? -rawHeight : rawHeight;
    if (int64_t{out.width} * out.height > maxPixels)
        return "the picture is " + std::to_string(out.width) + " x " + std::to_string(out.height) +
               " pixels, more than the " + std::to_string(maxPixels) + " read here";

    out.bytesPerPixel = bitsPerPixel / 8;
    out.rowBytes = static_cast<size_t>(width) * out.bytesPerPixel;
    out.stride = (out.rowBytes + 3) & ~size_t{3};
    out.pixelOffset = pixelOffset;
    // The last row's padding is not required: some writers leave it out.
    out.needed = uint64_t{pixelOffset} + uint64_t{out.stride} * static_cast<uint64_t>(out.height - 1) + out.rowBytes;
    if (pixelOffset < kFileHeaderBytes + kInfoHeaderBytes || pixelOffset > fileSize || out.needed > fileSize)
        return "truncated BMP picture: " + std::to_string(fileSize) + " bytes, " + std::to_string(out.needed) +
               " needed for " + std::to_string(out.width) + " x " + std::to_string(out.height) + " pixels";
    return {};
}

void DecodePixels(std::span<const uint8_t> bytes, const BmpLayout& layout, Image& image)
{
    image.width = layout.width;
    image.height = layout.height;
    image.bgra.resize(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 4);
    for (int32_t y = 0; y < layout.height; ++y) {
        const int32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
        const uint8_t* src = bytes.data() + layout.pixelOffset + layout.stride * static_cast<size_t>(fileRow);
        uint8_t* dst = image.Pixel(0, y);
        if (layout.bytesPerPixel == 4) {
            std::copy(src, src + layout.rowBytes, dst);
            continue;
        }
        for (int32_t x = 0; x < layout.width; ++x, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
}

} // namespace

BmpReadResult ReadBmp(std::span<const uint8_t> bytes)
{
    BmpLayout layout;
    if (std::string error = ReadBmpLayout(bytes, bytes.size(), kBmpMaxPixels, layout); !error.empty())
        return Fail(std::move(error));
    BmpReadResult result;
    DecodePixels(bytes, layout, result.image);
    return result;
}

BmpReadResult ReadBmpFile(const std::string& path, int64_t maxPixels, BmpSizeCheck sizeCheck)
{
    auto fail = [&path](const std::string& error) { return Fail(path + ": " + error); };
    // Only regular files: a pipe would wait for a writer and a device might never end.
    FileTextSource file;
    if (!file.Open(path, std::numeric_limits<uint64_t>::max()))
        return Fail(file.Error());
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(file.Size(), kHeaderBytesRead)));
    if (file.Read(reinterpret_cast<char*>(bytes.data()), bytes.size()) != bytes.size())
        return fail(file.Error().empty() ? "cannot read the picture" : file.Error());
    // The header's claims are checked against the file's size before the pixels are read.
    BmpLayout layout;
    if (std::string error = ReadBmpLayout(bytes, file.Size(), maxPixels, layout); !error.empty())
        return fail(error);
    if (sizeCheck != nullptr)
        if (std::string reason = sizeCheck(layout.width, layout.height); !reason.empty())
            return fail(reason);
    const size_t header = bytes.size();
    bytes.resize(static_cast<size_t>(std::max<uint64_t>(layout.needed, header)));
    const size_t rest = bytes.size() - header;
    if (file.Read(reinterpret_cast<char*>(bytes.data()) + header, rest) != rest)
        return fail(file.Error().empty() ? "the picture is shorter than its size said" : file.Error());
    BmpReadResult result;
    DecodePixels(bytes, layout, result.image);
    return result;
}

std::vector<uint8_t> EncodeBmp24(const Image& image)
{
    // An image whose bytes do not cover its size is written as an empty picture.
    const bool valid = !image.Empty() && image.bgra.size() >= static_cast<size_t>(image.width) *
                                                                 static_cast<size_t>(image.height) * 4;
    const int32_t w = valid ? image.width : 0;
    const int32_t h = valid ? image.height : 0;
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    const size_t pixelBytes = stride * static_cast<size_t>(h);
    const size_t offset = kFileHeaderBytes + kInfoHeaderBytes;

    std::vector<uint8_t> out;
    out.reserve(offset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<uint32_t>(offset + pixelBytes));
    Put32(out, 0); // reserved
    Put32(out, static_cast<uint32_t>(offset));
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<uint32_t>(w));
    Put32(out, static_cast<uint32_t>(h));
    Put16(out, 1);  // planes
    Put16(out, 24); // bits per pixel
    Put32(out, kCompressionRgb);
    Put32(out, static_cast<uint32_t>(pixelBytes));
    Put32(out, 2835); // 72 dots per inch, horizontal
    Put32(out, 2835); // and vertical
    Put32(out, 0);    // palette colours
    Put32(out, 0);    // important colours
    for (int32_t y = h - 1; y >= 0; --y) {
        const uint8_t* src = image.Pixel(0, y);
        for (int32_t x = 0; x < w; ++x, src += 4) {
            out.push_back(src[0]);
            out.push_back(src[1]);
            out.push_back(src[2]);
        }
        for (size_t pad = static_cast<size_t>(w) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

bool WriteBmp24(const std::string& path, const Image& image, std::string* error)
{
    const std::vector<uint8_t> bytes = EncodeBmp24(image);
    std::string reason;
    if (WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

} // namespace orvan
