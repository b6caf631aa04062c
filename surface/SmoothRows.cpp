#include "surface/SmoothRows.h"

#include <algorithm>

#include "surface/SmoothCells.h"
#include "surface/VectorSupport.h"

namespace orvan {

#if defined(ORVAN_SURFACE_AVX2)

namespace {

ORVAN_TARGET_AVX2 inline __m256d Or4(__m256d value, __m256d fallback)
{
    return _mm256_blendv_pd(value, fallback, _mm256_cmp_pd(value, _mm256_set1_pd(NoValue), _CMP_EQ_OQ));
}

// The new depth where the cell holds one, else the cell as it was.
ORVAN_TARGET_AVX2 inline __m256d Keep(__m256d c, __m256d smoothed)
{
    return _mm256_blendv_pd(smoothed, c, _mm256_cmp_pd(c, _mm256_set1_pd(NoValue), _CMP_EQ_OQ));
}

// Reach 1: Vert. Low, three cells; reach 2: Vert. High, five cells.
// Rows y0 .. y1 - 1 of the kernel along y.
template <int Reach>
ORVAN_TARGET_AVX2 void SmoothVertRows(ScanData& scan, int32_t y0, int32_t y1, double* undo)
{
    ScanGrid& g = scan.grid;
    const size_t row = static_cast<size_t>(g.columns);
    const int32_t w = scan.FrameWidth;
    const int32_t h = scan.FrameHeight;
    const __m256d divisor = _mm256_set1_pd(Reach == 1 ? 3.0 : 5.0);
    for (int32_t y = y0; y < y1; ++y) {
        double* z = g.Z.data() + g.Index(0, y);
        double* saved = undo != nullptr ? undo + g.Index(0, y) : nullptr;
        const bool p1 = y >= 1, p2 = y >= 2, n1 = y + 1 < h, n2 = y + 2 < h;
        int32_t x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m256d c = _mm256_loadu_pd(z + x);
            if (saved != nullptr)
                _mm256_storeu_pd(saved + x, c);
            const __m256d prev1 = p1 ? Or4(_mm256_loadu_pd(z + x - row), c) : c;
            const __m256d next1 = n1 ? Or4(_mm256_loadu_pd(z + x + row), c) : c;
            __m256d sum;
            if constexpr (Reach == 1) {
                sum = _mm256_add_pd(_mm256_add_pd(prev1, c), next1);
            } else {
                const __m256d prev2 = p2 ? Or4(_mm256_loadu_pd(z + x - 2 * row), prev1) : prev1;
                const __m256d next2 = n2 ? Or4(_mm256_loadu_pd(z + x + 2 * row), next1) : next1;
                sum = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(_mm256_add_pd(prev2, prev1), c), next1), next2);
            }
            _mm256_storeu_pd(z + x, Keep(c, _mm256_div_pd(sum, divisor)));
        }
        for (; x < w; ++x) {
            if (saved != nullptr)
                saved[x] = z[x];
            if constexpr (Reach == 1)
                VertLowCell(g.Z.data(), g.Index(x, y), row, y, h);
            else
                VertHighCell(g.Z.data(), g.Index(x, y), row, y, h);
        }
    }
}

// Four rows, one per lane: rows[r] points at the row's first cell.
struct RowGroup {
    double* rows[4];
};

