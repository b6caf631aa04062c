#include "surface/Patch.h"

#include "surface/GridWalk.h"
#include "surface/VectorSupport.h"

namespace orvan {

namespace {

// A gap along y starts at cell i: it is empty and the cell above it holds a depth.
inline bool GapAlongYAt(const ScanGrid& g, size_t i, size_t row)
{
    return g.Z[i] == NoValue && g.Z[i - row] != NoValue;
}

// Cells x0 .. x0 + 3 of row y, where at least one may start a gap. A gap call changes only its
// own column, so the others keep what the test saw.
inline void FillGapsAlongY(ScanData& scan, int32_t x0, int32_t x1, int32_t y)
{
    const size_t row = static_cast<size_t>(scan.grid.columns);
    for (int32_t x = x0; x < x1; ++x)
        if (GapAlongYAt(scan.grid, scan.grid.Index(x, y), row))
            FillGapAlongY(scan, x, y - 1);
}

#if defined(ORVAN_SURFACE_AVX2)

// Four cells at a time: most rows have no gap start at all.
ORVAN_TARGET_AVX2 void FillAlongYAvx2(ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    const size_t row = static_cast<size_t>(g.columns);
    const __m256d none = _mm256_set1_pd(NoValue);
    const int32_t last_x = scan.FrameWidth - kWalkBorder;
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y) {
        int32_t x = kWalkBorder;
        for (; x + 3 <= last_x; x += 4) {
            const double* z = g.Z.data() + g.Index(x, y);
            const __m256d gap = _mm256_and_pd(_mm256_cmp_pd(_mm256_loadu_pd(z), none, _CMP_EQ_OQ),
                                              _mm256_cmp_pd(_mm256_loadu_pd(z - row), none, _CMP_NEQ_UQ));
            if (_mm256_movemask_pd(gap) != 0)
                FillGapsAlongY(scan, x, x + 4, y);
        }
        FillGapsAlongY(scan, x, last_x + 1, y);
    }
}

#endif

} // namespace

void FillAlongY(ScanData& scan, KernelForm form)
{
    if (!GridCoversFrame(scan))
        return;
#if defined(ORVAN_SURFACE_AVX2)
    if (form == KernelForm::Fast && ProcessorHasAvx2())
        return FillAlongYAvx2(scan);
#endif
    (void)form;
    // Each gap call changes only its own column, so walking row by row keeps every column's
    // ascending order and gives the same grid as walking column by column.
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y)
        FillGapsAlongY(scan, kWalkBorder, scan.FrameWidth - kWalkBorder + 1, y);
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

namespace {

// Cells x0 .. x1 - 1 of row y in order.
void FillGapsAlongX(ScanData& scan, int32_t x0, int32_t x1, int32_t y)
{
    const ScanGrid& g = scan.grid;
    for (int32_t x = x0; x < x1; ++x) {
        const size_t i = g.Index(x, y);
        if (g.FilledAlongY[i] == 1 && g.FilledAlongX[i] == 0 && g.FilledAlongY[i - 1] == 0 &&
            g.FilledAlongX[i - 1] == 0 && g.Z[i - 1] != NoValue)
            FillGapAlongX(scan, x - 1, y);
    }
}

// Bytes p[0 .. 31] are all zero.
#if defined(ORVAN_SURFACE_AVX2)
ORVAN_TARGET_AVX2 bool AllZero32(const uint8_t* p)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return _mm256_testz_si256(v, v) != 0;
}
#else
bool AllZero32(const uint8_t* p)
{
    for (int k = 0; k < 32; ++k)
        if (p[k] != 0)
            return false;
    return true;
}
#endif

// Runs walk(x0, x1, y) over the walked cells of every row; with AVX2 blocks of 32 cells for
// which skip(first cell index) holds are left out.
template <typename Skip, typename Walk>
void WalkRowsSkipping(ScanData& scan, KernelForm form, Skip skip, Walk walk)
{
    const int32_t last_x = scan.FrameWidth - kWalkBorder;
    const bool fast = form == KernelForm::Fast && ProcessorHasAvx2();
    for (int32_t y = kWalkBorder; y <= scan.FrameHeight - kWalkBorder; ++y) {
        int32_t x = kWalkBorder;
        if (fast)
            for (; x + 31 <= last_x; x += 32)
                if (!skip(scan.grid.Index(x, y)))
                    walk(x, x + 32, y);
        walk(x, last_x + 1, y);
    }
}

} // namespace

void FillAlongX(ScanData& scan, KernelForm form)
{
    if (!GridCoversFrame(scan))
        return;
    // A run changes only its own row, so walking row by row (x ascending within each row) gives
    // the same grid as walking column by column. A cell not filled along y starts no run, and
    // runs leave FilledAlongY as it is.
    const uint8_t* filled = scan.grid.FilledAlongY.data();
    WalkRowsSkipping(
        scan, form, [filled](size_t i) { return AllZero32(filled + i); },
        [&scan](int32_t x0, int32_t x1, int32_t y) { FillGapsAlongX(scan, x0, x1, y); });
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

void PruneCells(ScanGrid& g, size_t first, size_t last, size_t step, double limit)
{
    for (size_t i = first; i < last; ++i) {
        const double c = g.Z[i];
        if (c == NoValue)
            continue;
        PruneNeighbour(g, c, i + step, limit);
        PruneNeighbour(g, c, i - step, limit);
    }
}

// Along y each cell touches only its own column, so the row-by-row walk keeps the order that
// matters (ascending y within every column). Only created cells are ever emptied, so a block
// none of whose neighbours was created has nothing to do.
void PruneAlong(ScanData& scan, size_t step, double limit, KernelForm form)
{
    ScanGrid& g = scan.grid;
    const uint8_t* created = g.FillCreated.data();
    WalkRowsSkipping(
        scan, form,
        [created, step](size_t i) {
            return step == 1 ? AllZero32(created + i - 1) && AllZero32(created + i + 1)
                             : AllZero32(created + i - step) && AllZero32(created + i + step);
        },
        [&g, step, limit](int32_t x0, int32_t x1, int32_t y) {
            PruneCells(g, g.Index(x0, y), g.Index(x1, y), step, limit);
        });
}

} // namespace

void PruneFillsAlongX(ScanData& scan, int32_t patchDistanceLimit, KernelForm form)
{
    if (GridCoversFrame(scan))
        PruneAlong(scan, 1, patchDistanceLimit, form);
}

void PruneFillsAlongY(ScanData& scan, int32_t patchDistanceLimit, KernelForm form)
{
    if (GridCoversFrame(scan))
        PruneAlong(scan, static_cast<size_t>(scan.grid.columns), patchDistanceLimit, form);
}

void Patch(ScanData& scan, int32_t patchDistanceLimit, KernelForm form)
{
    FillAlongY(scan, form);
    FillAlongX(scan, form);
    PruneFillsAlongX(scan, patchDistanceLimit, form);
    PruneFillsAlongY(scan, patchDistanceLimit, form);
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
