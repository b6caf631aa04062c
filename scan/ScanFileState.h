#pragma once
// What a scan carries besides its grid when it goes to a scan or model file: the capture
// settings it was taken with, the texture placement and the thumbnail.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvan {

inline constexpr int32_t kThumbnailSize = 256;
inline constexpr size_t kThumbnailBytes = size_t{kThumbnailSize} * kThumbnailSize * 3;

struct TextureSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

inline constexpr int32_t kPointUnitPixels = 0;
inline constexpr int32_t kPointUnitMillimetres = 1;

// The camera of a calibrated scan: frame width and height, fx, fy, cx, cy, k1, k2, p1, p2, k3.
using PointCalibration = std::array<double, 11>;

struct ScanFileState {
    // Without the blank that separates it from the numbers before it in a file (a reader
    // drops leading blanks, so a name keeps its form from save to save).
    std::string CaptureDeviceName;
    double FrameRate = 0.0;
    TextureSize ModelTextureSize;    // size of the picture loaded as the model texture
    int32_t TextureOffsetY = 0;
    int32_t TextureOffsetX = 0;
    int32_t TextureModeRecord = 1;   // 1 modulate, -1 decal, as last drawn
    std::array<int32_t, 4> HeaderSpare{}; // carried from file to file, read by nothing
    // Rows top to bottom, pixels left to right, bytes red, green, blue.
    std::vector<uint8_t> ThumbnailImage = std::vector<uint8_t>(kThumbnailBytes, 255);
    // The grid holds data from an opened scan or model file.
    bool ModelFileLoaded = false;
    // The points' unit: kPointUnitPixels for a scan of the marker method (image x, image y and
    // the markers' depth unit; a version 1 file), kPointUnitMillimetres for a calibrated scan
    // (the camera frame; a version 2 file), which also keeps the camera it was made with.
    int32_t PointUnit = 0;
    PointCalibration Calibration{};
};

} // namespace orvan
