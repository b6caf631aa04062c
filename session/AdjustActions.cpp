#include "session/AdjustActions.h"

#include "session/PatchUndo.h"
#include "session/SurfaceCommands.h"
#include "session/TextureCommands.h"
#include "surface/Smooth.h"
#include "surface/Soften.h"
#include "session/UnsavedWork.h"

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
    // Whether the model changed, and whether "Undo" has something to bring back: a press with
    // nothing selected leaves it off, so that it cannot restore a stale or empty copy.
    bool edited = false;
    bool undoable = true;
    switch (edit.ActiveTab) {
    case AdjustTab::Patch:
        if (surface) {
            SavePatchForUndo(scanner);
            BuildSurface(scanner, reporter, Winding::Standard);
            edited = true;
        }
        break;
    case AdjustTab::Smooth:
        if (edit.SmoothBoxes.Any()) {
            BuildSurface(scanner, reporter, Winding::Standard);
            edited = true;
        } else {
            reporter.ShowStatus(StatusField::AppMessage, kNothingSelectedText);
            undoable = false;
        }
        break;
    case AdjustTab::Soften:
        if (!edit.SoftenBoxes.Any()) {
            reporter.ShowStatus(StatusField::AppMessage, kNothingSelectedText);
            undoable = false;
        } else if (surface) {
            scanner.view.ViewDirty = false;
            Soften(scanner.scan, edit, scanner.soften);
            edited = true;
        }
        break;
    case AdjustTab::Edit:
        ApplyClip(scanner, reporter);
        edited = true;
        break;
    case AdjustTab::Texture:
        if (surface) {
            ApplyTextureAdjustments(scanner, reporter);
            edited = true;
        }
        break;
    }
    edit.UndoEnabled = undoable;
    if (edited)
        MarkModelEdited(scanner);
    Announce(scanner);
}

void AdjustUndo(Scanner& scanner, Reporter& reporter)
{
    SurfaceEditState& edit = scanner.surfaceEdit;
    edit.UndoEnabled = false;
    if (scanner.scan.SurfaceAllocated) {
        switch (edit.ActiveTab) {
        case AdjustTab::Patch:
            UndoPatch(scanner, reporter);
            break;
        case AdjustTab::Smooth:
            RebuildSurfaceAfterUndo(scanner, reporter);
            break;
        case AdjustTab::Soften:
            UndoSoften(scanner.scan, edit, scanner.soften);
            break;
        case AdjustTab::Edit:
            UndoClip(scanner, reporter);
            break;
        case AdjustTab::Texture:
            break;
        }
        MarkModelEdited(scanner);
    }
    Announce(scanner);
}

void ForgetAdjustUndo(Scanner& scanner)
{
    scanner.surfaceEdit.UndoEnabled = false;
    ForgetPatchUndo(scanner);
    ++scanner.revisions.page;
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
