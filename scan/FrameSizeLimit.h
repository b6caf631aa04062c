#pragma once
// The largest video frame the scanner works with. The scan and model file readers refuse a file
// that declares a larger frame, so that a hostile header cannot make them allocate more than a
// real scan needs; frame sources and the frame size setting refuse a larger frame when they
// open, so that no scan is made that its own files could not hold.

#include <cstdint>
#include <string>

namespace orvan {

// Each side at most kMaxFrameSide and at most kMaxFrameCells cells in all (a 3840 x 2160 frame).
inline constexpr int32_t kMaxFrameSide = 16384;
inline constexpr int64_t kMaxFrameCells = int64_t{3840} * 2160;

// Empty when a width x height frame is within the limit, else the reason, for example "the frame
// size 4096 x 2160 has more than the 8294400 cells a scan can hold".
inline std::string FrameSizeBeyondLimit(int32_t width, int32_t height)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide)
        return "the frame size " + size + " is not a video frame size (each side 1 to " +
               std::to_string(kMaxFrameSide) + ")";
    if (int64_t{width} * height > kMaxFrameCells)
        return "the frame size " + size + " has more than the " + std::to_string(kMaxFrameCells) +
               " cells a scan can hold";
    return {};
}

} // namespace orvan
