#pragma once
// What the 3D view shows once a scan or model file has been read into the grid: the model
// texture rebuilt from the grid's colours, the whole frame inside the clip box, the grid ready,
// the intro gone, the render mode a scan can be drawn in (a depth map or no rendering becomes
// points; a surface is built), and the start view.

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

void ShowOpenedScan(Scanner& scanner, Reporter& reporter);

} // namespace orvan
