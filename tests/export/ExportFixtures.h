#pragma once
// Small scans for the export tests: hand-built triangles, a smooth synthetic surface, a
// temporary folder, file reading and a reporter that cancels on a chosen progress step.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scan/ScanData.h"
#include "support/RecordingReporter.h"
#include "support/SurfaceTriangles.h"
#include "support/TempFolder.h"

namespace orvan::testing {

// A scan whose surface is exactly the given triangles.
inline ScanData ScanWithTriangles(const std::vector<Triangle>& triangles, int32_t width = 32, int32_t height = 24)
{
    ScanData scan;
    scan.FrameWidth = width;
    scan.FrameHeight = height;
    AllocateScanGrid(scan, width + GridMargin, height + GridMargin);
    SetSurfaceTriangles(scan.surface, triangles);
    scan.SurfaceAllocated = true;
    return scan;
}

inline std::vector<Triangle> TwoTriangles()
{
    return {
        {{10, 20, 5.5}, {11, 20, 6}, {10, 21, -0.25}, {0, 0.6, 0.8}, {0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}},
        {{11, 20, 6}, {11, 21, 7}, {10, 21, -0.25}, {1, 0, 0}, {0.7, 0.8}, {0.9, 1}, {0, 0.125}},
    };
}

// The depth of the smooth synthetic object: a dome on a tilted plane.
inline double SyntheticDepth(double x, double y, int32_t width, int32_t height)
{
    const double u = (x - width / 2.0) / (width / 2.0);
    const double v = (y - height / 2.0) / (height / 2.0);
    return 100.0 + 0.05 * x - 0.02 * y + 30.0 * std::exp(-3.0 * (u * u + v * v));
}

// Fills every cell of the frame with a point of the synthetic object and its colour.
inline void FillSyntheticGrid(ScanData& scan)
{
    ScanGrid& g = scan.grid;
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        for (int32_t x = 0; x < scan.FrameWidth; ++x) {
            const size_t k = g.Index(x, y);
            g.X[k] = x;
            g.Y[k] = y;
            g.Z[k] = SyntheticDepth(x, y, scan.FrameWidth, scan.FrameHeight);
            g.TexR[k] = x % 256;
            g.TexG[k] = y % 256;
            g.TexB[k] = (x + y) % 256;
            g.HasData[k] = 1;
        }
    }
}

// Two triangles per quad of populated cells in x, y = 5 .. size - 5, with unit normals and
// texture coordinates over the frame: the shape of a built surface.
inline void TriangulateSyntheticGrid(ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    std::vector<Triangle> triangles;
    auto vertex = [&](int32_t x, int32_t y) { return TVector3d{g.X[g.Index(x, y)], double(y), g.Z[g.Index(x, y)]}; };
    auto tex = [&](const TVector3d& v) { return TTexCoord{v.X / scan.FrameWidth, v.Y / scan.FrameHeight}; };
    auto normal = [](const TVector3d& a, const TVector3d& b, const TVector3d& c) {
        const TVector3d u{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
        const TVector3d w{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
        TVector3d n{u.Y * w.Z - u.Z * w.Y, u.Z * w.X - u.X * w.Z, u.X * w.Y - u.Y * w.X};
        const double len = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        return TVector3d{n.X / len, n.Y / len, n.Z / len};
    };
    for (int32_t x = 5; x < scan.FrameWidth - 5; ++x) {
        for (int32_t y = 5; y < scan.FrameHeight - 5; ++y) {
            const TVector3d p00 = vertex(x, y), p10 = vertex(x + 1, y), p01 = vertex(x, y + 1),
                            p11 = vertex(x + 1, y + 1);
            triangles.push_back({p00, p10, p01, normal(p00, p10, p01), tex(p00), tex(p10), tex(p01)});
            triangles.push_back({p10, p11, p01, normal(p10, p11, p01), tex(p10), tex(p11), tex(p01)});
        }
    }
    ScanData built = ScanWithTriangles(triangles, scan.FrameWidth, scan.FrameHeight);
    scan.surface = std::move(built.surface);
    scan.SurfaceAllocated = true;
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Joins lines with CR LF after each.
inline std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Requests cancel when a progress step with the given message at or above the percent arrives.
class CancelOnProgress : public RecordingReporter {
public:
    CancelOnProgress(std::string message, int percent) : message_(std::move(message)), percent_(percent) {}
    void ReportProgress(const std::string& title, const std::string& message, int percent) override
    {
        RecordingReporter::ReportProgress(title, message, percent);
        if (message == message_ && percent >= percent_)
            cancel = true;
    }

private:
    std::string message_;
    int percent_;
};

} // namespace orvan::testing
