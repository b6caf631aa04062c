// Feeds any bytes to the BMP reader; a picture that reads must encode and read back unchanged
// (colours; alpha becomes opaque).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/BmpImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const orvan::BmpReadResult read = orvan::ReadBmp(std::span<const uint8_t>(data, size));
    if (!read.Ok())
        return 0;
    const orvan::Image& a = read.image;
    if (a.Empty() || a.bgra.size() != static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 4)
        std::abort();
    const std::vector<uint8_t> encoded = orvan::EncodeBmp24(a);
    const orvan::BmpReadResult again = orvan::ReadBmp(encoded);
    if (!again.Ok() || again.image.width != a.width || again.image.height != a.height)
        std::abort();
    for (size_t i = 0; i < a.bgra.size(); i += 4)
        if (again.image.bgra[i] != a.bgra[i] || again.image.bgra[i + 1] != a.bgra[i + 1] ||
            again.image.bgra[i + 2] != a.bgra[i + 2] || again.image.bgra[i + 3] != 255)
            std::abort();
    return 0;
}
