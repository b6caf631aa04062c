#pragma once
// The depth map picture that stands in for the 3D drawing in "Depth Map" and "No Rendering":
// every cell's depth as a grey level scaled over the scan's depth range, the laser line in green
// and one pulsing level in pink.

#include <cstdint>
#include <vector>

#include "scan/ScanData.h"

namespace orvan {

struct DepthMapPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom, bytes red, green, blue
};

// The picture of the frame's cells; pulseLevel is highlighted, then steps down by 5 (from 0 back
// to 255). Cells without depth are grey 32.
DepthMapPicture MakeDepthMapPicture(const ScanData& scan, int32_t outputMode, int32_t& pulseLevel);

} // namespace orvan
