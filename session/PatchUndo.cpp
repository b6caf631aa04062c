/*
 * Keeps one undo level for a patch rebuild. SavePatchForUndo puts the grid's points into the
 * grid's shared undo copies and copies the three patch flag planes of the frame's cells into the
 * Scanner's PatchUndo. UndoPatch writes both back and rebuilds the surface, and ForgetPatchUndo
 * clears the copy. The planes are packed row by row, so they hold FrameWidth × FrameHeight entries
 * even when the grid rows are longer.
 */
#include "session/PatchUndo.h"

#include <algorithm>

#include "session/Scanner.h"
#include "session/SurfaceCommands.h"
#include "surface/Clip.h"
#include "surface/GridWalk.h"

namespace orvan {
namespace {

// Calls copy with the grid index i and a packed index k that counts up over the frame row by row.
// For a 3×2 frame, k runs 0..5, while i restarts at Index(0, y) for each row.
template <typename Copy>
void ForEachFrameCell(const ScanData& scan, Copy copy)
{
    const ScanGrid& g = scan.grid;
    size_t k = 0;
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        const size_t first = g.Index(0, y);
        for (size_t i = first; i < first + static_cast<size_t>(scan.FrameWidth); ++i)
            copy(i, k++);
    }
}

} // namespace

void SavePatchForUndo(Scanner& scanner)
{
    ScanData& scan = scanner.scan;
    PatchUndo& undo = scanner.patchUndo;
    // Clears first, so a frame the grid does not cover leaves no copy at all, and UndoPatch then
    // returns false.
    ForgetPatchUndo(scanner);
    if (!GridCoversFrame(scan))
        return;
    SaveGridForUndo(scan);
    const size_t cells = static_cast<size_t>(scan.FrameWidth) * static_cast<size_t>(scan.FrameHeight);
    undo.filledAlongY.resize(cells);
    undo.filledAlongX.resize(cells);
    undo.fillCreated.resize(cells);
    const ScanGrid& g = scan.grid;
    ForEachFrameCell(scan, [&](size_t i, size_t k) {
        undo.filledAlongY[k] = g.FilledAlongY[i];
        undo.filledAlongX[k] = g.FilledAlongX[i];
        undo.fillCreated[k] = g.FillCreated[i];
    });
    undo.width = scan.FrameWidth;
    undo.height = scan.FrameHeight;
}

bool UndoPatch(Scanner& scanner, Reporter& reporter)
{
    ScanData& scan = scanner.scan;
    const PatchUndo& undo = scanner.patchUndo;
    // A width of 0 means there is no copy. A frame size changed since the save is refused too,
    // because the packed planes would no longer line up with the grid rows.
    if (undo.width == 0 || undo.width != scan.FrameWidth || undo.height != scan.FrameHeight ||
        !GridCoversFrame(scan))
        return false;
    RestoreGridFromUndo(scan);
    ScanGrid& g = scan.grid;
    ForEachFrameCell(scan, [&](size_t i, size_t k) {
        g.FilledAlongY[i] = undo.filledAlongY[k];
        g.FilledAlongX[i] = undo.filledAlongX[k];
        g.FillCreated[i] = undo.fillCreated[k];
    });
    // The build patches the grid when the copy was patched and unpatches it when not, which
    // leaves it as the copy holds it; the check box keeps what the user set.
    SurfaceEditState& edit = scanner.surfaceEdit;
    const bool autoPatch = edit.AutoPatch;
    edit.AutoPatch = std::find(undo.fillCreated.begin(), undo.fillCreated.end(), 1) != undo.fillCreated.end();
    BuildSurface(scanner, reporter, Winding::Standard);
    edit.AutoPatch = autoPatch;
    return true;
}

void ForgetPatchUndo(Scanner& scanner)
{
    scanner.patchUndo = {};
}

} // namespace orvan
