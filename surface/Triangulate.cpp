#include "surface/Triangulate.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>
#include <new>
#include <stdexcept>

#include "surface/FaceNormals.h"
#include "surface/GridWalk.h"
#include "surface/TexCoords.h"
#include "surface/TriangleColumns.h"
#include "surface/VectorSupport.h"

namespace orvan {
namespace {

void ReleaseSurfaceArrays(Surface& s)
{
    ReleasePlane(s.SurfVertA);
    ReleasePlane(s.SurfVertB);
    ReleasePlane(s.SurfVertC);
    ReleasePlane(s.SurfNormal);
    ReleasePlane(s.SurfTexA);
    ReleasePlane(s.SurfTexB);
    ReleasePlane(s.SurfTexC);
    ReleasePlane(s.SurfColumn);
    s.SurfCapacity = 0;
}

// Resets the entries from `first` to the end, as ResetSurface does for all of them.
void ResetEntriesFrom(Surface& s, size_t first)
{
    const TVector3d empty{NoValue, NoValue, NoValue};
    const TTexCoord emptyTex{NoValue, NoValue};
    const auto from = [first](auto& a) { return a.begin() + static_cast<std::ptrdiff_t>(std::min(first, a.size())); };
    for (auto* a : {&s.SurfVertA, &s.SurfVertB, &s.SurfVertC, &s.SurfNormal})
        std::fill(from(*a), a->end(), empty);
    for (auto* a : {&s.SurfTexA, &s.SurfTexB, &s.SurfTexC})
        std::fill(from(*a), a->end(), emptyTex);
    std::fill(from(s.SurfColumn), s.SurfColumn.end(), NoValueInt);
}

// Writes triangles into the surface arrays at given entries.
class TriangleWriter {
public:
    // With a mapping, each triangle also gets its normal and texture coordinates.
    TriangleWriter(const ScanGrid& g, Surface& s, const TexCoordMapping* shading)
        : x_(g.X.data()), z_(g.Z.data()), s_(s), shading_(shading)
    {
    }

    // Cells a, b, c lie in rows ya, yb, yc.
    void Emit(size_t entry, int32_t column, size_t a, int32_t ya, size_t b, int32_t yb, size_t c, int32_t yc)
    {
        const TVector3d va = Vertex(a, ya);
        const TVector3d vb = Vertex(b, yb);
        const TVector3d vc = Vertex(c, yc);
        s_.SurfVertA[entry] = va;
        s_.SurfVertB[entry] = vb;
        s_.SurfVertC[entry] = vc;
        s_.SurfColumn[entry] = column;
        if (shading_ != nullptr) {
            s_.SurfNormal[entry] = FaceNormal(va, vb, vc);
            s_.SurfTexA[entry] = shading_->At(va);
            s_.SurfTexB[entry] = shading_->At(vb);
            s_.SurfTexC[entry] = shading_->At(vc);
        }
    }

private:
    // The vertex y is the grid row, not the cell's stored Y.
    TVector3d Vertex(size_t i, int32_t y) const { return {x_[i], static_cast<double>(y), z_[i]}; }

    const double* x_;
    const double* z_;
    Surface& s_;
    const TexCoordMapping* shading_;
};

} // namespace

namespace {

#if defined(ORVAN_SURFACE_AVX2)

// CountPopulatedCells four cells at a time.
ORVAN_TARGET_AVX2 int32_t CountPopulatedCellsAvx2(const ScanGrid& g, int32_t width, int32_t height)
{
    width = std::clamp(width, 0, g.columns);
    height = std::clamp(height, 0, g.rows);
    const __m256d none = _mm256_set1_pd(NoValue);
    __m256i lanes = _mm256_setzero_si256(); // each lane counts down by one per populated cell
    int64_t count = 10;
    for (int32_t y = 0; y < height; ++y) {
        const double* row = g.X.data() + g.Index(0, y);
        int32_t x = 0;
        for (; x + 4 <= width; x += 4)
            lanes = _mm256_add_epi64(lanes, _mm256_castpd_si256(_mm256_cmp_pd(_mm256_loadu_pd(row + x), none, _CMP_NEQ_UQ)));
        for (; x < width; ++x)
            count += row[x] != NoValue ? 1 : 0;
    }
    alignas(32) int64_t sums[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), lanes);
    return static_cast<int32_t>(count - (sums[0] + sums[1] + sums[2] + sums[3]));
}

#endif

int32_t CountPoints(const ScanData& scan, KernelForm form)
{
#if defined(ORVAN_SURFACE_AVX2)
    if (form == KernelForm::Fast && ProcessorHasAvx2())
        return CountPopulatedCellsAvx2(scan.grid, scan.FrameWidth, scan.FrameHeight);
#endif
    (void)form;
    return CountPopulatedCells(scan.grid, scan.FrameWidth, scan.FrameHeight);
}

void PrepareSurfaceArrays(ScanData& scan, KernelForm form)
{
    Surface& s = scan.surface;
    // At most two triangles start at each populated cell, so twice the populated count (which
    // includes 10 spare cells) always leaves the terminator in place.
    const auto n = static_cast<size_t>(2 * static_cast<int64_t>(CountPoints(scan, form)));
    try {
        const size_t held = s.SurfColumn.capacity();
        const bool reuse = held >= n && n >= held / 4 && s.SurfVertA.capacity() >= n &&
                           s.SurfVertB.capacity() >= n && s.SurfVertC.capacity() >= n &&
                           s.SurfNormal.capacity() >= n && s.SurfTexA.capacity() >= n &&
                           s.SurfTexB.capacity() >= n && s.SurfTexC.capacity() >= n;
        if (!reuse)
            ReleaseSurfaceArrays(s);
        for (auto* a : {&s.SurfVertA, &s.SurfVertB, &s.SurfVertC, &s.SurfNormal})
            a->resize(n);
        for (auto* a : {&s.SurfTexA, &s.SurfTexB, &s.SurfTexC})
            a->resize(n);
        s.SurfColumn.resize(n);
        s.SurfCapacity = static_cast<int32_t>(n);
        scan.SurfaceAllocated = true;
    } catch (const std::bad_alloc&) {
        ReleaseSurfaceArrays(s); // the memory budget checks are the user's guard
    } catch (const std::length_error&) {
        ReleaseSurfaceArrays(s);
    }
}

} // namespace

