#pragma once
// The check the scan and model fuzz targets make of every text that loads: a save in either
// format and a reload keep every point the load kept.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/NumberText.h"
#include "core/Reporter.h"
#include "core/Rounding.h"
#include "session/ScanFileCommands.h"
#include "scan/ScanText.h"

namespace orvan::fuzz {

// Cells holding a point, the margin of the grid included.
inline int64_t CountPoints(const ScanGrid& g)
{
    int64_t n = 0;
    for (double x : g.X)
        n += x != NoValue ? 1 : 0;
    return n;
}

// The points a reload of a save holds. Reals are saved with 8 significant digits, so a point
// within a rounding step of a half comes back in the next cell (where it may meet another):
// the file allows no more. Every other point must come back in its cell.
inline int64_t PointsAfterReload(const ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    const auto width = static_cast<uint32_t>(scan.FrameWidth);
    const auto height = static_cast<uint32_t>(scan.FrameHeight);
    std::vector<char> taken(g.CellCount(), 0);
    int64_t n = 0;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const size_t i = g.Index(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (g.X[i] == NoValue)
                continue;
            double sx = 0, sy = 0;
            ParseReal(GeneralFloat8(g.X[i]), sx);
            ParseReal(GeneralFloat8(g.Y[i]), sy);
            const int32_t cx = RoundHalfUp(sx), cy = RoundHalfUp(sy);
            if (static_cast<uint32_t>(cx) >= width || static_cast<uint32_t>(cy) >= height)
                continue;
            char& t = taken[g.Index(cx, cy)];
            n += t == 0 ? 1 : 0;
            t = 1;
        }
    }
    return n;
}

// Aborts unless the loaded scan holds exactly pointsLoaded points (when not negative), all of
// them in frame cells, and a save in either format reloads to PointsAfterReload points.
inline void CheckReloadKeepsPoints(const Scanner& scanner, int64_t pointsLoaded)
{
    const ScanData& scan = scanner.scan;
    int64_t inFrame = 0;
    for (int32_t y = 0; y < scan.FrameHeight; ++y)
        for (int32_t x = 0; x < scan.FrameWidth; ++x)
            inFrame += scan.grid.X[scan.grid.Index(x, y)] != NoValue ? 1 : 0;
    const int64_t points = CountPoints(scan.grid);
    if (points != inFrame || (pointsLoaded >= 0 && points != pointsLoaded))
        std::abort();
    const int64_t expected = PointsAfterReload(scanner.scan);
    SilentReporter quiet;
    const ScanTextProgress texts{"t", "m", "r"};
    for (const ScanTextKind kind : {ScanTextKind::Scan, ScanTextKind::Model}) {
        Scanner again;
        const std::string text =
            kind == ScanTextKind::Scan ? FormatScanFile(scanner) : FormatModelText(scanner);
        const ScanTextReadResult result = ReadScanText(again, text, kind, quiet, texts);
        if (result.outcome != ReadOutcome::Loaded || result.points != expected ||
            CountPoints(again.scan.grid) != expected)
            std::abort();
    }
}

} // namespace orvan::fuzz
