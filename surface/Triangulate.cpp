#include "surface/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

#include "surface/GridWalk.h"
#include "surface/TexCoords.h"

namespace orvan {
namespace {

constexpr int32_t kNoVertex = -1;

// The walk over the quads of the frame, one quad row after the other in ascending grid rows:
// quad (x, y) has the cells (x, y), (x + 1, y) and, in its other row y + 1 (Standard) or y - 1
// (Reversed), (x + 1, other) and (x, other). A cell becomes a vertex the first time a triangle
// uses it; the vertex numbers of the two rows at hand are kept in two row buffers, one per
// parity of the grid row, so each grid row is read while it is fresh and never again.
class QuadWalk {
public:
    QuadWalk(const ScanData& scan, Winding winding)
        : g_(scan.grid), standard_(winding == Winding::Standard), first_x_(kWalkBorder),
          last_x_(scan.FrameWidth - kWalkBorder), first_y_(kWalkBorder), last_y_(scan.FrameHeight - kWalkBorder)
    {
        for (auto& ids : ids_)
            ids.assign(static_cast<size_t>(g_.columns), kNoVertex);
    }

    int32_t FirstColumn() const { return first_x_; }
    int32_t LastColumn() const { return last_x_; }
    bool Standard() const { return standard_; }

    // Calls sink.NewVertex(x, y) for each cell at its first use (it returns the vertex number)
    // and sink.Quad(x, n, a, b, c, d) for each quad with n = 1 (a b c) or 2 (also a c d) triangles.
    template <typename Sink>
    void Run(Sink& sink)
    {
        const double* px = g_.X.data();
        for (int32_t y = first_y_; y <= last_y_; ++y) {
            const int32_t other = standard_ ? y + 1 : y - 1;
            // The row the previous quad row did not have starts without vertices.
            if (y == first_y_) {
                Forget(y);
                Forget(other);
            } else {
                Forget(standard_ ? other : y);
            }
            const double* row = px + g_.Index(0, y);
            const double* next = px + g_.Index(0, other);
            int32_t* row_ids = ids_[static_cast<size_t>(y & 1)].data();
            int32_t* next_ids = ids_[static_cast<size_t>(other & 1)].data();
            const auto vertex = [&sink](int32_t* ids, int32_t x, int32_t r) {
                if (ids[x] == kNoVertex)
                    ids[x] = static_cast<int32_t>(sink.NewVertex(x, r));
                return static_cast<uint32_t>(ids[x]);
            };
            for (int32_t x = first_x_; x <= last_x_; ++x) {
                if (row[x] == NoValue || row[x + 1] == NoValue || next[x + 1] == NoValue)
                    continue;
                const int n = next[x] == NoValue ? 1 : 2;
                const uint32_t a = vertex(row_ids, x, y);
                const uint32_t b = vertex(row_ids, x + 1, y);
                const uint32_t c = vertex(next_ids, x + 1, other);
                const uint32_t d = n == 2 ? vertex(next_ids, x, other) : 0;
                sink.Quad(x, n, a, b, c, d);
            }
        }
    }

private:
    void Forget(int32_t r)
    {
        if (last_x_ < first_x_)
            return;
        std::vector<int32_t>& ids = ids_[static_cast<size_t>(r & 1)];
        std::fill(ids.begin() + first_x_, ids.begin() + last_x_ + 2, kNoVertex);
    }

    const ScanGrid& g_;
    const bool standard_;
    const int32_t first_x_, last_x_, first_y_, last_y_;
    std::vector<int32_t> ids_[2];
};

// First pass: how many triangles each column has and how many vertices they use.
struct CountSink {
    std::vector<uint32_t> per_column;
    uint32_t vertices = 0;

    explicit CountSink(int32_t columns) : per_column(static_cast<size_t>(columns), 0) {}
    uint32_t NewVertex(int32_t, int32_t) { return vertices++; }
    void Quad(int32_t x, int n, uint32_t, uint32_t, uint32_t, uint32_t) { per_column[static_cast<size_t>(x)] += n; }
};

// Second pass: the vertices in the order of first use, the triangles at their column's place in
// the list (Standard: from the column's first entry on; Reversed: from its end back, so that each
// column still lists its rows in descending order).
class WriteSink {
public:
    WriteSink(const ScanGrid& g, Surface& s, const TexCoordMapping* mapping, bool standard,
              std::vector<uint32_t> cursor)
        : g_(g), vertices_(s.Vertices.data()), tex_(s.TexCoords.data()), normals_(s.Normals.data()),
          corners_(s.Corners.data()), mapping_(mapping), sense_(standard ? 1.0 : -1.0), standard_(standard),
          cursor_(std::move(cursor))
    {
    }

    uint32_t NewVertex(int32_t x, int32_t y)
    {
        const size_t i = g_.Index(x, y);
        const TVector3d v{g_.X[i], static_cast<double>(y), g_.Z[i]};
        vertices_[next_] = v;
        tex_[next_] = mapping_ != nullptr ? mapping_->At(v) : TTexCoord{NoValue, NoValue};
        normals_[next_] = ShadingNormal(i, v);
        return next_++;
    }

