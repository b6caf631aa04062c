#pragma once
// The parts of the 3D view's state that core operations read or set: the redraw request and
// the render mode.

#include <cstdint>

namespace orvan {

// Stored with the settings and in scan and model files by these numbers.
enum class RenderMode : int32_t { DepthMap = 1, Points = 2, Surface = 3, NoRendering = 4 };

struct ViewState {
    // Set by every change that alters the picture; cleared while arrays are being rebuilt so
    // that no frame is drawn from half-built data.
    bool ViewDirty = false;
    RenderMode Render = RenderMode::Points;
};

} // namespace orvan
