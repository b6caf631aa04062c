#include "surface/Smooth.h"

#include <algorithm>

#include "surface/GridWalk.h"
#include "surface/SmoothCells.h"
#include "surface/SmoothRows.h"

namespace orvan {
namespace {

// Runs cell(rowDepths, x) for every cell of rows y0 .. y1 - 1, x ascending within each row.
// Along x each new depth waits for the one before it, but rows do not depend on each other, so
// a block of rows is walked side by side to keep several of those chains in flight at once.
template <typename Cell>
void ForEachCellAlongX(ScanData& scan, int32_t y0, int32_t y1, Cell cell)
{
    constexpr int32_t kRowsAtOnce = 8;
    ScanGrid& g = scan.grid;
    const int32_t w = scan.FrameWidth;
    for (; y0 < y1; y0 += kRowsAtOnce) {
        const int32_t rows = std::min(kRowsAtOnce, y1 - y0);
        double* z[kRowsAtOnce];
        for (int32_t r = 0; r < rows; ++r)
            z[r] = g.Z.data() + g.Index(0, y0 + r);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t r = 0; r < rows; ++r)
                cell(z[r], x);
    }
}

// Runs cell(z, i, y) for every cell of the frame in memory order, i being the cell's index in
// z = the depth plane; neighbours along y are i -/+ the grid's row length. That still visits
// every column in ascending y, and a cell's new depth depends only on its own column.
template <typename Cell>
void ForEachCellAlongY(ScanData& scan, Cell cell)
{
    ScanGrid& g = scan.grid;
    double* z = g.Z.data();
    for (int32_t y = 0; y < scan.FrameHeight; ++y)
        for (int32_t x = 0; x < scan.FrameWidth; ++x)
            cell(z, g.Index(x, y), y);
}

bool UseFastForm(KernelForm form)
{
    return form == KernelForm::Fast && SmoothRowsAvailable();
}

} // namespace

void SmoothDepthsVertLow(ScanData& scan, KernelForm form)
{
    if (!GridCoversFrame(scan))
        return;
    if (UseFastForm(form))
        return SmoothVertLowRows(scan);
    const size_t row = static_cast<size_t>(scan.grid.columns);
    const int32_t h = scan.FrameHeight;
    ForEachCellAlongY(scan, [row, h](double* z, size_t i, int32_t y) { VertLowCell(z, i, row, y, h); });
}

void SmoothDepthsHorzLow(ScanData& scan, KernelForm form)
{
    if (!GridCoversFrame(scan))
        return;
    const int32_t w = scan.FrameWidth;
    const int32_t done = UseFastForm(form) ? SmoothHorzLowRows(scan) : 0;
    ForEachCellAlongX(scan, done, scan.FrameHeight, [w](double* z, int32_t x) { HorzLowCell(z, x, w); });
}

void SmoothDepthsVertHigh(ScanData& scan, KernelForm form)
{
    if (!GridCoversFrame(scan))
        return;
    if (UseFastForm(form))
        return SmoothVertHighRows(scan);
    const size_t row = static_cast<size_t>(scan.grid.columns);
    const int32_t h = scan.FrameHeight;
    ForEachCellAlongY(scan, [row, h](double* z, size_t i, int32_t y) { VertHighCell(z, i, row, y, h); });
}

void SmoothDepthsHorzHigh(ScanData& scan, KernelForm form)
{
    if (!GridCoversFrame(scan))
        return;
    const int32_t w = scan.FrameWidth;
    const int32_t done = UseFastForm(form) ? SmoothHorzHighRows(scan) : 0;
    ForEachCellAlongX(scan, done, scan.FrameHeight, [w](double* z, int32_t x) { HorzHighCell(z, x, w); });
}

void SmoothDepthsVertLow(ScanData& scan)
{
    SmoothDepthsVertLow(scan, KernelForm::Fast);
}

void SmoothDepthsHorzLow(ScanData& scan)
{
    SmoothDepthsHorzLow(scan, KernelForm::Fast);
}

void SmoothDepthsVertHigh(ScanData& scan)
{
    SmoothDepthsVertHigh(scan, KernelForm::Fast);
}

void SmoothDepthsHorzHigh(ScanData& scan)
{
    SmoothDepthsHorzHigh(scan, KernelForm::Fast);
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

void Smooth(ScanData& scan, const FilterBoxes& boxes, KernelForm form)
{
    if (!boxes.Any())
        return;
    if (UseFastForm(form) && GridCoversFrame(scan)) {
        // Vert. Low, when checked, saves each depth for undo as it reads it: one walk less.
        if (boxes.VertLow)
            EnsureUndoPlanes(scan.grid);
        else
            SaveDepthsForUndo(scan);
        SmoothAllRows(scan, boxes, boxes.VertLow ? scan.grid.UndoZ.data() : nullptr);
    } else {
        SaveDepthsForUndo(scan);
        if (boxes.VertLow)
            SmoothDepthsVertLow(scan, form);
        if (boxes.HorzLow)
            SmoothDepthsHorzLow(scan, form);
        if (boxes.VertHigh)
            SmoothDepthsVertHigh(scan, form);
        if (boxes.HorzHigh)
            SmoothDepthsHorzHigh(scan, form);
    }
    if (boxes.SubtractData)
        SubtractPrimedDepths(scan);
}

} // namespace orvan