ORVAN_TARGET_AVX2 inline void Transpose4(__m256d& a, __m256d& b, __m256d& c, __m256d& d)
{
    const __m256d t0 = _mm256_unpacklo_pd(a, b);
    const __m256d t1 = _mm256_unpackhi_pd(a, b);
    const __m256d t2 = _mm256_unpacklo_pd(c, d);
    const __m256d t3 = _mm256_unpackhi_pd(c, d);
    a = _mm256_permute2f128_pd(t0, t2, 0x20);
    b = _mm256_permute2f128_pd(t1, t3, 0x20);
    c = _mm256_permute2f128_pd(t0, t2, 0x31);
    d = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// Cell x of the group's four rows as one vector.
ORVAN_TARGET_AVX2 inline __m256d Column(const RowGroup& g, int32_t x)
{
    return _mm256_set_pd(g.rows[3][x], g.rows[2][x], g.rows[1][x], g.rows[0][x]);
}

// Cells x .. x + 3 of the group's rows as four column vectors (col[k] = cell x + k of each row).
ORVAN_TARGET_AVX2 inline void LoadColumns(const RowGroup& g, int32_t x, __m256d* col)
{
    col[0] = _mm256_loadu_pd(g.rows[0] + x);
    col[1] = _mm256_loadu_pd(g.rows[1] + x);
    col[2] = _mm256_loadu_pd(g.rows[2] + x);
    col[3] = _mm256_loadu_pd(g.rows[3] + x);
    Transpose4(col[0], col[1], col[2], col[3]);
}

ORVAN_TARGET_AVX2 inline void StoreColumns(const RowGroup& g, int32_t x, __m256d* col)
{
    Transpose4(col[0], col[1], col[2], col[3]);
    _mm256_storeu_pd(g.rows[0] + x, col[0]);
    _mm256_storeu_pd(g.rows[1] + x, col[1]);
    _mm256_storeu_pd(g.rows[2] + x, col[2]);
    _mm256_storeu_pd(g.rows[3] + x, col[3]);
}

constexpr int32_t kGroups = 6;
constexpr int32_t kBlockRows = 4 * kGroups;

// Reach 1: Horz. Low; reach 2: Horz. High. The first Reach columns and those whose next
// neighbours would pass the last column go cell by cell; the cells between, four columns at a
// time, carry the new depths of the previous one or two columns in vectors.
// The kBlockRows rows from y0 of a kernel along x.
template <int Reach>
ORVAN_TARGET_AVX2 void SmoothHorzBlock(ScanData& scan, int32_t y0)
{
    ScanGrid& g = scan.grid;
    const int32_t w = scan.FrameWidth;
    const __m256d divisor = _mm256_set1_pd(Reach == 1 ? 3.0 : 5.0);
    const auto cell = [w](double* z, int32_t x) {
        if constexpr (Reach == 1)
            HorzLowCell(z, x, w);
        else
            HorzHighCell(z, x, w);
    };
    RowGroup group[kGroups];
    for (int32_t k = 0; k < kGroups; ++k)
        for (int32_t r = 0; r < 4; ++r)
            group[k].rows[r] = g.Z.data() + g.Index(0, y0 + 4 * k + r);
    int32_t x = 0;
    for (; x < Reach && x < w; ++x)
        for (const RowGroup& rg : group)
            for (double* z : rg.rows)
                cell(z, x);
    if (x + 3 + Reach < w) {
        __m256d prev1[kGroups], prev2[kGroups];
        for (int32_t k = 0; k < kGroups; ++k) {
            prev1[k] = Column(group[k], x - 1);
            prev2[k] = Reach == 2 ? Column(group[k], x - 2) : prev1[k];
        }
        // Cells x .. x + 7 of each group: this step's four and the next step's, whose old
        // depths are the neighbours ahead.
        __m256d col[kGroups][8];
        for (int32_t k = 0; k < kGroups; ++k)
            LoadColumns(group[k], x, col[k]);
        for (; x + 3 + Reach < w; x += 4) {
            for (int32_t k = 0; k < kGroups; ++k)
                LoadColumns(group[k], x + 4, col[k] + 4);
            for (int32_t m = 0; m < 4; ++m) {
                for (int32_t k = 0; k < kGroups; ++k) {
                    const __m256d c = col[k][m];
                    const __m256d p1 = Or4(prev1[k], c);
                    const __m256d n1 = Or4(col[k][m + 1], c);
                    __m256d sum;
                    if constexpr (Reach == 1) {
                        sum = _mm256_add_pd(_mm256_add_pd(p1, c), n1);
                    } else {
                        const __m256d p2 = Or4(prev2[k], p1);
                        const __m256d n2 = Or4(col[k][m + 2], n1);
                        sum = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(_mm256_add_pd(p2, p1), c), n1), n2);
                    }
                    const __m256d fresh = Keep(c, _mm256_div_pd(sum, divisor));
                    prev2[k] = prev1[k];
                    prev1[k] = fresh;
                    col[k][m] = fresh;
                }
            }
            for (int32_t k = 0; k < kGroups; ++k) {
                StoreColumns(group[k], x, col[k]);
                for (int32_t m = 0; m < 4; ++m)
                    col[k][m] = col[k][m + 4];
            }
        }
    }
    for (; x < w; ++x)
        for (const RowGroup& rg : group)
            for (double* z : rg.rows)
                cell(z, x);
}

