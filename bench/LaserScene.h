#pragma once
// The benchmark frame of frame analysis: a corner-shaped background under a laser plane, with
// the markers and settings under which every frame accumulates.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ThreadClock.h"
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
    std::vector<uint8_t> laserOff; // the same frame before the laser is drawn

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
        laserOff = bgra;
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

// Times onFrame() against a memcpy of the scene's frame, interleaved in every iteration, both on
// the thread's CPU clock. Sets the iteration time to onFrame's, the counters memcpy_ms,
// <name>_ms and ratio, and fails the run when a frame did not accumulate.
template <typename OnFrame>
void TimeAgainstMemcpy(benchmark::State& state, const Scene& scene, const Scanner& scanner, const char* name,
                       OnFrame onFrame)
{
    std::vector<uint8_t> copy(scene.bgra.size());
    double frame_s = 0.0;
    double memcpy_s = 0.0;
    int64_t accumulated = 0;
    for (auto _ : state) {
        const auto t0 = ThreadSeconds();
        std::memcpy(copy.data(), scene.bgra.data(), scene.bgra.size());
        benchmark::ClobberMemory();
        const auto t1 = ThreadSeconds();
        onFrame();
        benchmark::ClobberMemory();
        const auto t2 = ThreadSeconds();
        memcpy_s += t1 - t0;
        frame_s += t2 - t1;
        accumulated += scanner.acquire.LastFrameAccumulated ? 1 : 0;
        state.SetIterationTime(t2 - t1);
    }
    if (accumulated != state.iterations())
        state.SkipWithError("the benchmark frame did not accumulate");
    state.counters["memcpy_ms"] = 1e3 * memcpy_s / static_cast<double>(state.iterations());
    state.counters[std::string(name) + "_ms"] = 1e3 * frame_s / static_cast<double>(state.iterations());
    state.counters["ratio"] = frame_s / memcpy_s;
}

} // namespace orvan::bench
