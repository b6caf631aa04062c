#include "session/AdjustActions.h"

#include "session/SurfaceCommands.h"
#include "session/TextureCommands.h"
#include "surface/Smooth.h"
#include "surface/Soften.h"

namespace orvan {
namespace {

// Both buttons may have changed the grid (patch, smooth, clip), the surface or its normals, and
// the buttons' own states; they end by requesting a redraw.
void Announce(Scanner& scanner)
{
    ++scanner.revisions.grid;
    ++scanner.revisions.surface;
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
}

} // namespace

void AdjustApply(Scanner& scanner, Reporter& reporter)
{
    SurfaceEditState& edit = scanner.surfaceEdit;
    const bool surface = scanner.scan.SurfaceAllocated;
    edit.UndoEnabled = true;
    switch (edit.ActiveTab) {
    case AdjustTab::Patch:
        if (surface) {
            edit.UndoEnabled = false;
            BuildSurface(scanner, reporter, Winding::Standard);
        }
        break;
    case AdjustTab::Smooth:
        if (edit.SmoothBoxes.Any())
            BuildSurface(scanner, reporter, Winding::Standard);
        else
            reporter.ShowStatus(StatusField::AppMessage, kNothingSelectedText);
        break;
    case AdjustTab::Soften:
        if (!edit.SoftenBoxes.Any()) {
            reporter.ShowStatus(StatusField::AppMessage, kNothingSelectedText);
        } else if (surface) {
            scanner.view.ViewDirty = false;
            Soften(scanner.scan, edit, scanner.soften);
        }
        break;
    case AdjustTab::Edit:
        ApplyClip(scanner, reporter);
        break;
    case AdjustTab::Texture:
        if (surface)
            ApplyTextureAdjustments(scanner, reporter);
        break;
    }
    Announce(scanner);
}

void AdjustUndo(Scanner& scanner, Reporter& reporter)
{
    SurfaceEditState& edit = scanner.surfaceEdit;
    edit.UndoEnabled = false;
    if (scanner.scan.SurfaceAllocated) {
        switch (edit.ActiveTab) {
        case AdjustTab::Smooth:
            RebuildSurfaceAfterUndo(scanner, reporter);
            break;
        case AdjustTab::Soften:
            UndoSoften(scanner.scan, edit, scanner.soften);
            break;
        case AdjustTab::Edit:
            UndoClip(scanner, reporter);
            break;
        case AdjustTab::Patch:
        case AdjustTab::Texture:
            break;
        }
    }
    Announce(scanner);
}

void SelectAdjustTab(Scanner& scanner, AdjustTab tab)
{
    SurfaceEditState& edit = scanner.surfaceEdit;
    edit.ActiveTab = tab;
    edit.UndoEnabled = false;
    if (tab == AdjustTab::Smooth)
        PrimeDepths(scanner.scan);
    else if (tab == AdjustTab::Soften)
        PrimeNormals(scanner.scan, edit);
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
}

} // namespace orvan
