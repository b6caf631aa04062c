#include "surface/OutlierFilters.h"

#include "surface/GridWalk.h"
#include "surface/VectorSupport.h"


namespace orvan {
namespace {

// Compares cell i with the one `step` cells further on (1: along x, columns: along y) and
// empties that one on a jump.
inline void JumpAt(ScanGrid& g, size_t i, size_t step, double threshold)
{
    const double c = g.Z[i];
    const double r = g.Z[i + step];
    if (c != NoValue && r != NoValue && (c - threshold > r || c + threshold < r))
        EmptyCell(g, i + step);
}

inline void RampAt(ScanGrid& g, size_t i, size_t step, double threshold)
{
    const double c = g.Z[i];
    if (c == NoValue)
        return;
    const double l = g.Z[i - step];
    const double r = g.Z[i + step];
    if (l != NoValue && r != NoValue && c - threshold > l && c + threshold < r)
        EmptyCell(g, i);
}

// The walked cells of row y: first index and count.
struct WalkRow {
    size_t first;
    int32_t cells;
};

WalkRow Walked(const ScanData& scan, int32_t y)
{
    return {scan.grid.Index(kWalkBorder, y), scan.FrameWidth - 2 * kWalkBorder + 1};
}

void JumpsInRow(ScanGrid& g, WalkRow row, size_t step, double threshold)
{
    for (int32_t k = 0; k < row.cells; ++k)
        JumpAt(g, row.first + static_cast<size_t>(k), step, threshold);
}

void RampsInRow(ScanGrid& g, WalkRow row, size_t step, double threshold)
{
    for (int32_t k = 0; k < row.cells; ++k)
        RampAt(g, row.first + static_cast<size_t>(k), step, threshold);
}

// The walk goes row by row: along x that is the required order; along y each column still sees
// its cells in ascending y, and columns do not interact.
void JumpsAlong(ScanData& scan, size_t step, double threshold)
{
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y)
        JumpsInRow(scan.grid, Walked(scan, y), step, threshold);
}

void RampsAlong(ScanData& scan, size_t step, double threshold)
{
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y)
        RampsInRow(scan.grid, Walked(scan, y), step, threshold);
}

double JumpThreshold(const ScanData& scan)
{
    return RoundHalfUp(scan.FrameWidth * 0.1);
}

double RampThreshold(const ScanData& scan)
{
    return RoundHalfUp(scan.FrameWidth * 0.05);
}

#if defined(ORVAN_SURFACE_AVX2)

// The vector rows test four cells at once and hand a group to the cell-by-cell code only when
// one of its cells would change; a change can only affect cells that come later in the walk.
ORVAN_TARGET_AVX2 void JumpsInRowAvx2(ScanGrid& g, WalkRow row, size_t step, double threshold)
{
    const double* z = g.Z.data();
    const __m256d none = _mm256_set1_pd(NoValue);
    const __m256d t = _mm256_set1_pd(threshold);
    int32_t k = 0;
    for (; k + 4 <= row.cells; k += 4) {
        const size_t i = row.first + static_cast<size_t>(k);
        const __m256d c = _mm256_loadu_pd(z + i);
        const __m256d r = _mm256_loadu_pd(z + i + step);
        const __m256d both = _mm256_and_pd(_mm256_cmp_pd(c, none, _CMP_NEQ_UQ), _mm256_cmp_pd(r, none, _CMP_NEQ_UQ));
        const __m256d jump = _mm256_or_pd(_mm256_cmp_pd(_mm256_sub_pd(c, t), r, _CMP_GT_OQ),
                                          _mm256_cmp_pd(_mm256_add_pd(c, t), r, _CMP_LT_OQ));
        if (_mm256_movemask_pd(_mm256_and_pd(both, jump)) == 0)
            continue;
        for (size_t m = 0; m < 4; ++m)
            JumpAt(g, i + m, step, threshold);
    }
    JumpsInRow(g, {row.first + static_cast<size_t>(k), row.cells - k}, step, threshold);
}