void PrepareSurfaceArrays(ScanData& scan)
{
    PrepareSurfaceArrays(scan, KernelForm::Reference);
}

void ClearTriangleList(Surface& s)
{
    if (!s.SurfColumn.empty())
        s.SurfColumn[0] = NoValueInt;
    if (!s.SurfVertA.empty())
        s.SurfVertA[0] = {NoValue, NoValue, NoValue};
}

namespace {

// Columns are walked one after the other, each in the winding's row order, so the list holds
// all triangles of column 5 first, then of column 6, and so on.
int32_t Triangulate(ScanData& scan, Winding winding, const TexCoordMapping* shading, KernelForm form)
{
    PrepareSurfaceArrays(scan, form);
    Surface& s = scan.surface;
    // Room is kept for the terminator; the arrays always have it (two entries per populated
    // cell and spares) unless their allocation failed.
    const size_t limit = s.SurfColumn.empty() ? 0 : s.SurfColumn.size() - 1;
    size_t count = 0;
    if (GridCoversFrame(scan)) {
        const ScanGrid& g = scan.grid;
        const double* px = g.X.data();
        const bool standard = winding == Winding::Standard;
        const ptrdiff_t other_row = standard ? g.columns : -g.columns;
        const int32_t first_y = kWalkBorder;
        const int32_t last_y = scan.FrameHeight - kWalkBorder;
        TriangleWriter out(g, s, shading);
        std::unique_ptr<TriangleColumns> fast;
        if (shading != nullptr && form == KernelForm::Fast)
            fast = TriangleColumns::Make(g, s, *shading, winding, scan.FrameHeight);
        // A column adds at most two triangles per row; the fast walk also needs one spare entry.
        const auto most_per_column = static_cast<size_t>(2 * std::max(0, last_y - first_y + 1)) + 1;
        for (int32_t x = kWalkBorder; x <= scan.FrameWidth - kWalkBorder; ++x) {
            if (fast && count + most_per_column <= limit) {
                count = fast->Column(x, count);
                continue;
            }
            for (int32_t step = 0; step <= last_y - first_y; ++step) {
                const int32_t y = standard ? first_y + step : last_y - step;
                const int32_t y_other = standard ? y + 1 : y - 1;
                const size_t a = g.Index(x, y);
                const size_t c = static_cast<size_t>(static_cast<ptrdiff_t>(a) + other_row) + 1;
                if (px[a] == NoValue || px[a + 1] == NoValue || px[c] == NoValue)
                    continue;
                if (count >= limit)
                    break;
                out.Emit(count++, x, a, y, a + 1, y, c, y_other);
                if (px[c - 1] != NoValue && count < limit)
                    out.Emit(count++, x, a, y, c, y_other, c - 1, y_other);
            }
        }
    }
    ResetEntriesFrom(s, count);
    return static_cast<int32_t>(count);
}

} // namespace

int32_t TriangulateGrid(ScanData& scan, Winding winding)
{
    return Triangulate(scan, winding, nullptr, KernelForm::Reference);
}

int32_t TriangulateWithNormalsAndTexCoords(ScanData& scan, Winding winding, const ScanFileState& texture,
                                           KernelForm form)
{
    const TexCoordMapping shading(texture, scan.FrameWidth, scan.FrameHeight);
    return Triangulate(scan, winding, &shading, form);
}

} // namespace orvan
