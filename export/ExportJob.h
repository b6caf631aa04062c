#pragma once
// What one export writes: the target, the textured flag and the data the writers read.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "scan/ScanData.h"

namespace orvan {

// The Surface entry of the colour scheme: each component 0..1.
struct SurfaceColour {
    double Red = 48.0 / 255.0;
    double Green = 168.0 / 255.0;
    double Blue = 48.0 / 255.0;
    double Alpha = 1.0;
};

struct ExportJob {
    std::string path;           // the export file as given (folder, name, extension)
    bool textured = false;      // the writer names and maps the texture picture beside it
    const ScanData* scan = nullptr;
    SurfaceColour colour;
    bool millimetres = false; // the points' unit is the millimetre; else the file names none
    // The export time written into documents that carry one.
    std::chrono::system_clock::time_point time = std::chrono::system_clock::now();
};

// The maker's web address closing the header comments (empty: none).
inline constexpr std::string_view kMakerWebAddress = "";

// The extension of a path: from its last "." after the last folder separator, dot included;
// "" when the name has none. "my.model.obj" -> ".obj".
std::string_view FileExtension(std::string_view path);
// The file name without folder and extension. "dir/my.model.obj" -> "my.model".
std::string_view FileBaseName(std::string_view path);
// The file name without folder. "dir/my.model.obj" -> "my.model.obj".
std::string_view FileNamePart(std::string_view path);
// The path with its extension replaced (or added). ("dir/model.obj", ".mtl") -> "dir/model.mtl".
std::string ChangeFileExtension(std::string_view path, std::string_view extension);

} // namespace orvan
