#include "shellext/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace orvan::shellext {
namespace {

void PutU32(std::string& out, uint32_t v)
{
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

} // namespace

std::string EncodePng(const Picture& p)
{
    std::string raw;
    raw.reserve(static_cast<size_t>(p.height) * (static_cast<size_t>(p.width) * 4 + 1));
    for (int32_t y = 0; y < p.height; ++y) {
        raw += '\0'; // filter: none
        const uint8_t* row = p.bgra.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width) * 4;
        for (int32_t x = 0; x < p.width; ++x) {
            const uint8_t* px = row + static_cast<size_t>(x) * 4;
            raw += static_cast<char>(px[2]);
            raw += static_cast<char>(px[1]);
            raw += static_cast<char>(px[0]);
            raw += static_cast<char>(px[3]);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<uint32_t>(p.width));
    PutU32(header, static_cast<uint32_t>(p.height));
    header += '\x08'; // bit depth
    header += '\x06'; // RGBA
    header += std::string(3, '\0');
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, const Picture& picture)
{
    const std::string bytes = EncodePng(picture);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return std::fclose(file.release()) == 0 && written;
}

Picture ScalePicture(const Picture& p, int32_t size)
{
    if (size <= 0 || p.width <= 0 || p.height <= 0 || (p.width == size && p.height == size) ||
        (std::max(p.width, p.height) == size))
        return p;
    const double scale = static_cast<double>(size) / std::max(p.width, p.height);
    Picture out;
    out.width = std::max(1, static_cast<int32_t>(p.width * scale + 0.5));
    out.height = std::max(1, static_cast<int32_t>(p.height * scale + 0.5));
    out.bgra.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int32_t y = 0; y < out.height; ++y) {
        const int32_t y0 = static_cast<int32_t>(y / scale);
        const int32_t y1 = std::clamp(static_cast<int32_t>((y + 1) / scale), y0 + 1, p.height);
        for (int32_t x = 0; x < out.width; ++x) {
            const int32_t x0 = static_cast<int32_t>(x / scale);
            const int32_t x1 = std::clamp(static_cast<int32_t>((x + 1) / scale), x0 + 1, p.width);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int32_t sy = y0; sy < y1; ++sy)
                for (int32_t sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p.bgra[(static_cast<size_t>(sy) * static_cast<size_t>(p.width) +
                                          static_cast<size_t>(sx)) * 4 + static_cast<size_t>(c)];
            const auto n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            uint8_t* dst = out.bgra.data() + (static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                                              static_cast<size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c)
                dst[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

} // namespace orvan::shellext