ORVAN_TARGET_AVX2 void RampsInRowAvx2(ScanGrid& g, WalkRow row, size_t step, double threshold)
{
    const double* z = g.Z.data();
    const __m256d none = _mm256_set1_pd(NoValue);
    const __m256d t = _mm256_set1_pd(threshold);
    int32_t k = 0;
    for (; k + 4 <= row.cells; k += 4) {
        const size_t i = row.first + static_cast<size_t>(k);
        const __m256d c = _mm256_loadu_pd(z + i);
        const __m256d l = _mm256_loadu_pd(z + i - step);
        const __m256d r = _mm256_loadu_pd(z + i + step);
        const __m256d all = _mm256_and_pd(_mm256_cmp_pd(c, none, _CMP_NEQ_UQ),
                                          _mm256_and_pd(_mm256_cmp_pd(l, none, _CMP_NEQ_UQ),
                                                        _mm256_cmp_pd(r, none, _CMP_NEQ_UQ)));
        const __m256d ramp = _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(c, t), l, _CMP_GT_OQ),
                                           _mm256_cmp_pd(_mm256_add_pd(c, t), r, _CMP_LT_OQ));
        if (_mm256_movemask_pd(_mm256_and_pd(all, ramp)) == 0)
            continue;
        for (size_t m = 0; m < 4; ++m)
            RampAt(g, i + m, step, threshold);
    }
    RampsInRow(g, {row.first + static_cast<size_t>(k), row.cells - k}, step, threshold);
}

// Both filters in one sweep over the grid. Row k of the sweep runs the four walks a few rows
// apart: jumps along x on row k, jumps along y from row k - 1, ramps along x on row k - 1 and
// ramps along y on row k - 2. Each of them then sees exactly the rows the four whole walks in
// turn would show it: a walk only reads rows that the earlier walks are done with and that the
// later walks have not reached yet.
void RemoveOutliersAvx2(ScanData& scan)
{
    ScanGrid& g = scan.grid;
    const size_t along_y = static_cast<size_t>(g.columns);
    const double jump = JumpThreshold(scan);
    const double ramp = RampThreshold(scan);
    const int32_t last = scan.FrameHeight - kWalkBorder;
    const auto walked = [last](int32_t y) { return y >= kWalkBorder && y <= last; };
    for (int32_t k = kWalkBorder; k <= last + 2; ++k) {
        if (walked(k))
            JumpsInRowAvx2(g, Walked(scan, k), 1, jump);
        if (walked(k - 1)) {
            JumpsInRowAvx2(g, Walked(scan, k - 1), along_y, jump);
            RampsInRowAvx2(g, Walked(scan, k - 1), 1, ramp);
        }
        if (walked(k - 2))
            RampsInRowAvx2(g, Walked(scan, k - 2), along_y, ramp);
    }
}

#endif

} // namespace

void RemoveDepthJumps(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const double threshold = JumpThreshold(scan);
    JumpsAlong(scan, 1, threshold);
    JumpsAlong(scan, static_cast<size_t>(scan.grid.columns), threshold);
}

void RemoveSteepRamps(ScanData& scan)
{
    if (!GridCoversFrame(scan))
        return;
    const double threshold = RampThreshold(scan);
    RampsAlong(scan, 1, threshold);
    RampsAlong(scan, static_cast<size_t>(scan.grid.columns), threshold);
}

void RemoveOutliers(ScanData& scan, KernelForm form)
{
#if defined(ORVAN_SURFACE_AVX2)
    if (form == KernelForm::Fast && ProcessorHasAvx2()) {
        if (GridCoversFrame(scan))
            RemoveOutliersAvx2(scan);
        return;
    }
#endif
    (void)form;
    RemoveDepthJumps(scan);
    RemoveSteepRamps(scan);
}

} // namespace orvan
