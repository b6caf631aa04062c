#include "surface/Smooth.h"

#include <algorithm>

#include "surface/GridWalk.h"

namespace orvan {
namespace {

inline double Or(double value, double fallback)
{
    return value != NoValue ? value : fallback;
}

// Runs cell(rowDepths, x) for every cell of the frame, x ascending within each row. Along x each
// new depth waits for the one before it, but rows do not depend on each other, so a block of
// rows is walked side by side to keep several of those chains in flight at once.
template <typename Cell>
void ForEachCellAlongX(ScanData& scan, Cell cell)
{
    constexpr int32_t kRowsAtOnce = 8;
    ScanGrid& g = scan.grid;
    const int32_t w = scan.FrameWidth;
    const int32_t h = scan.FrameHeight;
    for (int32_t y0 = 0; y0 < h; y0 += kRowsAtOnce) {
        const int32_t rows = std::min(kRowsAtOnce, h - y0);
        double* z[kRowsAtOnce];
        for (int32_t r = 0; r < rows; ++r)
            z[r] = g.Z.data() + g.Index(0, y0 + r);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t r = 0; r < rows; ++r)
                cell(z[r], x);
    }
}

// Runs cell(z, i, y) for every cell of the frame in memory order, i being the cell's index in
// z = the depth plane; neighbours along y are i -/+ the grid's row length.
template <typename Cell>
void ForEachCellAlongY(ScanData& scan, Cell cell)
{
    ScanGrid& g = scan.grid;
    double* z = g.Z.data();
    for (int32_t y = 0; y < scan.FrameHeight; ++y)
        for (int32_t x = 0; x < scan.FrameWidth; ++x)
            cell(z, g.Index(x, y), y);
}

// The kernels along y walk row by row: that still visits every column in ascending y, and a
// cell's new depth depends only on its own column.

} // namespace

void SmoothDepthsVertLow(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const size_t row = static_cast<size_t>(scan.grid.columns);
    const int32_t h = scan.FrameHeight;
    ForEachCellAlongY(scan, [row, h](double* z, size_t i, int32_t y) {
        const double c = z[i];
        if (c == NoValue)
            return;
        const double p = y > 0 ? Or(z[i - row], c) : c;
        const double n = y + 1 < h ? Or(z[i + row], c) : c;
        z[i] = (p + c + n) / 3;
    });
}

void SmoothDepthsHorzLow(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const int32_t w = scan.FrameWidth;
    ForEachCellAlongX(scan, [w](double* z, int32_t x) {
        const double c = z[x];
        if (c == NoValue)
            return;
        // The first column takes its previous neighbour from the last column.
        const double p = Or(x > 0 ? z[x - 1] : z[w - 1], c);
        const double n = x + 1 < w ? Or(z[x + 1], c) : c;
        z[x] = (p + c + n) / 3;
    });
}

void SmoothDepthsVertHigh(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const size_t row = static_cast<size_t>(scan.grid.columns);
    const int32_t h = scan.FrameHeight;
    ForEachCellAlongY(scan, [row, h](double* z, size_t i, int32_t y) {
        const double c = z[i];
        if (c == NoValue)
            return;
        const double p1 = y >= 1 ? Or(z[i - row], c) : c;
        const double p2 = y >= 2 ? Or(z[i - 2 * row], p1) : p1;
        const double n1 = y + 1 < h ? Or(z[i + row], c) : c;
        const double n2 = y + 2 < h ? Or(z[i + 2 * row], n1) : n1;
        z[i] = (p2 + p1 + c + n1 + n2) / 5;
    });
}

void SmoothDepthsHorzHigh(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const int32_t w = scan.FrameWidth;
    ForEachCellAlongX(scan, [w](double* z, int32_t x) {
        const double c = z[x];
        if (c == NoValue)
            return;
        // Left of the first two columns the last two columns stand in.
        const double p1 = x >= 1 ? Or(z[x - 1], c) : Or(z[w - 1], c);
        const double p2 = x >= 2 ? Or(z[x - 2], p1) : Or(w >= 2 ? z[w - 2] : NoValue, Or(z[w - 1], c));
        const double n1 = x + 1 < w ? Or(z[x + 1], c) : c;
        const double n2 = x + 2 < w ? Or(z[x + 2], n1) : c;
        z[x] = (p2 + p1 + c + n1 + n2) / 5;
    });
}

void SubtractPrimedDepths(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    ScanGrid& g = scan.grid;
    EnsurePrimePlane(g);
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        double* z = g.Z.data() + g.Index(0, y);
        const double* prime = g.PrimeZ.data() + g.Index(0, y);
        for (int32_t x = 0; x < scan.FrameWidth; ++x) {
            // A cell emptied since the prime (or filled since) would get a made-up depth from
            // the sentinel; such cells keep their value.
            if (z[x] != NoValue && prime[x] != NoValue)
                z[x] = (2 * prime[x] + 3 * z[x]) / 5;
        }
    }
}

namespace {

void CopyFramePlane(const ScanData& scan, const Plane<double>& from, Plane<double>& to)
{
    if (!GridCoversFrame(scan))
        return;
    const ScanGrid& g = scan.grid;
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        const size_t first = g.Index(0, y);
        std::copy(from.begin() + static_cast<std::ptrdiff_t>(first),
                  from.begin() + static_cast<std::ptrdiff_t>(first + static_cast<size_t>(scan.FrameWidth)),
                  to.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

} // namespace

void PrimeDepths(ScanData& scan)
{
    EnsurePrimePlane(scan.grid);
    CopyFramePlane(scan, scan.grid.Z, scan.grid.PrimeZ);
}

void SaveDepthsForUndo(ScanData& scan)
{
    EnsureUndoPlanes(scan.grid);
    CopyFramePlane(scan, scan.grid.Z, scan.grid.UndoZ);
}

void Smooth(ScanData& scan, const FilterBoxes& boxes)
{
    if (!boxes.Any())
        return;
    SaveDepthsForUndo(scan);
    if (boxes.VertLow)
        SmoothDepthsVertLow(scan);
    if (boxes.HorzLow)
        SmoothDepthsHorzLow(scan);
    if (boxes.VertHigh)
        SmoothDepthsVertHigh(scan);
    if (boxes.HorzHigh)
        SmoothDepthsHorzHigh(scan);
    if (boxes.SubtractData)
        SubtractPrimedDepths(scan);
}

} // namespace orvan
