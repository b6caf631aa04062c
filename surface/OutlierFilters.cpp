#include "surface/OutlierFilters.h"

#include "surface/GridWalk.h"

namespace orvan {
namespace {

// Compares each cell with the one `step` cells further on (1: along x, columns: along y) and
// empties that one on a jump. The walk goes row by row: along x that is the required order;
// along y each column still sees its cells in ascending y, and columns do not interact.
void RemoveJumpsAlong(ScanData& scan, size_t step, double threshold)
{
    ScanGrid& g = scan.grid;
    const double* z = g.Z.data();
    const int32_t last_x = scan.FrameWidth - kWalkBorder;
    const int32_t last_y = scan.FrameHeight - kWalkBorder;
    for (int32_t y = kWalkBorder; y <= last_y; ++y) {
        for (int32_t x = kWalkBorder; x <= last_x; ++x) {
            const size_t i = g.Index(x, y);
            const double c = z[i];
            const double r = z[i + step];
            if (c != NoValue && r != NoValue && (c - threshold > r || c + threshold < r))
                EmptyCell(g, i + step);
        }
    }
}

void RemoveRampsAlong(ScanData& scan, size_t step, double threshold)
{
    ScanGrid& g = scan.grid;
    const double* z = g.Z.data();
    const int32_t last_x = scan.FrameWidth - kWalkBorder;
    const int32_t last_y = scan.FrameHeight - kWalkBorder;
    for (int32_t y = kWalkBorder; y <= last_y; ++y) {
        for (int32_t x = kWalkBorder; x <= last_x; ++x) {
            const size_t i = g.Index(x, y);
            const double c = z[i];
            if (c == NoValue)
                continue;
            const double l = z[i - step];
            const double r = z[i + step];
            if (l != NoValue && r != NoValue && c - threshold > l && c + threshold < r)
                EmptyCell(g, i);
        }
    }
}

} // namespace

void RemoveDepthJumps(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const double threshold = RoundHalfUp(scan.FrameWidth * 0.1);
    RemoveJumpsAlong(scan, 1, threshold);
    RemoveJumpsAlong(scan, static_cast<size_t>(scan.grid.columns), threshold);
}

void RemoveSteepRamps(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const double threshold = RoundHalfUp(scan.FrameWidth * 0.05);
    RemoveRampsAlong(scan, 1, threshold);
    RemoveRampsAlong(scan, static_cast<size_t>(scan.grid.columns), threshold);
}

} // namespace orvan
