#include "session/AdjustActions.h"

#include "session/SurfaceCommands.h"
#include "surface/Smooth.h"
#include "surface/Soften.h"

namespace orvan {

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
            scanner.Events().ApplyTextureAdjustments();
        break;
    }
    scanner.view.ViewDirty = true;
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
    scanner.view.ViewDirty = true;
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
    scanner.view.ViewDirty = true;
}

} // namespace orvan
