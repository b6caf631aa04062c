/*
 * Handles the 3D view's render, output and point-size choices and the switch to a finished scan.
 * Each writes into the Scanner's view state and sets ViewDirty, several also bumping
 * revisions.page so the page refreshes. SelectRenderMode returns the list item to show, falling
 * back to the previous mode when a surface cannot or may not be built. FollowGrid limits how often
 * the points view takes a growing grid. A built surface gets the grabbed camera picture as texture
 * when none is loaded.
 */
#include "session/RenderCommands.h"

#include "session/DisplayOptions.h"
#include "session/SurfaceCommands.h"
#include "session/TextureCommands.h"

namespace orvan {
namespace {

// Builds the surface and draws it, with the grabbed camera picture as texture when none is
// loaded.
void ShowSurface(Scanner& scanner, Reporter& reporter)
{
    BuildSurface(scanner, reporter, Winding::Standard);
    TextureState& texture = scanner.modelPages.texture;
    // A failed load leaves ModelTexturePresent false, so the next surface shown tries again.
    if (!texture.ModelTexturePresent &&
        LoadTextureImage(scanner, WorkingTextureFile(scanner, "tex"), TextureSlot::Model, true, reporter))
        texture.ModelTexturePresent = true;
    scanner.view.RenderMode = kRenderModeSurface;
}

} // namespace

int SelectRenderMode(Scanner& scanner, int item, Reporter& reporter, const std::function<void()>& pauseScan)
{
    ViewSettings& view = scanner.view;
    scanner.modelView.RenderChosen = true;
    ModelPagesState& pages = scanner.modelPages;
    // List items are 0-based and RenderMode is 1-based, so the previous item is RenderMode − 1,
    // and the switch compares item + 1 with the kRenderMode constants.
    const int previous = view.RenderMode - 1;
    pages.DepthImageVisible = false;
    int shown = item;
    switch (item + 1) {
    case kRenderModeDepthMap:
        view.RenderMode = kRenderModeDepthMap;
        // revisions.grid is bumped only when there is a grid or a loaded model, which makes the
        // depth picture redraw.
        if (scanner.acquire.GridReady || scanner.file.ModelFileLoaded)
            ++scanner.revisions.grid; // the depth map picture is drawn again
        pages.DepthImageVisible = true;
        break;
    case kRenderModePoints:
        view.RenderMode = kRenderModePoints;
        break;
    case kRenderModeSurface: {
        ScanData& scan = scanner.scan;
        bool build = true;
        // A surface marked too large is estimated again first. If it is still too large, the user
        // gets an error and the list falls back to the previous item.
        if (scan.SurfaceTooLarge) {
            EstimateSurfaceSize(scan, true);
            if (scan.SurfaceTooLarge) {
                reporter.Tell(MessageKind::Error, kSurfaceTooLargeText);
                build = false;
            }
        } else if (scanner.file.ModelFileLoaded) {
            BuildSurface(scanner, reporter, Winding::Standard);
            view.RenderMode = kRenderModeSurface;
            break;
        }
        const AcquireState& acquire = scanner.acquire;
        // While a scan runs unpaused, the surface is built only after Yes. pauseScan may be empty,
        // and then only the status shows the pause.
        if (build && !acquire.ScanPaused && acquire.ScanSessionActive) {
            build = reporter.Ask(MessageKind::Confirmation, kPauseScanningText,
                                 MessageButtons::YesNoCancel) == MessageAnswer::Yes;
            if (build) {
                if (pauseScan)
                    pauseScan();
                reporter.ShowStatus(StatusField::AppStatus, "Scan Session Paused");
            }
        }
        if (build)
            ShowSurface(scanner, reporter);
        else
            shown = previous;
        break;
    }
    case kRenderModeNone:
        view.RenderMode = kRenderModeNone;
        pages.DepthImageVisible = true; // the last depth map picture stays
        break;
    // An unknown item leaves RenderMode unchanged, and the list shows the previous item.
    default:
        shown = previous;
        break;
    }
    ++scanner.revisions.page;
    view.ViewDirty = true;
    return shown;
}

void SelectOutputMode(Scanner& scanner, int item)
{
    // Items 0..3 give output modes 1..4. Other items change nothing but still refresh the page.
    if (item >= 0 && item < 4)
        scanner.view.OutputMode = item + 1;
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
}

void SelectPointSize(Scanner& scanner, int item)
{
    // Items 0..4 give point sizes 1..5.
    if (item >= 0 && item < 5)
        scanner.view.PointSize = item + 1;
    scanner.view.ViewDirty = true;
}

void SetWireFrame(Scanner& scanner, bool checked)
{
    scanner.modelPages.WireFrame = checked;
    scanner.view.ViewDirty = true;
}

void SetShowVolumeBox(Scanner& scanner, bool checked)
{
    scanner.modelPages.ShowVolumeBox = checked;
    scanner.view.ViewDirty = true;
}

void EndIntro(Scanner& scanner)
{
    if (!scanner.modelView.IntroActive)
        return;
    scanner.modelView.IntroActive = false;
    scanner.view.ViewDirty = true;
}

// True when the points view should take a newer grid revision. That happens at once when the scan
// is paused or not running. While the scan grows, it happens only after kLivePointsInterval has
// passed since PointsMoved, which then restarts.
bool FollowGrid(Scanner& scanner, std::chrono::steady_clock::time_point now)
{
    ModelViewState& view = scanner.modelView;
    if (view.PointsGrid == scanner.revisions.grid)
        return false;
    const AcquireState& acquire = scanner.acquire;
    const bool growing = acquire.ScanSessionActive && !acquire.ScanPaused;
    if (growing && now - view.PointsMoved < kLivePointsInterval)
        return false;
    view.PointsGrid = scanner.revisions.grid;
    view.PointsMoved = now;
    return true;
}

void ShowFinishedScan(Scanner& scanner, Reporter& reporter, bool textureGrabbed)
{
    EndIntro(scanner);
    // As after opening a file: the 3D view becomes the large view (the small one is hidden by
    // default, and a stopped video leaves its panel black), and the "Adjust" page is there to
    // patch the scan without saving and reopening it.
    if (scanner.video.ViewArrangement == 2)
        SwitchViewPanels(scanner, false);
    scanner.video.controls.ApplyEnabled = true;
    scanner.video.controls.AdjustTabVisible = true;
    ++scanner.revisions.page;
    scanner.events.Raise(SessionEvent::LayoutChanged);
    ViewSettings& view = scanner.view;
    // Once the user has picked a mode other than surface, the finished scan keeps it and no
    // surface is built.
    if (scanner.modelView.RenderChosen && view.RenderMode != kRenderModeSurface)
        return;
    ScanData& scan = scanner.scan;
    if (scan.SurfaceTooLarge) {
        EstimateSurfaceSize(scan, true);
        if (scan.SurfaceTooLarge)
            return;
    }
    BuildSurface(scanner, reporter, Winding::Standard);
    TextureState& texture = scanner.modelPages.texture;
    // The camera texture is tried only when a picture was grabbed at the end of the scan.
    if (textureGrabbed && !texture.ModelTexturePresent &&
        LoadTextureImage(scanner, WorkingTextureFile(scanner, "tex"), TextureSlot::Model, true, reporter))
        texture.ModelTexturePresent = true;
    view.RenderMode = kRenderModeSurface;
    scanner.modelPages.DepthImageVisible = false;
    ++scanner.revisions.page;
    view.ViewDirty = true;
}

void ShowPoints(Scanner& scanner)
{
    scanner.view.RenderMode = kRenderModePoints;
    scanner.view.ViewDirty = true;
    ++scanner.revisions.page;
}

} // namespace orvan
