#pragma once
// The parts of a scanner that building and clipping a surface read and write.

#include "core/ViewSettings.h"
#include "scan/ScanData.h"
#include "scan/ScanFileState.h"
#include "surface/SoftenHistory.h"
#include "surface/SurfaceEditState.h"

namespace orvan {

struct SurfaceParts {
    ScanData& scan;
    SurfaceEditState& edit;
    SoftenHistory& soften;
    const ScanFileState& file; // texture placement of the texture coordinates
    ViewSettings& view;        // the render mode and the redraw request
    // The grid has a source of data: live video, a playing video file, a grid set up by a scan
    // session, or an opened scan or model file. Without one a build does nothing.
    bool sourcePresent = false;
};

} // namespace orvan
