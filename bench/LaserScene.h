#pragma once
// The benchmark frame of frame analysis: a corner-shaped background under a laser plane, with
// the markers and settings under which every frame accumulates.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "session/Scanner.h"

namespace orvan::bench {

// A corner-shaped background under a laser plane pos = 100 + z + 0.05 t, where t runs along
// the sweep (columns for "Vertical", rows for "Horizontal") and pos is the laser's row (column);
// its unit normal, about 0.706 on the main axis and 0.035 across, lies inside every band.
// Dim noise everywhere else.
struct Scene {
    int32_t width, height;
    bool vertical;
    std::vector<uint8_t> bgra;

    int32_t Length() const { return vertical ? width : height; }
    double Depth(double t) const { return 0.2 * Length() - 0.25 * std::fabs(t - 0.5 * Length()); }
    double LaserPos(double t) const { return 100.0 + Depth(t) + 0.05 * t; }

    Scene(int32_t w, int32_t h, bool sweepsColumns)
        : width(w), height(h), vertical(sweepsColumns), bgra(static_cast<size_t>(w) * h * 4)
    {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> noise(0, 30);
        for (auto& byte : bgra)
            byte = static_cast<uint8_t>(noise(rng));
        for (int32_t t = 0; t < Length(); ++t) {
            const double centre = LaserPos(t);
            for (int32_t p = static_cast<int32_t>(centre) - 4; p <= static_cast<int32_t>(centre) + 5; ++p) {
                const double d = p - centre;
                const size_t pixel =
                    vertical ? static_cast<size_t>(p) * w + t : static_cast<size_t>(t) * w + p;
                uint8_t* px = &bgra[pixel * 4];
                px[2] = static_cast<uint8_t>(std::min(255.0, px[2] + 255.0 * std::exp(-d * d / 4.5)));
            }
        }
    }
};

inline void SetUp(Scanner& s, const Scene& scene)
{
    s.scan.FrameWidth = scene.width;
    s.scan.FrameHeight = scene.height;
    AllocateScanGrid(s.scan, scene.width + GridMargin, scene.height + GridMargin);
    AcquireState& a = s.acquire;
    a.GridReady = true;
    a.ScanSessionActive = true;
    a.ScanMode = kScanModePre;
    a.SweepDirection = scene.vertical ? kSweepVertical : kSweepHorizontal;
    a.IsolationLevel = 120;
    SetScanAngleBand(a, kBandMid);
    const double at[] = {0.1 * scene.Length(), 0.3 * scene.Length(), 0.9 * scene.Length()};
    for (int i = 0; i < 3; ++i) {
        TMarkerLine& m = s.markers.MarkerLines[static_cast<size_t>(i)];
        const double t = std::round(at[i]);
        (scene.vertical ? m.XA : m.YA) = t;
        (scene.vertical ? m.YA : m.XA) = scene.LaserPos(t);
        m.ZA = scene.Depth(t);
    }
}

} // namespace orvan::bench
