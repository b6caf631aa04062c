#pragma once
// The settings and state of surface building and editing: the Adjust page's tab and check boxes,
// the patch distance limit, the clip box, the per-cell normals and the triangle count of the
// last build. The soften history lives apart (it is stored in model files).

#include <cstdint>

#include "surface/ClipLimits.h"
#include "surface/NormalGrid.h"

namespace orvan {

// Tabs of the Adjust page, by index.
enum class AdjustTab : int32_t { Patch = 0, Smooth = 1, Soften = 2, Edit = 3, Texture = 4 };

// The five check boxes of the Smooth tab or of the Soften tab.
struct FilterBoxes {
    bool VertLow = false;  // three-cell kernel along image y
    bool HorzLow = false;  // three-cell kernel along image x
    bool VertHigh = false; // five-cell kernel along image y
    bool HorzHigh = false; // five-cell kernel along image x
    bool SubtractData = false;

    bool Any() const { return VertLow || HorzLow || VertHigh || HorzHigh || SubtractData; }
};

struct SurfaceEditState {
    AdjustTab ActiveTab = AdjustTab::Patch;
    bool AutoPatch = false;          // "Auto Patch": checked runs Patch, unchecked Unpatch
    int32_t PatchDistanceLimit = 0;  // depth units; 0 until the track bar is first moved
    FilterBoxes SmoothBoxes;
    FilterBoxes SoftenBoxes;
    bool UndoEnabled = false;        // the "Undo" button beside the Adjust page

    ClipLimits Clip;
    ClipSlider ClipTrackBar;

    NormalGrid Normals;              // allocated on first use

    int32_t TriangleCount = 0;       // triangles of the last build
};

} // namespace orvan
