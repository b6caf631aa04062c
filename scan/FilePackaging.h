#pragma once
// Packing of the model file: the whole plain text as one standard zlib stream (two-byte
// header, deflate data, Adler-32 trailer) and nothing else, at the best compression level.
// Any zlib reader unpacks what these functions pack, and they unpack any zlib stream.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orvan {

// The two deflate implementations at hand; both write the same standard stream.
enum class PackingEngine {
    Zlib,       // zlib at level 9
    Libdeflate, // libdeflate at kLibdeflateLevel
};
inline constexpr int kZlibLevel = 9;
inline constexpr int kLibdeflateLevel = 7;
// The engine the scanner packs with: libdeflate at level 7 packs smaller than zlib at level 9
// (by about 5%) in a sixth of the time, on smooth synthetic scans and on noisy camera scans
// alike. Levels 10 to 12 pack a further 15% smaller, but on noisy scans they are barely faster
// than zlib at level 9 (bench/model_file_bench.cpp).
inline constexpr PackingEngine kPackingEngine = PackingEngine::Libdeflate;

// Packs plain into one zlib stream.
std::string PackBytes(std::string_view plain, PackingEngine engine = kPackingEngine);
// The same at another level (1..9 for zlib, 1..12 for libdeflate), for measurements.
std::string PackBytesAtLevel(std::string_view plain, PackingEngine engine, int level);

// Unpacks one zlib stream. The output is bounded: it may not exceed maxBytes and, once the
// first part of the text is out, not the limit that limitFromHead gives for it (when set).
// False, with the reason, for damaged data, data after the stream, or an output beyond the
// limit (a stream made to inflate without end is refused like damaged data).
bool UnpackBytes(std::string_view packed, size_t maxBytes, std::string& plain, std::string& reason,
                 const std::function<size_t(std::string_view head)>& limitFromHead = {});

// File to file: reads the whole source and writes the packed text to destination (which may be
// the same path). Failures are silent: the destination is then left as it was. The result
// tells whether the destination was written.
bool CompressFile(const std::string& source, const std::string& destination);
// Reads the packed source and writes the unpacked text to destination; silent on failure, with
// no destination file written or changed.
bool DecompressFile(const std::string& source, const std::string& destination);

} // namespace orvan
