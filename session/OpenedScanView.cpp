/*
 * Sets the view state for a freshly read grid: the texture comes from the grid colours, the clip
 * box and navigation are reset to the frame size, and the intro ends.
 */
#include "session/OpenedScanView.h"

#include "session/SurfaceCommands.h"
#include "session/ViewNavigation.h"
#include "session/ViewTextures.h"

namespace orvan {

void ShowOpenedScan(Scanner& scanner, Reporter& reporter)
{
    ModelTextureFromGridColours(scanner);
    scanner.file.ModelFileLoaded = true;
    const int32_t w = scanner.scan.FrameWidth;
    const int32_t h = scanner.scan.FrameHeight;
    if (scanner.view.RenderMode == kRenderModeSurface)
        BuildSurface(scanner, reporter, Winding::Standard);
    else
        scanner.view.RenderMode = 2;
    scanner.surfaceEdit.Clip = ResetClipLimits(w, h);
    scanner.acquire.GridReady = true;
    scanner.modelView.IntroActive = false;
    ResetView(scanner.modelView.navigation, w, h);
    ++scanner.revisions.grid;
    scanner.view.ViewDirty = true;
}

} // namespace orvan
