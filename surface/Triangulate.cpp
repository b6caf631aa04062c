#include "surface/Triangulate.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "surface/GridWalk.h"

namespace orvan {
namespace {

template <typename T>
void Release(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

void ReleaseSurfaceArrays(Surface& s)
{
    Release(s.SurfVertA);
    Release(s.SurfVertB);
    Release(s.SurfVertC);
    Release(s.SurfNormal);
    Release(s.SurfTexA);
    Release(s.SurfTexB);
    Release(s.SurfTexC);
    Release(s.SurfColumn);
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

// Writes triangles into the surface arrays, never past the entry kept for the terminator.
class TriangleWriter {
public:
    TriangleWriter(const ScanGrid& g, Surface& s)
        : x_(g.X.data()), z_(g.Z.data()), s_(s),
          limit_(s.SurfColumn.empty() ? 0 : s.SurfColumn.size() - 1)
    {
    }

    bool Full() const { return count_ >= limit_; }
    size_t Count() const { return count_; }

    // Cells a, b, c lie in rows ya, yb, yc.
    void Emit(int32_t column, size_t a, int32_t ya, size_t b, int32_t yb, size_t c, int32_t yc)
    {
        if (Full())
            return;
        s_.SurfVertA[count_] = Vertex(a, ya);
        s_.SurfVertB[count_] = Vertex(b, yb);
        s_.SurfVertC[count_] = Vertex(c, yc);
        s_.SurfColumn[count_] = column;
        ++count_;
    }

private:
    // The vertex y is the grid row, not the cell's stored Y.
    TVector3d Vertex(size_t i, int32_t y) const { return {x_[i], static_cast<double>(y), z_[i]}; }

    const double* x_;
    const double* z_;
    Surface& s_;
    size_t limit_;
    size_t count_ = 0;
};

} // namespace

void PrepareSurfaceArrays(ScanData& scan)
{
    Surface& s = scan.surface;
    // At most two triangles start at each populated cell, so twice the populated count (which
    // includes 10 spare cells) always leaves the terminator in place.
    const auto n = static_cast<size_t>(
        2 * static_cast<int64_t>(CountPopulatedCells(scan.grid, scan.FrameWidth, scan.FrameHeight)));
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

void ClearTriangleList(Surface& s)
{
    if (!s.SurfColumn.empty())
        s.SurfColumn[0] = NoValueInt;
    if (!s.SurfVertA.empty())
        s.SurfVertA[0] = {NoValue, NoValue, NoValue};
}

int32_t TriangulateGrid(ScanData& scan, Winding winding)
{
    PrepareSurfaceArrays(scan);
    Surface& s = scan.surface;
    TriangleWriter out(scan.grid, s);
    if (GridCoversFrame(scan)) {
        const ScanGrid& g = scan.grid;
        const double* px = g.X.data();
        const size_t row = static_cast<size_t>(g.columns);
        const int32_t first_y = kWalkBorder;
        const int32_t last_y = scan.FrameHeight - kWalkBorder;
        for (int32_t x = kWalkBorder; x <= scan.FrameWidth - kWalkBorder && !out.Full(); ++x) {
            if (winding == Winding::Standard) {
                for (int32_t y = first_y; y <= last_y; ++y) {
                    const size_t a = g.Index(x, y);
                    const size_t b = a + 1;
                    const size_t c = b + row;
                    if (px[a] == NoValue || px[b] == NoValue || px[c] == NoValue)
                        continue;
                    out.Emit(x, a, y, b, y, c, y + 1);
                    if (px[a + row] != NoValue)
                        out.Emit(x, a, y, c, y + 1, a + row, y + 1);
                }
            } else {
                for (int32_t y = last_y; y >= first_y; --y) {
                    const size_t a = g.Index(x, y);
                    const size_t b = a + 1;
                    const size_t c = b - row;
                    if (px[a] == NoValue || px[b] == NoValue || px[c] == NoValue)
                        continue;
                    out.Emit(x, a, y, b, y, c, y - 1);
                    if (px[a - row] != NoValue)
                        out.Emit(x, a, y, c, y - 1, a - row, y - 1);
                }
            }
        }
    }
    ResetEntriesFrom(s, out.Count());
    return static_cast<int32_t>(out.Count());
}

} // namespace orvan
