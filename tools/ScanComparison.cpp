#include "tools/ScanComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/Rounding.h"
#include "core/TextTokenReader.h"

namespace orvan::tools {

namespace {

// The value below which a fraction q of the sorted values lie (nearest rank).
double Quantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty())
        return 0.0;
    const double rank = std::ceil(q * static_cast<double>(sorted.size()));
    const size_t i = rank < 1.0 ? 0 : std::min(sorted.size() - 1, static_cast<size_t>(rank) - 1);
    return sorted[i];
}

ErrorStatistics Summarise(std::vector<double>& errors, int64_t cells)
{
    ErrorStatistics s;
    s.cells = cells;
    s.with_depth = static_cast<int64_t>(errors.size());
    s.coverage = cells > 0 ? static_cast<double>(s.with_depth) / static_cast<double>(cells) : 0.0;
    if (errors.empty())
        return s;
    double sumAbs = 0.0;
    double sumSq = 0.0;
    double sum = 0.0;
    for (double& e : errors) {
        sum += e;
        e = std::abs(e);
        sumAbs += e;
        sumSq += e * e;
    }
    const double n = static_cast<double>(errors.size());
    std::sort(errors.begin(), errors.end());
    s.median = Quantile(errors, 0.5);
    s.p95 = Quantile(errors, 0.95);
    s.max_abs = errors.back();
    s.mean_abs = sumAbs / n;
    s.rms = std::sqrt(sumSq / n);
    s.mean = sum / n;
    return s;
}

} // namespace

ScanComparison CompareWithTruth(const std::vector<TVector3d>& points, const DepthMap& truth)
{
    ScanComparison result;
    result.points = static_cast<int64_t>(points.size());
    std::vector<uint8_t> seen(truth.depth.size(), 0);
    std::vector<double> all;
    std::vector<double> object;
    std::vector<double> background;
    for (const TVector3d& p : points) {
        const int32_t x = RoundHalfUp(p.X);
        const int32_t y = RoundHalfUp(p.Y);
        if (x < 0 || y < 0 || x >= truth.width || y >= truth.height || !std::isfinite(p.Z)) {
            ++result.outside;
            continue;
        }
        const size_t i = static_cast<size_t>(y) * truth.width + x;
        if (seen[i]) {
            ++result.duplicates;
            continue;
        }
        seen[i] = 1;
        if (truth.depth[i] == NoValue)
            continue;
        const double e = p.Z - truth.depth[i];
        all.push_back(e);
        (truth.label[i] ? object : background).push_back(e);
    }
    int64_t cells = 0;
    int64_t objectCells = 0;
    for (size_t i = 0; i < truth.depth.size(); ++i) {
        if (truth.depth[i] == NoValue)
            continue;
        ++cells;
        objectCells += truth.label[i] ? 1 : 0;
    }
    result.all = Summarise(all, cells);
    result.object = Summarise(object, objectCells);
    result.background = Summarise(background, cells - objectCells);
    return result;
}

bool ReadXyzPoints(const std::string& path, std::vector<TVector3d>& points, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TextTokenReader reader(text);
    points.clear();
    while (!reader.AtEnd()) {
        TVector3d p;
        if (!reader.ReadReal(p.X, "X") || !reader.ReadReal(p.Y, "Y") || !reader.ReadReal(p.Z, "Z")) {
            error = path + ": " + reader.Error();
            return false;
        }
        points.push_back(p);
    }
    return true;
}

std::string FormatComparison(const ScanComparison& c)
{
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-11s %9s %9s %9s %9s %9s %9s %9s %9s\n", "cells", "coverage", "median",
                  "mean abs", "RMS", "p95", "max", "bias", "count");
    out += line;
    auto row = [&](const char* name, const ErrorStatistics& s) {
        std::snprintf(line, sizeof line, "%-11s %8.1f%% %9.3f %9.3f %9.3f %9.3f %9.2f %+9.3f %9lld\n", name,
                      100.0 * s.coverage, s.median, s.mean_abs, s.rms, s.p95, s.max_abs, s.mean,
                      static_cast<long long>(s.with_depth));
        out += line;
    };
    row("all", c.all);
    row("object", c.object);
    row("background", c.background);
    if (c.outside > 0 || c.duplicates > 0) {
        std::snprintf(line, sizeof line, "ignored: %lld points outside the depth map, %lld on a cell already seen\n",
                      static_cast<long long>(c.outside), static_cast<long long>(c.duplicates));
        out += line;
    }
    return out;
}

} // namespace orvan::tools
