#pragma once
// Small scans for the surface tests: a Scanner with an allocated grid of a chosen frame size and
// helpers to place points.

#include "session/Scanner.h"

namespace orvan::testing {

inline Scanner MakeScanner(int32_t width, int32_t height)
{
    Scanner s;
    s.scan.FrameWidth = width;
    s.scan.FrameHeight = height;
    AllocateScanGrid(s.scan, width + GridMargin, height + GridMargin);
    s.surfaceEdit.Clip = ResetClipLimits(width, height);
    s.file.ModelFileLoaded = true;
    return s;
}

// A measured point at cell (x, y) with depth z (stored image x and y are the cell's own).
inline void SetPoint(ScanData& scan, int32_t x, int32_t y, double z)
{
    const size_t i = scan.grid.Index(x, y);
    scan.grid.X[i] = x;
    scan.grid.Y[i] = y;
    scan.grid.Z[i] = z;
    scan.grid.HasData[i] = 1;
}

inline double Z(const ScanData& scan, int32_t x, int32_t y)
{
    return scan.grid.Z[scan.grid.Index(x, y)];
}

inline size_t Cell(const ScanData& scan, int32_t x, int32_t y)
{
    return scan.grid.Index(x, y);
}

} // namespace orvan::testing