// The rows y0 .. y1 - 1 of a kernel along x, cell by cell.
template <int Reach>
void SmoothHorzRowsByCell(ScanData& scan, int32_t y0, int32_t y1)
{
    const int32_t w = scan.FrameWidth;
    for (int32_t y = y0; y < y1; ++y) {
        double* z = scan.grid.Z.data() + scan.grid.Index(0, y);
        for (int32_t x = 0; x < w; ++x) {
            if constexpr (Reach == 1)
                HorzLowCell(z, x, w);
            else
                HorzHighCell(z, x, w);
        }
    }
}

template <int Reach>
int32_t SmoothHorzRows(ScanData& scan)
{
    const int32_t blocks = scan.FrameHeight / kBlockRows;
    for (int32_t b = 0; b < blocks; ++b)
        SmoothHorzBlock<Reach>(scan, b * kBlockRows);
    return blocks * kBlockRows;
}

} // namespace

bool SmoothRowsAvailable()
{
    return ProcessorHasAvx2();
}

void SmoothVertLowRows(ScanData& scan, double* undo)
{
    SmoothVertRows<1>(scan, 0, scan.FrameHeight, undo);
}

void SmoothVertHighRows(ScanData& scan)
{
    SmoothVertRows<2>(scan, 0, scan.FrameHeight, nullptr);
}

// The kernels run a few rows apart in one sweep down the grid, each where the kernels before it
// are done with every row it reads and the kernels after it have not yet read the rows it
// writes: with B = kBlockRows, Vert. Low through row r + B before Horz. Low changes rows
// r .. r + B - 1 (Vert. Low reads one row on), Vert. High through row r + B - 3 after that (it
// reads two rows on), and Horz. High on the block before, which Vert. High no longer reads.
// Each kernel thus sees the depths it would see running over the whole grid in turn, while the
// rows are still cached.
void SmoothAllRows(ScanData& scan, const FilterBoxes& boxes, double* undo)
{
    const int32_t h = scan.FrameHeight;
    int32_t low_done = 0, high_done = 0; // rows done by the kernels along y
    const auto vert_low_to = [&](int32_t y) {
        y = std::min(y, h);
        if (boxes.VertLow && y > low_done)
            SmoothVertRows<1>(scan, low_done, y, undo);
        low_done = std::max(low_done, y);
    };
    const auto vert_high_to = [&](int32_t y) {
        y = std::min(y, h);
        if (boxes.VertHigh && y > high_done)
            SmoothVertRows<2>(scan, high_done, y, nullptr);
        high_done = std::max(high_done, y);
    };
    const int32_t blocks = h / kBlockRows;
    for (int32_t b = 0; b < blocks; ++b) {
        const int32_t r = b * kBlockRows;
        vert_low_to(r + kBlockRows + 1);
        if (boxes.HorzLow)
            SmoothHorzBlock<1>(scan, r);
        vert_high_to(r + kBlockRows - 2);
        if (boxes.HorzHigh && b > 0)
            SmoothHorzBlock<2>(scan, r - kBlockRows);
    }
    const int32_t rest = blocks * kBlockRows;
    vert_low_to(h);
    if (boxes.HorzLow)
        SmoothHorzRowsByCell<1>(scan, rest, h);
    vert_high_to(h);
    if (boxes.HorzHigh) {
        if (blocks > 0)
            SmoothHorzBlock<2>(scan, rest - kBlockRows);
        SmoothHorzRowsByCell<2>(scan, rest, h);
    }
}

int32_t SmoothHorzLowRows(ScanData& scan)
{
    return SmoothHorzRows<1>(scan);
}

int32_t SmoothHorzHighRows(ScanData& scan)
{
    return SmoothHorzRows<2>(scan);
}

#else

bool SmoothRowsAvailable()
{
    return false;
}

void SmoothVertLowRows(ScanData&, double*) {}
void SmoothAllRows(ScanData&, const FilterBoxes&, double*) {}
void SmoothVertHighRows(ScanData&) {}
int32_t SmoothHorzLowRows(ScanData&)
{
    return 0;
}
int32_t SmoothHorzHighRows(ScanData&)
{
    return 0;
}

#endif

} // namespace orvan
