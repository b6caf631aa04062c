#pragma once
// A full 720 x 576 scan for the file benchmarks: every cell a point with a fractional row
// position and a smooth depth, a texture everywhere, the thumbnail built.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "session/Scanner.h"
#include "scan/Thumbnail.h"

namespace orvan::bench {

inline const Scanner& FullScan()
{
    static const Scanner scanner = [] {
        Scanner s;
        AllocateScanGrid(s.scan, s.scan.FrameWidth + GridMargin, s.scan.FrameHeight + GridMargin);
        ScanGrid& g = s.scan.grid;
        for (int32_t y = 0; y < s.scan.FrameHeight; ++y) {
            for (int32_t x = 0; x < s.scan.FrameWidth; ++x) {
                const size_t i = g.Index(x, y);
                const double u = (x - 360.0) / 360.0, v = (y - 288.0) / 288.0;
                g.X[i] = x;
                g.Y[i] = y + 0.001 * ((x * 7919 + y * 104729) % 1000);
                g.Z[i] = 412.5 + 0.013 * x + 80.0 * std::exp(-2.0 * (u * u + v * v));
                g.HasData[i] = 1;
                g.TexR[i] = (x * 3 + y) % 256;
                g.TexG[i] = (y * 5) % 256;
                g.TexB[i] = (x ^ y) % 256;
            }
        }
        s.file.CaptureDeviceName = "Benchmark Camera";
        s.file.FrameRate = 25.0;
        BuildThumbnail(s.scan, s.file);
        return s;
    }();
    return scanner;
}

// A scan as a camera gives it: a noisy texture everywhere, and points (with noisy depths) on
// the object, about half the frame.
inline const Scanner& CameraLikeScan()
{
    static const Scanner scanner = [] {
        Scanner s;
        AllocateScanGrid(s.scan, s.scan.FrameWidth + GridMargin, s.scan.FrameHeight + GridMargin);
        ScanGrid& g = s.scan.grid;
        std::mt19937 random(2026);
        std::normal_distribution<double> noise(0.0, 1.0);
        for (int32_t y = 0; y < s.scan.FrameHeight; ++y) {
            for (int32_t x = 0; x < s.scan.FrameWidth; ++x) {
                const size_t i = g.Index(x, y);
                const double u = (x - 360.0) / 300.0, v = (y - 288.0) / 240.0;
                const auto shade = [&](double base) {
                    return std::clamp(static_cast<int32_t>(base + 6.0 * noise(random)), 0, 255);
                };
                g.TexR[i] = shade(120 + 60 * std::sin(x / 37.0));
                g.TexG[i] = shade(100 + 40 * std::cos(y / 23.0));
                g.TexB[i] = shade(90 + 30 * std::sin((x + y) / 51.0));
                if (u * u + v * v > 1.0)
                    continue;
                g.X[i] = x;
                g.Y[i] = y + 0.5 + 0.2 * noise(random);
                g.Z[i] = 380.0 + 90.0 * std::sqrt(std::max(0.0, 1.0 - u * u - v * v)) + 0.3 * noise(random);
                g.HasData[i] = 1;
            }
        }
        s.file.CaptureDeviceName = "Benchmark Camera";
        s.file.FrameRate = 25.0;
        BuildThumbnail(s.scan, s.file);
        return s;
    }();
    return scanner;
}

// A file name of its own under the system's temporary folder.
inline std::string TempFile(const std::string& name)
{
    std::random_device rd;
    return (std::filesystem::temp_directory_path() / ("orvan-bench-" + std::to_string(rd()) + "-" + name)).string();
}

} // namespace orvan::bench
