#pragma once
// The export environment of a running scanner: its video flags, output mode, surface colour and
// surface build.

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "export/ExportDispatcher.h"

namespace orvan {

// The Surface entry of the colour scheme as the writers read it.
SurfaceColour SurfaceColourOf(const ColorScheme& colors);

// Everything but the model texture (modelTexture, ModelTexturePresent). buildSurface runs
// BuildSurface with the standard winding for true, the reversed one for false; saveModelFile
// saves the packed model file.
ExportEnvironment ExportEnvironmentFor(Scanner& scanner, Reporter& reporter);

// "Export Scan" to path with an environment made by ExportEnvironmentFor (and the texture set by
// the caller). The view's redraw request ends as the export left it, and the surface it built is
// announced.
ExportOutcome ExportScannerScan(Scanner& scanner, const std::string& path, ExportEnvironment& env,
                                Reporter& reporter);

} // namespace orvan
