#pragma once
// How the 3D view draws the scan; stored with the settings and in scan and model files.

#include <cstdint>

namespace orvan {

// The "Render" list's modes.
inline constexpr int32_t kRenderModeDepthMap = 1;
inline constexpr int32_t kRenderModePoints = 2;
inline constexpr int32_t kRenderModeSurface = 3;
inline constexpr int32_t kRenderModeNone = 4; // "No Rendering"

struct ViewSettings {
    int32_t PointSize = 2;      // 1..5 pixels
    int32_t RenderMode = 2;     // 1 Depth Map, 2 Points, 3 Surface, 4 No Rendering
    int32_t OutputMode = 3;     // 1 Base Color, 2 Live Color, 3 Texture, 4 Texture + Scan Line
    int32_t BackgroundMode = 1; // 1 gradient, 2 background picture
    // Not stored: the request to redraw, cleared while arrays are rebuilt so that no frame is
    // drawn from half-built data.
    bool ViewDirty = false;
};

} // namespace orvan
