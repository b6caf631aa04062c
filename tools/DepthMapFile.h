#pragma once
// The true depth map the synthetic scan generator writes beside its frames: a text file,
// lines ended by CR LF.
//
//   orvan-depth-map 1
//   WIDTH HEIGHT
//   HEIGHT lines of WIDTH depths (image row 0 first), GeneralFloat8, separated by one space;
//     -10000 marks a pixel without depth
//   HEIGHT lines of WIDTH labels: 0 for the background, 1 for the object
//
// Depths are those of each pixel centre, in the units of the marker depths.

#include <cstdint>
#include <string>
#include <vector>

namespace orvan::tools {

struct DepthMap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<double> depth;   // index y * width + x
    std::vector<uint8_t> label;  // 0 background, 1 object
};

std::string DepthMapText(const DepthMap& map);
// Writes the file; false with a reason in error when it cannot be written.
bool WriteDepthMap(const std::string& path, const DepthMap& map, std::string& error);
// Reads the file; false with a reason (naming the path and line) when it cannot be read.
bool ReadDepthMap(const std::string& path, DepthMap& map, std::string& error);
bool ParseDepthMap(const std::string& text, DepthMap& map, std::string& error);

} // namespace orvan::tools
