#include "surface/SurfaceBuild.h"

#include "surface/FaceNormals.h"
#include "surface/GridWalk.h"
#include "surface/OutlierFilters.h"
#include "surface/Patch.h"
#include "surface/Smooth.h"
#include "surface/TexCoords.h"

namespace orvan {
namespace {

void Step(Reporter& reporter, const std::string& message, int percent)
{
    reporter.ReportProgress(kBuildProgressTitle, message, percent);
    reporter.ShowStatus(StatusField::AppStatus, message);
}

void Close(Reporter& reporter)
{
    reporter.EndProgress();
    reporter.ShowStatus(StatusField::AppStatus, kBuildCompletedText);
}

// Triangulation, normals and texture coordinates: the tail shared by both builds.
void MakeTriangles(const SurfaceParts& parts, Reporter& reporter, Winding winding)
{
    ScanData& scan = parts.scan;
    // The three steps share one walk over the grid (the list is written once, not read back
    // twice); the progress panel still shows each of them.
    Step(reporter, "Triangulating Data ", 60);
    parts.edit.TriangleCount = TriangulateWithNormalsAndTexCoords(scan, winding, parts.file);
    Step(reporter, "Setting Polyhex Normals ", 80);
    Step(reporter, "Rendering Model Surface ", 100);
}

void BuildSteps(const SurfaceParts& parts, Reporter& reporter, Winding winding)
{
    ScanData& scan = parts.scan;
    SurfaceEditState& edit = parts.edit;
    reporter.ReportProgress(kBuildProgressTitle, "Reseting Surface Map ", 0);
    reporter.BeginProgress();
    if (scan.SurfaceAllocated) {
        reporter.ShowStatus(StatusField::AppStatus, "Reseting Surface Map");
        ResetSoftenHistory(parts.soften);
        // TriangulateGrid re-makes the arrays below; until then an empty list is all that any
        // reader of the surface can see of the reset.
        ClearTriangleList(scan.surface);
    }
    RemoveOutliers(scan);
    if (edit.AutoPatch) {
        Step(reporter, "Patching Data ", 20);
        Patch(scan, edit.PatchDistanceLimit);
    } else {
        Step(reporter, "Unpatching Data ", 20);
        Unpatch(scan);
    }
    if (edit.ActiveTab == AdjustTab::Smooth) {
        Step(reporter, "Smoothing Data ", 40);
        Smooth(scan, edit.SmoothBoxes);
    }
    MakeTriangles(parts, reporter, winding);
}

} // namespace

void BuildSurface(const SurfaceParts& parts, Reporter& reporter, Winding winding)
{
    if (!parts.sourcePresent)
        return;
    parts.view.ViewDirty = false;
    try {
        BuildSteps(parts, reporter, winding);
    } catch (...) {
        Close(reporter);
        throw;
    }
    Close(reporter);
    parts.view.ViewDirty = true;
}

void RebuildSurfaceAfterUndo(const SurfaceParts& parts, Reporter& reporter)
{
    ScanData& scan = parts.scan;
    parts.view.ViewDirty = false;
    if (GridCoversFrame(scan)) {
        ScanGrid& g = scan.grid;
        EnsureUndoPlanes(g);
        for (int32_t y = 0; y < scan.FrameHeight; ++y) {
            const size_t first = g.Index(0, y);
            for (size_t i = first; i < first + static_cast<size_t>(scan.FrameWidth); ++i)
                g.Z[i] = g.UndoZ[i];
        }
    }
    try {
        if (parts.view.RenderMode == kRenderModeSurface) {
            reporter.ReportProgress(kBuildProgressTitle, "Reseting Surface Map ", 0);
            reporter.BeginProgress();
            reporter.ShowStatus(StatusField::AppStatus, "Reseting Surface Map");
            ClearTriangleList(scan.surface);
            MakeTriangles(parts, reporter, Winding::Standard);
            reporter.ShowStatus(StatusField::AppStatus, kBuildCompletedText);
        }
    } catch (...) {
        reporter.EndProgress();
        throw;
    }
    parts.view.ViewDirty = true;
    reporter.EndProgress();
}

} // namespace orvan
