#include "surface/Clip.h"

#include "surface/GridWalk.h"
#include "surface/SurfaceBuild.h"

namespace orvan {
namespace {

void CopyPoints(ScanData& scan, bool toUndo)
{
    if (!GridCoversFrame(scan))
        return;
    ScanGrid& g = scan.grid;
    EnsureUndoPlanes(g);
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        const size_t first = g.Index(0, y);
        for (size_t i = first; i < first + static_cast<size_t>(scan.FrameWidth); ++i) {
            if (toUndo) {
                g.UndoX[i] = g.X[i];
                g.UndoY[i] = g.Y[i];
                g.UndoZ[i] = g.Z[i];
            } else {
                g.X[i] = g.UndoX[i];
                g.Y[i] = g.UndoY[i];
                g.Z[i] = g.UndoZ[i];
            }
        }
    }
}

} // namespace

void SaveGridForUndo(ScanData& scan)
{
    CopyPoints(scan, true);
}

void RestoreGridFromUndo(ScanData& scan)
{
    CopyPoints(scan, false);
}

void ApplyClip(const SurfaceParts& parts, Reporter& reporter)
{
    ScanData& scan = parts.scan;
    parts.view.ViewDirty = false;
    SaveGridForUndo(scan);
    if (GridCoversFrame(scan)) {
        ScanGrid& g = scan.grid;
        const ClipLimits& box = parts.edit.Clip;
        for (int32_t y = 1; y < scan.FrameHeight; ++y) { // row 0 is never examined
            for (int32_t x = 0; x < scan.FrameWidth; ++x) {
                const size_t i = g.Index(x, y);
                if (g.X[i] == NoValue || InsideClipBox(box, x, y, g.Z[i]))
                    continue;
                g.X[i] = NoValue;
                g.Y[i] = NoValue;
                g.Z[i] = NoValue;
            }
        }
    }
    if (parts.view.RenderMode == kRenderModeSurface)
        BuildSurface(parts, reporter, Winding::Standard);
    parts.view.ViewDirty = true;
}

void UndoClip(const SurfaceParts& parts, Reporter& reporter)
{
    parts.view.ViewDirty = false;
    RestoreGridFromUndo(parts.scan);
    BuildSurface(parts, reporter, Winding::Standard);
    parts.view.ViewDirty = true;
}

} // namespace orvan
