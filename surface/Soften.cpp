#include "surface/Soften.h"

#include <algorithm>
#include <cstddef>

#include "core/Rounding.h"
#include "scan/ScanGrid.h"

namespace orvan {
namespace {

inline bool Has(const TVector3d& n)
{
    return n.X != NoValue;
}

inline const TVector3d& Or(const TVector3d& value, const TVector3d& fallback)
{
    return Has(value) ? value : fallback;
}

void PrepareNormalGrid(const ScanData& scan, SurfaceEditState& state)
{
    EnsureNormalGrid(state.Normals, scan.FrameWidth + GridMargin, scan.FrameHeight + GridMargin);
}

// The frame's cells that the kernels visit, limited to the normal grid.
int32_t VisitedColumns(const NormalGrid& normals, int32_t frameWidth)
{
    return std::min(frameWidth, normals.columns);
}
int32_t VisitedRows(const NormalGrid& normals, int32_t frameHeight)
{
    return std::min(frameHeight, normals.rows);
}

// The cell of a triangle's first vertex, or nullptr when it lies outside the normal grid.
TNormalCell* FirstVertexCell(NormalGrid& normals, const TVector3d& a)
{
    const int32_t x = RoundHalfUp(a.X);
    const int32_t y = RoundHalfUp(a.Y);
    if (!normals.Contains(x, y))
        return nullptr;
    return &normals.cells[normals.Index(x, y)];
}

// The number of listed triangles (not capped like CountSurfaceTriangles).
size_t ListedTriangles(const Surface& surface)
{
    return std::min(static_cast<size_t>(std::max(surface.Triangles, 0)), surface.Corners.size() / 3);
}

// Each triangle's first corner := the working normal of its cell, and the triangles take the
// normals of their first corners from here on. When no cell holds a normal (nothing softened
// yet) the triangles keep theirs; a triangle whose cell holds none keeps its normal through its
// first corner.
void NormalsBackToSurface(Surface& surface, NormalGrid& normals)
{
    const size_t n = ListedTriangles(surface);
    const auto cellOf = [&](size_t i) -> const TNormalCell* {
        const TNormalCell* cell = FirstVertexCell(normals, surface.A(i));
        return cell != nullptr && Has(cell->N) ? cell : nullptr;
    };
    bool any = false;
    for (size_t i = 0; i < n && !any; ++i)
        any = cellOf(i) != nullptr;
    if (!any)
        return;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t a = surface.CornerA(i);
        if (const TNormalCell* cell = cellOf(i))
            surface.Normals[a] = cell->N;
        else if (!surface.NormalsSoftened)
            surface.Normals[a] = surface.Normal(i);
    }
    surface.NormalsSoftened = true;
}

inline TVector3d Mean3(const TVector3d& p, const TVector3d& c, const TVector3d& n)
{
    return {(p.X + c.X + n.X) / 3, (p.Y + c.Y + n.Y) / 3, (p.Z + c.Z + n.Z) / 3};
}

inline TVector3d Mean5(const TVector3d& p2, const TVector3d& p1, const TVector3d& c,
                       const TVector3d& n1, const TVector3d& n2)
{
    return {(p2.X + p1.X + c.X + n1.X + n2.X) / 5, (p2.Y + p1.Y + c.Y + n1.Y + n2.Y) / 5,
            (p2.Z + p1.Z + c.Z + n1.Z + n2.Z) / 5};
}

// Runs a kernel over the frame: `along` is 1 for x or the row length for y; index and count
// are the cell's position along that direction and the number of cells there.
template <typename Kernel>
void Walk(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight, bool alongX, Kernel kernel)
{
    const int32_t w = VisitedColumns(normals, frameWidth);
    const int32_t h = VisitedRows(normals, frameHeight);
    const ptrdiff_t step = alongX ? 1 : normals.columns;
    // Row by row: along y each column still sees its cells in ascending y and a cell's new
    // value depends only on its own column.
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            TNormalCell* cell = &normals.cells[normals.Index(x, y)];
            if (!Has(cell->N))
                continue;
            kernel(cell, step, alongX ? x : y, alongX ? w : h);
        }
    }
}

void LowKernel(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight, bool alongX)
{
    Walk(normals, frameWidth, frameHeight, alongX, [](TNormalCell* cell, ptrdiff_t step, int32_t at, int32_t count) {
        const TVector3d& c = cell->N;
        const TVector3d& p = at >= 1 ? Or(cell[-step].N, c) : c;
        const TVector3d& n = at + 1 < count ? Or(cell[step].N, c) : c;
        cell->N = Mean3(p, c, n);
    });
}

void HighKernel(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight, bool alongX)
{
    Walk(normals, frameWidth, frameHeight, alongX, [](TNormalCell* cell, ptrdiff_t step, int32_t at, int32_t count) {
        const TVector3d& c = cell->N;
        const TVector3d& p1 = at >= 1 ? Or(cell[-step].N, c) : c;
        const TVector3d& p2 = at >= 2 ? Or(cell[-2 * step].N, p1) : c;
        const TVector3d& n1 = at + 1 < count ? Or(cell[step].N, c) : c;
        const TVector3d& n2 = at + 2 < count ? Or(cell[2 * step].N, n1) : c;
        cell->N = Mean5(p2, p1, c, n1, n2);
    });
}

} // namespace

