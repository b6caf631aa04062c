/*
 * Wraps the read of a scan or model file in the state changes around it. OpenScanPath checks the
 * name, saves the caption and the Adjust visibility, and runs PrepareScanOpen. It then reads
 * through a PacedReporter and, on success, runs FinishScanOpen. EndScanOpen runs at the end of
 * every open, including one left by an exception. On failure only the caption and the Adjust
 * visibility are put back.
 */
#include "session/OpenScanSteps.h"

#include "scan/ScanFileKind.h"
#include "session/DisplayOptions.h"
#include "session/PacedReporter.h"
#include "session/RenderCommands.h"
#include "session/ScanFileCommands.h"
#include "session/SurfaceCommands.h"
#include "session/TextureCommands.h"
#include "session/ViewNavigation.h"
#include "surface/ClipLimits.h"

namespace orvan {

std::string CaptionWithFile(const std::string& path)
{
    return std::string(kMainCaption) + "  " + path;
}

void PrepareScanOpen(Scanner& scanner)
{
    scanner.file.ModelFileLoaded = false;
    scanner.display.ModelViewVisible = false;
    scanner.video.controls.AdjustTabVisible = false;
    FreeSurface(scanner.scan);
    ++scanner.revisions.page;
    ++scanner.revisions.surface;
}

void FinishScanOpen(Scanner& scanner, Reporter& reporter)
{
    RebuildTextureFromGrid(scanner, reporter);
    scanner.file.ModelFileLoaded = true;
    int32_t& render = scanner.view.RenderMode;
    if (render == kRenderModeSurface) {
        BuildSurface(scanner, reporter, Winding::Standard);
    } else {
        // Mode 2 keeps its depth image state; any other non-surface mode hides the depth image and
        // shows the points. Every non-surface mode ends as kRenderModePoints.
        if (render != 2) {
            // Depth Map and No Rendering: the points, with the texture and scan line shown.
            scanner.modelPages.DepthImageVisible = false;
            ShowPoints(scanner);
        }
        render = kRenderModePoints;
    }
    if (scanner.video.ViewArrangement == 2)
        SwitchViewPanels(scanner, false);
    scanner.acquire.GridReady = true;
    const int32_t w = scanner.scan.FrameWidth;
    const int32_t h = scanner.scan.FrameHeight;
    // The clip limits, the view reset and the patch distance range all follow the newly read frame
    // size.
    scanner.surfaceEdit.Clip = ResetClipLimits(w, h);
    scanner.video.controls.ApplyEnabled = true;
    scanner.video.controls.AdjustTabVisible = true;
    scanner.video.controls.PatchDistanceMax = scanner.scan.FrameWidth;
    EndIntro(scanner);
    ResetView(scanner.modelView.navigation, w, h);
    scanner.events.Raise(SessionEvent::MemoryReleased);
    ++scanner.revisions.page;
    ++scanner.revisions.grid;
    ++scanner.revisions.surface;
}

void EndScanOpen(Scanner& scanner)
{
    scanner.display.ModelViewVisible = true;
    scanner.view.ViewDirty = true;
}

bool OpenScanPath(Scanner& scanner, const std::string& path, Reporter& reporter)
{
    // A name of neither kind is refused before any state changes.
    if (KindOfPath(path) == ScanFileKind::None) {
        reporter.ShowStatus(StatusField::AppMessage,
                            "\"" + path +
                                "\" Not Opened: only .osc or .OSC scan files and .omd "
                                "or .OMD model files can be opened");
        reporter.Tell(MessageKind::Error, kOpenScanFailed);
        return false;
    }
    // Saved so a failed read can put the caption and the Adjust page back.
    const std::string oldCaption = scanner.video.controls.WindowCaption;
    const bool adjustShown = scanner.video.controls.AdjustTabVisible;
    scanner.video.controls.WindowCaption = CaptionWithFile(path);
    PrepareScanOpen(scanner);
    // The view is drawn again however the open ends, a throw from the read or the build too.
    struct ViewBack {
        Scanner& view;
        // The destructor runs both on a normal return and during stack unwinding.
        ~ViewBack() { EndScanOpen(view); }
    } viewBack{scanner};
    reporter.ClearCancel();
    std::string error;
    bool ok = false;
    {
        // The read reports every row; the window draws a few of those steps a second.
        PacedReporter paced(reporter);
        ok = LoadScanOrModel(path, scanner, paced, error);
        if (ok)
            FinishScanOpen(scanner, paced);
    }
    if (!ok) {
        // The reader has shown its own box; the scan in memory is the one before.
        scanner.video.controls.WindowCaption = oldCaption;
        scanner.video.controls.AdjustTabVisible = adjustShown;
        if (!error.empty())
            reporter.ShowStatus(StatusField::AppMessage, error);
    }
    // Cleared on the way out as well, so a cancel request left from this read does not reach the
    // next one.
    reporter.ClearCancel();
    return ok;
}

} // namespace orvan
