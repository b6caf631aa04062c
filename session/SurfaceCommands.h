#pragma once
// The surface build and the clip as the scanner runs them: on its grid, with its edit settings
// and render mode, only while the grid has a source of data.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "surface/Clip.h"
#include "surface/ClipLimits.h"
#include "surface/SurfaceBuild.h"
#include "surface/SurfaceEditState.h"

namespace orvan {

// True while the grid has a source of data: live video, a playing video file, a grid set up by a scan
// session, or an opened scan or model file.
bool SurfaceSourcePresent(const Scanner& scanner);

SurfaceParts SurfacePartsOf(Scanner& scanner);

void BuildSurface(Scanner& scanner, Reporter& reporter, Winding winding);
void RebuildSurfaceAfterUndo(Scanner& scanner, Reporter& reporter);
void ApplyClip(Scanner& scanner, Reporter& reporter);
// The clip box around the whole frame again (a new frame size, a new session).
void ResetClipBox(Scanner& scanner);
void UndoClip(Scanner& scanner, Reporter& reporter);

// A build as the Adjust page sets it up: Patch with a distance limit (Unpatch without), the
// smoothing kernels, and the clip box sides to set before the build.
struct SurfaceBuildOptions {
    std::optional<int32_t> patchLimit;
    std::optional<FilterBoxes> smooth;
    std::vector<std::pair<ClipSide, int32_t>> clip; // the sides given, in order
};

// On a loaded scan: clips (when asked), sets Patch and Smooth as the Adjust page would, and
// builds the surface. Returns the number of triangles.
int32_t BuildSurfaceWithOptions(Scanner& scanner, Reporter& reporter, const SurfaceBuildOptions& options,
                                Winding winding = Winding::Standard);

} // namespace orvan
