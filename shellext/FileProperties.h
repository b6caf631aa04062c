#pragma once
// What the desktop shows of a scan (.osc) or model (.omd) file without starting the scanner:
// the header values and the 256 x 256 thumbnail block, read as the property page reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextTokenReader.h"
#include "scan/ScanFileKind.h"

namespace orvan::shellext {


// A picture in BGRA bytes, rows top to bottom.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgra;
};

struct FileProperties {
    int32_t version = 0;
    std::string deviceName; // the rest of line 1, as stored (leading blank included)
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    double frameRate = 0.0; // the fourth value of line 2 (a spare field in model files)
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    std::optional<Picture> thumbnail; // only when the thumbnail marker is present
};

// Largest thumbnail block accepted; anything larger is treated as damaged (the scanner writes
// 256 x 256).
inline constexpr int32_t kMaxThumbnailSide = 1024;
// Text the header may take before the thumbnail block (a long device name or soften history line
// included), and each thumbnail pixel line ("255 255 255" and its line end, with room for more
// blanks). A longer header or block is treated as damaged, so no more than kMaxPropertyTextBytes
// of a file's text is ever read.
inline constexpr uint64_t kMaxHeaderTextBytes = uint64_t{64} << 10;
inline constexpr uint64_t kMaxPixelTextBytes = 16;
inline constexpr uint64_t kMaxPropertyTextBytes =
    kMaxHeaderTextBytes + uint64_t{kMaxThumbnailSide} * kMaxThumbnailSide * kMaxPixelTextBytes;

// Reads the header and thumbnail from the plain text of a file. Returns nothing (and the reason
// in *error) when a value is not a number, the text ends early or a part is longer than allowed.
std::optional<FileProperties> ReadFileProperties(std::string_view text, ScanFileKind kind,
                                                 std::string* error = nullptr);

// The same from a file's bytes as stored (a model file packed), taken from the source only as
// far as the header and thumbnail need: a model file is unpacked piece by piece up to the end
// of its thumbnail block, and the rest of any file is never read.
std::optional<FileProperties> ReadStoredFileProperties(TextSource& stored, ScanFileKind kind,
                                                       std::string* error = nullptr);
std::optional<FileProperties> ReadStoredFileProperties(std::string_view stored, ScanFileKind kind,
                                                       std::string* error = nullptr);

// The kind a file name stands for: ".omd" (any case) is a model, everything else a scan.
ScanFileKind KindOfFile(std::string_view path);

// Reads a file from disk as above. Only a regular file is read: a pipe, device or folder gives
// nothing, as does a file that cannot be opened. Nothing is written anywhere.
std::optional<FileProperties> ReadFilePropertiesFromDisk(const std::string& path, ScanFileKind kind,
                                                         std::string* error = nullptr);

// The "Stats" text: 25 lines, captions bold.
struct StatLine {
    std::string text;
    bool bold = false;
};
std::vector<StatLine> StatLines(const FileProperties& properties, ScanFileKind kind);

// The device name as shown: leading blanks and control characters removed.
std::string DisplayDeviceName(std::string_view stored);

} // namespace orvan::shellext
