#pragma once
// The one scan held in memory: frame size, grid and surface, with their allocation, reset and
// the 32-bit memory budget.

#include <cstdint>

#include "core/Rounding.h"
#include "scan/ScanGrid.h"
#include "scan/Surface.h"

namespace orvan {

// Worst-case surface entries (6 x width x height) at or above which a 32-bit process could not
// hold the surface of a frame size.
inline constexpr double kSurfaceBudgetFrame = 8178892.8;
// Surface entries (6 x populated cells) at or above which the surface is refused.
inline constexpr int32_t kSurfaceBudgetPoints = 6291456;
// CountSurfaceTriangles stops here.
inline constexpr int32_t kMaxCountedTriangles = 5000000;

struct ScanData {
    int32_t FrameWidth = 720;
    int32_t FrameHeight = 576;
    ScanGrid grid;
    Surface surface;
    bool GridAllocated = false;
    bool SurfaceAllocated = false;
    bool SurfaceTooLarge = false;
};

// Sizes the grid to columns x rows cells and resets every cell. Callers pass
// FrameWidth + GridMargin and FrameHeight + GridMargin.
bool AllocateScanGrid(ScanData& scan, int32_t columns, int32_t rows);
// Stores the reset values into every cell x < columns, y < rows (margins and profiles included).
void ResetScanGrid(ScanGrid& grid, int32_t columns, int32_t rows);
void FreeScanGrid(ScanData& scan);
// A new frame size: FrameWidth x FrameHeight, the surface freed and an empty grid of that size
// with its margins. False when the grid cannot be allocated.
bool StartEmptyScan(ScanData& scan, int32_t frameWidth, int32_t frameHeight);
// 10 + the number of cells x < width, y < height that hold a point.
int32_t CountPopulatedCells(const ScanGrid& grid, int32_t width, int32_t height);

// An empty surface, ready for a build (which sizes the arrays for its vertices and triangles).
bool AllocateSurface(ScanData& scan);
// Empties the triangle list; the arrays keep their memory.
void ResetSurface(Surface& surface);
void FreeSurface(ScanData& scan);
// 6 x populated cells of the frame; clears SurfaceTooLarge when below the budget and clearFlag.
int32_t EstimateSurfaceSize(ScanData& scan, bool clearFlag);
// The number of listed triangles, at most kMaxCountedTriangles.
int32_t CountSurfaceTriangles(const Surface& surface);

// Sets SurfaceTooLarge from the worst case of the current frame size (at video start).
void UpdateSurfaceBudget(ScanData& scan);

} // namespace orvan
