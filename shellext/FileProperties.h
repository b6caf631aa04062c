#pragma once
// What the desktop shows of a scan (.osc) or model (.omd) file without starting the scanner:
// the header values and the 256 x 256 thumbnail block, read as the property page reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvan::shellext {

enum class ScanFileKind { Scan, Model };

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

// Largest thumbnail block accepted; anything larger is treated as damaged.
inline constexpr int32_t kMaxThumbnailSide = 4096;

// Reads the header and thumbnail from the plain text of a file. Returns nothing (and the reason
// in *error) when a value is not a number or the text ends early.
std::optional<FileProperties> ReadFileProperties(std::string_view text, ScanFileKind kind,
                                                 std::string* error = nullptr);

// The kind a file name stands for: ".omd" (any case) is a model, everything else a scan.
ScanFileKind KindOfFile(std::string_view path);

// Reads a file from disk. Model files are unpacked to the file name with "t" appended, read and
// that file is always removed; damaged packing or an unreadable file gives nothing.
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
