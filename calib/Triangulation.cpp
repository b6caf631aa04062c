#include "calib/Triangulation.h"

#include <algorithm>
#include <cmath>

#include "core/Rounding.h"

namespace orvan {
namespace {

struct Bounds {
    int32_t xmin, xmax, ymin, ymax;
};

Bounds AreaBounds(const ScanArea& area, int32_t frameWidth, int32_t frameHeight)
{
    if (area.None())
        return {0, frameWidth, 0, frameHeight};
    return {std::min(area.X1, area.X2), std::max(area.X1, area.X2), std::min(area.Y1, area.Y2),
            std::max(area.Y1, area.Y2)};
}

// Cell (x, y) takes a sample when it lies strictly inside the bounds and inside the frame
// (a scan area reaching beyond the frame must not lead the write outside it).
bool Accepts(const Bounds& b, const ScanData& scan, int32_t x, int32_t y)
{
    if (!(x < b.xmax && y < b.ymax && x > b.xmin && y > b.ymin))
        return false;
    const int32_t width = std::min(scan.FrameWidth, scan.grid.columns);
    const int32_t height = std::min(scan.FrameHeight, scan.grid.rows);
    return x >= 0 && y >= 0 && x < width && y < height;
}

// Folds one sample into the cell's running mean. A plane without a depth component gives no
// finite depth; such a sample is dropped instead of turning the cell into an infinity.
bool AddSample(ScanGrid& g, size_t i, double imageX, double imageY, double depth)
{
    if (!std::isfinite(depth))
        return false;
    g.X[i] = imageX;
    g.Y[i] = imageY;
    if (g.Z[i] == NoValue) {
        g.Z[i] = depth;
        g.Samples[i] = 1;
    } else {
        const double n = g.Samples[i];
        g.Z[i] = (n * g.Z[i] + depth) / (n + 1.0);
        g.Samples[i] += 1;
    }
    g.HasData[i] = 1;
    return true;
}

} // namespace

TVector3d PlaneNormalFromPoints(const TVector3d& p1, const TVector3d& p2, const TVector3d& p3)
{
    const TVector3d u{p1.X - p2.X, p1.Y - p2.Y, p1.Z - p2.Z};
    const TVector3d v{p3.X - p2.X, p3.Y - p2.Y, p3.Z - p2.Z};
    return {u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
}

double PlaneDepthAt(const TVector3d& p1, const TVector3d& p2, const TVector3d& p3, const TVector3d& q)
{
    const TVector3d n = PlaneNormalFromPoints(p1, p2, p3);
    using Ext = long double;
    const Ext nx = n.X;
    const Ext ny = n.Y;
    const Ext nz = n.Z;
    const Ext numerator = nx * Ext{p1.X} + ny * Ext{p1.Y} + nz * Ext{p1.Z} - Ext{q.X} * nx - Ext{q.Y} * ny;
    return static_cast<double>(numerator / nz);
}

bool AccumulateColumnDepths(ScanData& scan, const TVector3d& p1, const TVector3d& p2, const TVector3d& p3,
                            int32_t x, const ScanArea& area)
{
    ScanGrid& g = scan.grid;
    if (x < 0 || static_cast<size_t>(x) >= g.ColumnProfile.size())
        return false;
    const double p = g.ColumnProfile[static_cast<size_t>(x)].LaserPos;
    const int32_t yi = RoundHalfUp(p);
    if (!Accepts(AreaBounds(area, scan.FrameWidth, scan.FrameHeight), scan, x, yi))
        return false;
    const TVector3d query{static_cast<double>(x), p, 0.0};
    return AddSample(g, g.Index(x, yi), x, p, PlaneDepthAt(p1, p2, p3, query));
}

bool AccumulateRowDepths(ScanData& scan, const TVector3d& p1, const TVector3d& p2, const TVector3d& p3,
                         int32_t y, const ScanArea& area)
{
    ScanGrid& g = scan.grid;
    if (y < 0 || static_cast<size_t>(y) >= g.RowProfile.size())
        return false;
    const double p = g.RowProfile[static_cast<size_t>(y)].LaserPos;
    const int32_t xi = RoundHalfUp(p);
    if (!Accepts(AreaBounds(area, scan.FrameWidth, scan.FrameHeight), scan, xi, y))
        return false;
    const TVector3d query{p, static_cast<double>(y), 0.0};
    return AddSample(g, g.Index(xi, y), p, y, PlaneDepthAt(p1, p2, p3, query));
}

} // namespace orvan
