#include "tools/SyntheticCamera.h"

namespace orvan::tools {

SceneOptions CameraSceneOptions(int32_t width, int32_t height)
{
    SceneOptions options;
    const bool sized = width > 0 && height > 0;
    options.width = sized ? width : kCameraStartSize.width;
    options.height = sized ? height : kCameraStartSize.height;
    options.frame_count = kCameraPassFrames * kCameraPasses;
    options.passes = kCameraPasses;
    options.lamp = true;
    return options;
}

std::array<TMarkerLine, 3> CameraStartMarkers()
{
    return SceneMarkers(CameraSceneOptions(kCameraStartSize.width, kCameraStartSize.height));
}

} // namespace orvan::tools
