/*
 * Manages the one scan's grid planes and surface arrays. Allocation sizes each plane to the grid's
 * cell count and fills it with its reset value, reset refills a sub-rectangle, and free releases
 * the planes and clears the allocation flags. The undo planes and PrimeZ are not made with the
 * grid. EnsureUndoPlanes and EnsurePrimePlane create them on first use, and ResetScanGrid skips
 * the undo planes while they are empty. The surface checks compare entry counts against the
 * budgets in the header.
 */
#include "scan/ScanData.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace orvan {

bool AllocateScanGrid(ScanData& scan, int32_t columns, int32_t rows)
{
    ScanGrid& g = scan.grid;
    // Negative sizes become zero, which gives an empty grid.
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    g.columns = columns;
    g.rows = rows;
    const size_t n = g.CellCount();
    // Each plane is filled once, with the values ResetScanGrid gives it.
    for (auto* plane : {&g.X, &g.Y, &g.Z})
        plane->assign(n, NoValue);
    // These are released, not filled, until EnsureUndoPlanes or EnsurePrimePlane makes them again.
    for (auto* plane : {&g.UndoX, &g.UndoY, &g.UndoZ, &g.PrimeZ})
        ReleasePlane(*plane);
    for (auto* plane : {&g.TexR, &g.TexG, &g.TexB})
        plane->assign(n, kResetColour);
    g.Samples.assign(n, NoValueInt);
    for (auto* plane : {&g.HasData, &g.FilledAlongY, &g.FilledAlongX, &g.FillCreated})
        plane->assign(n, uint8_t{0});
    for (auto* plane : {&g.FrameR, &g.FrameG, &g.FrameB})
        plane->assign(n, uint8_t{kResetColour});
    g.FrameSum.assign(n, kResetFrameSum);
    g.ColumnProfile.assign(static_cast<size_t>(columns), ProfileCell{});
    g.RowProfile.assign(static_cast<size_t>(rows), ProfileCell{});
    scan.GridAllocated = true;
    return true;
}

void ResetScanGrid(ScanGrid& g, int32_t columns, int32_t rows)
{
    // Sizes beyond the grid are clamped to it, so a caller may pass larger values.
    columns = std::clamp(columns, 0, g.columns);
    rows = std::clamp(rows, 0, g.rows);
    for (int32_t y = 0; y < rows; ++y) {
        // Only the first columns cells of each row are touched, and PrimeZ is never reset here.
        const size_t first = g.Index(0, y);
        const size_t last = first + static_cast<size_t>(columns);
        for (auto* plane : {&g.X, &g.Y, &g.Z, &g.UndoX, &g.UndoY, &g.UndoZ})
            if (!plane->empty())
                std::fill(plane->begin() + first, plane->begin() + last, NoValue);
        for (auto* plane : {&g.TexR, &g.TexG, &g.TexB})
            std::fill(plane->begin() + first, plane->begin() + last, kResetColour);
        std::fill(g.Samples.begin() + first, g.Samples.begin() + last, NoValueInt);
        for (auto* plane : {&g.HasData, &g.FilledAlongY, &g.FilledAlongX, &g.FillCreated})
            std::fill(plane->begin() + first, plane->begin() + last, uint8_t{0});
        for (auto* plane : {&g.FrameR, &g.FrameG, &g.FrameB})
            std::fill(plane->begin() + first, plane->begin() + last, uint8_t{kResetColour});
        std::fill(g.FrameSum.begin() + first, g.FrameSum.begin() + last, kResetFrameSum);
    }
    for (int32_t x = 0; x < columns; ++x)
        g.ColumnProfile[static_cast<size_t>(x)] = ProfileCell{};
    for (int32_t y = 0; y < rows; ++y)
        g.RowProfile[static_cast<size_t>(y)] = ProfileCell{};
}

void EnsureUndoPlanes(ScanGrid& g)
{
    for (auto* plane : {&g.UndoX, &g.UndoY, &g.UndoZ})
        if (plane->empty())
            plane->assign(g.CellCount(), NoValue);
}

void EnsurePrimePlane(ScanGrid& g)
{
    // This plane is filled with 0.0, not with NoValue as the undo planes are; an existing plane is
    // kept as it is.
    if (g.PrimeZ.empty())
        g.PrimeZ.assign(g.CellCount(), 0.0);
}

