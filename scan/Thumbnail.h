#pragma once
// The 256 x 256 picture stored in scan and model files: the frame's texture scaled to fit,
// centred, grey where no point was scanned, with a black frame.

#include "scan/ScanData.h"
#include "scan/ScanFileState.h"

namespace orvan {

// Renders file.ThumbnailImage from the grid of scan. Called before every scan or model save.
void BuildThumbnail(const ScanData& scan, ScanFileState& file);

} // namespace orvan
