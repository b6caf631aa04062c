#pragma once
// A perspective studio scene on disk, as orvan-cli simulate --studio writes it:
//
//   FOLDER/photos/photo00.bmp ...     chessboard photos for the camera calibration
//   FOLDER/frames/frame00000.bmp ...  the scan: laser-off frames first, then the sweep
//   FOLDER/truth.yml                  the true camera, walls, object and laser origin

#include <filesystem>
#include <string>

#include "core/Reporter.h"
#include "tools/CameraStudio.h"

namespace orvan::tools {

inline constexpr const char* kStudioPhotosFolder = "photos";
inline constexpr const char* kStudioTruthFile = "truth.yml";

// The truth as readable text.
std::string StudioTruthText(const StudioScene& scene);

// Renders and writes the photos, the frames and the truth; creates the folders. Stops early
// (false) when the reporter's cancel flag is set.
bool WriteStudioFolder(const StudioScene& scene, const PhotoOptions& photos, const std::filesystem::path& folder,
                       Reporter& reporter, std::string& error);

} // namespace orvan::tools
