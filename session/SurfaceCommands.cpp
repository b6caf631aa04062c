/*
 * Runs surface builds and clips on a scanner's own grid and edit settings. Each entry point
 * bundles the scanner's parts with SurfacePartsOf and forwards them to the surface layer, while a
 * SurfaceRevision guard raises the surface counter on return. BuildSurfaceWithOptions first sets
 * the clip box, patch and smoothing as the Adjust page would, then builds.
 */
#include "session/SurfaceCommands.h"

#include "session/AdjustActions.h"
#include "session/RenderCommands.h"

namespace orvan {
namespace {

// Every surface change is announced, whether or not the build ran to the end.
struct SurfaceRevision {
    explicit SurfaceRevision(Scanner& scanner) : scanner_(scanner) {}
    // The counter goes up in the destructor, so it also goes up when the call leaves early or by
    // an exception.
    ~SurfaceRevision() { ++scanner_.revisions.surface; }
    SurfaceRevision(const SurfaceRevision&) = delete;
    SurfaceRevision& operator=(const SurfaceRevision&) = delete;
    Scanner& scanner_;
};

} // namespace

bool SurfaceSourcePresent(const Scanner& scanner)
{
    return scanner.video.VideoLive || scanner.acquire.PlayerActive || scanner.acquire.GridReady ||
           scanner.file.ModelFileLoaded;
}

SurfaceParts SurfacePartsOf(Scanner& scanner)
{
    return SurfaceParts{scanner.scan, scanner.surfaceEdit, scanner.soften, scanner.file, scanner.view,
                        SurfaceSourcePresent(scanner)};
}

void BuildSurface(Scanner& scanner, Reporter& reporter, Winding winding)
{
    SurfaceRevision revision(scanner);
    BuildSurface(SurfacePartsOf(scanner), reporter, winding);
    // The intro ends only when the build left an allocated surface.
    if (scanner.scan.SurfaceAllocated)
        EndIntro(scanner);
}

void RebuildSurfaceAfterUndo(Scanner& scanner, Reporter& reporter)
{
    SurfaceRevision revision(scanner);
    RebuildSurfaceAfterUndo(SurfacePartsOf(scanner), reporter);
}

void ApplyClip(Scanner& scanner, Reporter& reporter)
{
    SurfaceRevision revision(scanner);
    ApplyClip(SurfacePartsOf(scanner), reporter);
}

void UndoClip(Scanner& scanner, Reporter& reporter)
{
    SurfaceRevision revision(scanner);
    UndoClip(SurfacePartsOf(scanner), reporter);
}

int32_t BuildSurfaceWithOptions(Scanner& scanner, Reporter& reporter, const SurfaceBuildOptions& options,
                                Winding winding)
{
    SurfaceEditState& edit = scanner.surfaceEdit;
    const int32_t w = scanner.scan.FrameWidth;
    const int32_t h = scanner.scan.FrameHeight;
    // The box is reset first, so sides not listed keep the whole frame, and a side listed twice
    // takes its last value.
    edit.Clip = ResetClipLimits(w, h);
    if (!options.clip.empty()) {
        for (const auto& [side, value] : options.clip)
            *ClipLimitOfSide(edit.Clip, side) = value;
        // Clip the grid only; the build below makes the surface once.
        const int32_t render = scanner.view.RenderMode;
        // RenderMode goes back right after the clip, so the build below still renders the way the
        // user chose.
        scanner.view.RenderMode = 0;
        ApplyClip(scanner, reporter);
        scanner.view.RenderMode = render;
    }
    // Without a limit, AutoPatch is off and the limit is 0, which is the Unpatch case.
    edit.AutoPatch = options.patchLimit.has_value();
    edit.PatchDistanceLimit = options.patchLimit.value_or(0);
    if (options.smooth) {
        SelectAdjustTab(scanner, AdjustTab::Smooth); // primes the depths, as the tab does
        edit.SmoothBoxes = *options.smooth;
    } else {
        SelectAdjustTab(scanner, AdjustTab::Patch);
    }
    BuildSurface(scanner, reporter, winding);
    return edit.TriangleCount;
}

void ResetClipBox(Scanner& scanner)
{
    scanner.surfaceEdit.Clip = ResetClipLimits(scanner.scan.FrameWidth, scanner.scan.FrameHeight);
    // This raises the page revision, not the surface one: only the clip values shown on the Adjust
    // page change.
    ++scanner.revisions.page;
}

} // namespace orvan
