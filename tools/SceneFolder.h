#pragma once
// A synthetic scene on disk, the way orvan-cli simulate writes it and scan and compare read it:
//
//   FOLDER/frames/frame00000.bmp ...  the frames, 24-bit BMP, name order = frame order
//   FOLDER/markers.mcf                the marker configuration file (sweep direction, markers)
//   FOLDER/truth.depth                the true depth map (DepthMapFile.h)

#include <filesystem>
#include <string>

#include "core/Reporter.h"
#include "tools/DepthMapFile.h"
#include "tools/SyntheticScene.h"

namespace orvan::tools {

inline constexpr const char* kSceneFramesFolder = "frames";
inline constexpr const char* kSceneMarkerFile = "markers.mcf";
inline constexpr const char* kSceneTruthFile = "truth.depth";

// The name of frame `index` inside the frames folder.
std::string SceneFrameName(int32_t index);

// The truth of a scene as a depth map.
DepthMap SceneTruth(const SyntheticScene& scene);

// Renders and writes every frame, the marker file and the truth. Creates the folders; reports
// progress and stops early (returning false) when the reporter's cancel flag is set.
bool WriteSceneFolder(const SyntheticScene& scene, const std::filesystem::path& folder, Reporter& reporter,
                      std::string& error);

} // namespace orvan::tools