void SoftenNormalsHorzLow(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight)
{
    LowKernel(normals, frameWidth, frameHeight, true);
}

void SoftenNormalsVertLow(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight)
{
    LowKernel(normals, frameWidth, frameHeight, false);
}

void SoftenNormalsHorzHigh(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight)
{
    HighKernel(normals, frameWidth, frameHeight, true);
}

void SoftenNormalsVertHigh(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight)
{
    HighKernel(normals, frameWidth, frameHeight, false);
}

void SubtractPrimedNormals(NormalGrid& normals, int32_t frameWidth, int32_t frameHeight)
{
    const int32_t w = VisitedColumns(normals, frameWidth);
    const int32_t h = VisitedRows(normals, frameHeight);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            TNormalCell& cell = normals.cells[normals.Index(x, y)];
            // Cells never primed, or without a normal, would mix in the sentinel.
            if (!Has(cell.N) || !Has(cell.PrimeN))
                continue;
            const TVector3d& p = cell.PrimeN;
            cell.N = {(2 * p.X + cell.N.X) / 3, (2 * p.Y + cell.N.Y) / 3, (2 * p.Z + cell.N.Z) / 3};
        }
    }
}

void Soften(ScanData& scan, SurfaceEditState& state, SoftenHistory& history)
{
    if (!scan.SurfaceAllocated)
        return;
    PrepareNormalGrid(scan, state);
    NormalGrid& normals = state.Normals;
    Surface& surface = scan.surface;
    const int32_t w = scan.FrameWidth;
    const int32_t h = scan.FrameHeight;

    const size_t n = ListedTriangles(surface);
    for (size_t i = 0; i < n; ++i) {
        const TVector3d& a = surface.A(i);
        if (a.Y == NoValue)
            continue;
        if (TNormalCell* cell = FirstVertexCell(normals, a))
            cell->N = surface.Normal(i);
    }

    const FilterBoxes& boxes = state.SoftenBoxes;
    if (boxes.Any()) {
        for (int32_t y = 0; y < VisitedRows(normals, h); ++y)
            for (int32_t x = 0; x < VisitedColumns(normals, w); ++x) {
                TNormalCell& cell = normals.cells[normals.Index(x, y)];
                cell.UndoN = cell.N;
            }
    }

    history.Count = std::clamp(history.Count, 0, kSoftenHistoryLastEntry);
    SoftenHistoryEntry& entry = history.Entries[static_cast<size_t>(history.Count)];
    const auto record = [](bool ran) { return ran ? 1 : -1; };
    entry = {record(boxes.HorzLow), record(boxes.VertLow), record(boxes.HorzHigh),
             record(boxes.VertHigh), record(boxes.SubtractData)};
    if (boxes.HorzLow)
        SoftenNormalsHorzLow(normals, w, h);
    if (boxes.VertLow)
        SoftenNormalsVertLow(normals, w, h);
    if (boxes.HorzHigh)
        SoftenNormalsHorzHigh(normals, w, h);
    if (boxes.VertHigh)
        SoftenNormalsVertHigh(normals, w, h);
    if (boxes.SubtractData)
        SubtractPrimedNormals(normals, w, h);
    if (!boxes.Any())
        return; // the all -1 entry is overwritten by the next pass

    NormalsBackToSurface(surface, normals);
    history.Count = std::min(history.Count + 1, kSoftenHistoryLastEntry);
}

void UndoSoften(ScanData& scan, SurfaceEditState& state, SoftenHistory& history)
{
    if (!scan.SurfaceAllocated)
        return;
    PrepareNormalGrid(scan, state);
    NormalGrid& normals = state.Normals;
    for (int32_t y = 0; y < VisitedRows(normals, scan.FrameHeight); ++y)
        for (int32_t x = 0; x < VisitedColumns(normals, scan.FrameWidth); ++x) {
            TNormalCell& cell = normals.cells[normals.Index(x, y)];
            cell.N = cell.UndoN;
        }
    NormalsBackToSurface(scan.surface, normals);
    if (history.Count >= 1 && history.Count <= kSoftenHistoryEntries)
        history.Entries[static_cast<size_t>(history.Count - 1)].fill(NoValueInt);
}

void PrimeNormals(ScanData& scan, SurfaceEditState& state)
{
    if (!scan.SurfaceAllocated)
        return;
    AllocateNormalGrid(state.Normals, scan.FrameWidth + GridMargin, scan.FrameHeight + GridMargin);
    Surface& surface = scan.surface;
    const size_t n = ListedTriangles(surface);
    for (size_t i = 0; i < n; ++i) {
        if (TNormalCell* cell = FirstVertexCell(state.Normals, surface.A(i)))
            cell->PrimeN = surface.Normal(i);
    }
}

} // namespace orvan