    void Quad(int32_t x, int n, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        uint32_t& cursor = cursor_[static_cast<size_t>(x)];
        if (!standard_)
            cursor -= static_cast<uint32_t>(n);
        uint32_t* out = corners_ + 3 * static_cast<size_t>(cursor);
        out[0] = a;
        out[1] = b;
        out[2] = c;
        if (n == 2) {
            out[3] = a;
            out[4] = c;
            out[5] = d;
        }
        if (standard_)
            cursor += static_cast<uint32_t>(n);
    }

private:
    // The unit normal of the surface through the cell: the cross product of the steps between
    // its neighbours along x and along y (an empty neighbour counts as the cell itself; with both
    // empty the step is one cell straight along), in the sense of the winding's face normals.
    TVector3d ShadingNormal(size_t i, const TVector3d& v) const
    {
        const double* px = g_.X.data();
        const double* pz = g_.Z.data();
        const size_t row = static_cast<size_t>(g_.columns);
        const bool left = px[i - 1] != NoValue, right = px[i + 1] != NoValue;
        const bool up = px[i - row] != NoValue, down = px[i + row] != NoValue;
        // Step along x: (ax, 0, az); along y: (bx, by, bz).
        double ax = (right ? px[i + 1] : v.X) - (left ? px[i - 1] : v.X);
        double az = (right ? pz[i + 1] : v.Z) - (left ? pz[i - 1] : v.Z);
        if (!left && !right) {
            ax = 1.0;
            az = 0.0;
        }
        double bx = (down ? px[i + row] : v.X) - (up ? px[i - row] : v.X);
        double by = (down ? 1.0 : 0.0) + (up ? 1.0 : 0.0);
        double bz = (down ? pz[i + row] : v.Z) - (up ? pz[i - row] : v.Z);
        if (!up && !down) {
            bx = 0.0;
            by = 1.0;
            bz = 0.0;
        }
        const TVector3d m{-az * by, az * bx - ax * bz, ax * by};
        const double length = std::sqrt(m.X * m.X + m.Y * m.Y + m.Z * m.Z);
        const double scale = length == 0.0 ? 0.0 : sense_ / length;
        return {m.X * scale, m.Y * scale, m.Z * scale};
    }

    const ScanGrid& g_;
    TVector3d* vertices_;
    TTexCoord* tex_;
    TVector3d* normals_;
    uint32_t* corners_;
    const TexCoordMapping* mapping_;
    const double sense_;
    const bool standard_;
    std::vector<uint32_t> cursor_;
    uint32_t next_ = 0;
};

// Sizes a plane to n entries, keeping its memory when that fits and is not far too large.
template <typename T>
void Fit(Plane<T>& plane, size_t n)
{
    if (plane.capacity() < n || n < plane.capacity() / 4) {
        ReleasePlane(plane);
        plane.reserve(n);
    }
    plane.resize(n);
}

void ReleaseSurfaceArrays(Surface& s)
{
    ReleasePlane(s.Vertices);
    ReleasePlane(s.TexCoords);
    ReleasePlane(s.Normals);
    ReleasePlane(s.Corners);
    s.Triangles = 0;
}

// Sizes the arrays; on an allocation failure they are released and false is returned (the
// memory budget checks are the user's guard).
bool PrepareArrays(ScanData& scan, size_t vertices, size_t triangles)
{
    Surface& s = scan.surface;
    try {
        Fit(s.Vertices, vertices);
        Fit(s.TexCoords, vertices);
        Fit(s.Normals, vertices);
        Fit(s.Corners, 3 * triangles);
        scan.SurfaceAllocated = true;
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    ReleaseSurfaceArrays(s);
    return false;
}

int32_t Triangulate(ScanData& scan, Winding winding, const TexCoordMapping* mapping)
{
    Surface& s = scan.surface;
    s.Triangles = 0;
    s.NormalsSoftened = false;
    if (!GridCoversFrame(scan)) {
        PrepareArrays(scan, 0, 0);
        return 0;
    }
    QuadWalk walk(scan, winding);
    CountSink count(scan.grid.columns);
    walk.Run(count);
    // Where each column's triangles go in the list.
    std::vector<uint32_t> cursor(count.per_column.size(), 0);
    uint32_t triangles = 0;
    for (int32_t x = walk.FirstColumn(); x <= walk.LastColumn(); ++x) {
        const uint32_t n = count.per_column[static_cast<size_t>(x)];
        cursor[static_cast<size_t>(x)] = walk.Standard() ? triangles : triangles + n;
        triangles += n;
    }
    if (!PrepareArrays(scan, count.vertices, triangles))
        return 0;
    WriteSink out(scan.grid, s, mapping, walk.Standard(), std::move(cursor));
    walk.Run(out);
    s.Triangles = static_cast<int32_t>(triangles);
    return s.Triangles;
}

} // namespace

void ClearTriangleList(Surface& s)
{
    s.Triangles = 0;
}

int32_t TriangulateGrid(ScanData& scan, Winding winding)
{
    return Triangulate(scan, winding, nullptr);
}

int32_t TriangulateWithNormalsAndTexCoords(ScanData& scan, Winding winding, const ScanFileState& texture,
                                           KernelForm)
{
    const TexCoordMapping mapping(texture, scan.FrameWidth, scan.FrameHeight);
    return Triangulate(scan, winding, &mapping);
}

} // namespace orvan
