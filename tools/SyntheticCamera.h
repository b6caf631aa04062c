#pragma once
// The scene of the "Synthetic Scanner" camera: the generator's sphere in the lamp-lit room, swept
// by the laser from top to bottom in kCameraPassFrames frames (5 s at the camera's 25 frames a
// second, so that a scan of a few seconds covers the object), kCameraPasses times before the
// frames repeat, each pass filling in between the lines of the earlier ones.
//
// The scene is laid out in fractions of the picture, so its marker lines move with the frame
// size. The data folder's default marker file ("Use Previous") holds the markers of the size the
// camera starts with, kCameraStartSize; at another size the camera's scene is the same room drawn
// larger or smaller, and its markers are those of CameraSceneOptions at that size (orvan-cli
// simulate --size writes them), or drawn by hand.

#include <cstdint>

#include "tools/SyntheticScene.h"

namespace orvan::tools {

inline constexpr int32_t kCameraPassFrames = 125;
inline constexpr int32_t kCameraPasses = 4;

struct CameraSize {
    int32_t width;
    int32_t height;
};
inline constexpr CameraSize kCameraStartSize{720, 576};

// The camera's scene at width x height (the start size when either is not positive).
SceneOptions CameraSceneOptions(int32_t width, int32_t height);

// The marker lines of the camera's scene at its start size (a "Vertical" sweep: the camera's
// laser line runs along the rows).
std::array<TMarkerLine, 3> CameraStartMarkers();

} // namespace orvan::tools