bool StartEmptyScan(ScanData& scan, int32_t frameWidth, int32_t frameHeight)
{
    // The new frame size is stored first, and both old allocations are freed before the grid is
    // sized from it.
    scan.FrameWidth = frameWidth;
    scan.FrameHeight = frameHeight;
    FreeScanGrid(scan);
    FreeSurface(scan);
    return AllocateScanGrid(scan, frameWidth + GridMargin, frameHeight + GridMargin);
}

void FreeScanGrid(ScanData& scan)
{
    if (!scan.GridAllocated)
        return;
    ScanGrid& g = scan.grid;
    for (auto* plane : {&g.X, &g.Y, &g.Z, &g.UndoX, &g.UndoY, &g.UndoZ, &g.PrimeZ})
        ReleasePlane(*plane);
    for (auto* plane : {&g.TexR, &g.TexG, &g.TexB, &g.Samples})
        ReleasePlane(*plane);
    for (auto* plane : {&g.HasData, &g.FilledAlongY, &g.FilledAlongX, &g.FillCreated, &g.FrameR,
                        &g.FrameG, &g.FrameB})
        ReleasePlane(*plane);
    ReleasePlane(g.FrameSum);
    ReleasePlane(g.ColumnProfile);
    ReleasePlane(g.RowProfile);
    g.columns = 0;
    g.rows = 0;
    scan.GridAllocated = false;
}

int32_t CountPopulatedCells(const ScanGrid& g, int32_t width, int32_t height)
{
    width = std::clamp(width, 0, g.columns);
    height = std::clamp(height, 0, g.rows);
    // The count starts at 10, not 0, and EstimateSurfaceSize takes the 10 off again; three points
    // in the frame give 13.
    int32_t count = 10;
    for (int32_t y = 0; y < height; ++y) {
        const double* row = g.X.data() + g.Index(0, y);
        for (int32_t x = 0; x < width; ++x)
            count += row[x] != NoValue ? 1 : 0;
    }
    return count;
}

bool AllocateSurface(ScanData& scan)
{
    // Every surface build sizes the arrays for its own vertices and triangles; until then the
    // surface is an empty list.
    ResetSurface(scan.surface);
    scan.SurfaceAllocated = true;
    return true;
}

void ResetSurface(Surface& s)
{
    s.Triangles = 0;
    s.NormalsSoftened = false;
}

void FreeSurface(ScanData& scan)
{
    if (!scan.SurfaceAllocated)
        return;
    Surface& s = scan.surface;
    ReleasePlane(s.Vertices);
    ReleasePlane(s.TexCoords);
    ReleasePlane(s.Normals);
    ReleasePlane(s.Corners);
    ResetSurface(s);
    scan.SurfaceAllocated = false;
}

int32_t EstimateSurfaceSize(ScanData& scan, bool clearFlag)
{
    // With 1,000,000 points, 6 x (1,000,010 - 10) = 6,000,000, which is below 6,291,456, so the
    // flag is cleared when clearFlag is set. This method never sets the flag.
    const int32_t k = 6 * (CountPopulatedCells(scan.grid, scan.FrameWidth, scan.FrameHeight) - 10);
    if (k < kSurfaceBudgetPoints && clearFlag)
        scan.SurfaceTooLarge = false;
    return k;
}

int32_t CountSurfaceTriangles(const Surface& s)
{
    // The count is bounded both by Triangles (a negative value counts as zero) and by the corners
    // present: Triangles 10 with 24 corners gives 8.
    const size_t listed = std::min(static_cast<size_t>(std::max(s.Triangles, 0)), s.Corners.size() / 3);
    return static_cast<int32_t>(std::min<size_t>(listed, kMaxCountedTriangles));
}

void UpdateSurfaceBudget(ScanData& scan)
{
    // Computed in double, so a large frame cannot overflow int32. A 720 x 576 frame gives
    // 2,488,320, which is below 8,178,892.8, so the flag is cleared; unlike EstimateSurfaceSize,
    // this sets the flag either way.
    const double worst = 6.0 * scan.FrameWidth * static_cast<double>(scan.FrameHeight);
    scan.SurfaceTooLarge = !(worst < kSurfaceBudgetFrame);
}

} // namespace orvan
