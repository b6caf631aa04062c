#include "surface/Patch.h"

#include "surface/GridWalk.h"

namespace orvan {

void FillAlongY(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const ScanGrid& g = scan.grid;
    const size_t row = static_cast<size_t>(g.columns);
    // Each gap call changes only its own column, so walking row by row keeps every column's
    // ascending order and gives the same grid as walking column by column.
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y) {
        for (int32_t x = kWalkBorder; x <= scan.FrameWidth - kWalkBorder; ++x) {
            const size_t i = g.Index(x, y);
            if (g.Z[i] == NoValue && g.Z[i - row] != NoValue)
                FillGapAlongY(scan, x, y - 1);
        }
    }
}

void FillGapAlongY(ScanData& scan, int32_t x, int32_t s)
{
    ScanGrid& g = scan.grid;
    const int32_t last = scan.FrameHeight - 1;
    if (!GridCoversFrame(scan) || x < 0 || x >= scan.FrameWidth || s < 0 || s >= last)
        return;
    int32_t e = s + 1;
    while (g.Z[g.Index(x, e)] == NoValue && e < last)
        ++e;
    if (e == last)
        return; // the gap runs to the end of the column
    const double start = g.Z[g.Index(x, s)];
    const double slope = (g.Z[g.Index(x, e)] - start) / (e - s);
    for (int32_t j = s; j <= e; ++j) {
        const size_t i = g.Index(x, j);
        g.Z[i] = start + (j - s) * slope;
        g.FilledAlongY[i] = 1;
        g.Y[i] = j;
        g.X[i] = x;
        if (j != s && j != e)
            g.FillCreated[i] = 1;
    }
}

void FillAlongX(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const ScanGrid& g = scan.grid;
    // A run changes only its own row, so walking row by row (x ascending within each row) gives
    // the same grid as walking column by column.
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y) {
        for (int32_t x = kWalkBorder; x <= scan.FrameWidth - kWalkBorder; ++x) {
            const size_t i = g.Index(x, y);
            if (g.FilledAlongY[i] == 1 && g.FilledAlongX[i] == 0 && g.FilledAlongY[i - 1] == 0 &&
                g.FilledAlongX[i - 1] == 0 && g.Z[i - 1] != NoValue)
                FillGapAlongX(scan, x - 1, y);
        }
    }
}

// The run starts at the measured cell s and goes on through the cells of row y that were filled
// along y and not yet along x, ending at the first other cell e (at the latest at column
// FrameWidth - 2; it does not wrap to the left border). When e holds a depth, every cell j of
// s .. e gets the mean of its current depth and the straight line from s to e,
// Z(s) + (j - s) x (Z(e) - Z(s)) / (e - s), so the two end cells keep their depths and the
// along-y fills in between are pulled halfway toward the along-x line. All cells of the run are
// marked FilledAlongX and get integer X, Y. An interior cell keeps FillCreated as the along-y
// fill left it: created cells stay marked, while a measured cell (an end cell of an along-y run)
// stays unmarked, so that Unpatch never deletes a measured point.
void FillGapAlongX(ScanData& scan, int32_t s, int32_t y)
{
    ScanGrid& g = scan.grid;
    const int32_t last = scan.FrameWidth - 2;
    if (!GridCoversFrame(scan) || y < 0 || y >= scan.FrameHeight || s < 0 || s >= last)
        return;
    int32_t e = s + 1;
    while (g.FilledAlongY[g.Index(e, y)] == 1 && e < last && g.FilledAlongX[g.Index(e, y)] == 0)
        ++e;
    const double end = g.Z[g.Index(e, y)];
    if (end == NoValue)
        return;
    const double start = g.Z[g.Index(s, y)];
    const double slope = (end - start) / (e - s);
    for (int32_t j = s; j <= e; ++j) {
        const size_t i = g.Index(j, y);
        const double line = start + (j - s) * slope;
        g.Z[i] = (line + g.Z[i]) / 2;
        g.FilledAlongX[i] = 1;
        g.Y[i] = y;
        g.X[i] = j;
    }
}

namespace {

// Empties the created cell at n when it differs from c by more than the limit.
inline void PruneNeighbour(ScanGrid& g, double c, size_t n, double limit)
{
    if (g.FillCreated[n] == 1 && (c - limit > g.Z[n] || c + limit < g.Z[n]))
        EmptyCell(g, n);
}

void PruneAlong(ScanData& scan, size_t step, double limit)
{
    ScanGrid& g = scan.grid;
    // Along y each cell touches only its own column, so the row-by-row walk keeps the order
    // that matters (ascending y within every column).
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y) {
        for (int32_t x = kWalkBorder; x <= scan.FrameWidth - kWalkBorder; ++x) {
            const size_t i = g.Index(x, y);
            const double c = g.Z[i];
            if (c == NoValue)
                continue;
            PruneNeighbour(g, c, i + step, limit);
            PruneNeighbour(g, c, i - step, limit);
        }
    }
}

} // namespace

void PruneFillsAlongX(ScanData& scan, int32_t patchDistanceLimit)
{
    if (GridCoversFrame(scan))
        PruneAlong(scan, 1, patchDistanceLimit);
}

void PruneFillsAlongY(ScanData& scan, int32_t patchDistanceLimit)
{
    if (GridCoversFrame(scan))
        PruneAlong(scan, static_cast<size_t>(scan.grid.columns), patchDistanceLimit);
}

void Patch(ScanData& scan, int32_t patchDistanceLimit)
{
    FillAlongY(scan);
    FillAlongX(scan);
    PruneFillsAlongX(scan, patchDistanceLimit);
    PruneFillsAlongY(scan, patchDistanceLimit);
}

void Unpatch(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    ScanGrid& g = scan.grid;
    for (int32_t y = 0; y <= scan.FrameHeight; ++y) {
        for (int32_t x = 0; x <= scan.FrameWidth; ++x) {
            const size_t i = g.Index(x, y);
            if (g.FillCreated[i] != 1)
                continue;
            EmptyCell(g, i);
            if (!g.UndoZ.empty())
                g.UndoZ[i] = NoValue;
        }
    }
}

std::string PatchDistanceLimitText(int32_t position)
{
    return "Patch Distance Limit " + std::to_string(position);
}

} // namespace orvan
