#pragma once
// The surface build: outlier removal, Patch or Unpatch, Smooth, triangulation, normals and
// texture coordinates, with progress in the progress panel and the status line.

#include <string>

#include "core/Reporter.h"
#include "surface/SurfaceParts.h"
#include "surface/Triangulate.h"

namespace orvan {

inline const std::string kBuildProgressTitle = "Model Surface Process Progress";
inline const std::string kBuildCompletedText = "Build Completed ";

// Runs only while a source of data is present (parts.sourcePresent).
// Holds the view's redraw while the arrays are rebuilt. The closing (progress panel hidden,
// "Build Completed ") also runs when a step throws; the exception then goes on to the caller.
void BuildSurface(const SurfaceParts& parts, Reporter& reporter, Winding winding);

// Restores Z from UndoZ in every cell of the frame, then, in the "Surface" render mode,
// re-triangulates without filtering.
void RebuildSurfaceAfterUndo(const SurfaceParts& parts, Reporter& reporter);

} // namespace orvan
