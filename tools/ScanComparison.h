#pragma once
// Compares scanned points with a true depth map: how much of the picture received a depth and
// how far the depths are from the truth at the same pixel.
//
// A point (X, Y, Z) belongs to the grid cell (RoundHalfUp(X), RoundHalfUp(Y)), as the scan
// stores it; its error is Z minus the true depth at that pixel's centre. Error statistics are
// of the absolute error. At silhouettes a column sees the laser on the object and on the
// background at once; those few cells dominate the RMS and the maximum, the median and the
// 95th percentile show the typical surface.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector3d.h"
#include "tools/DepthMapFile.h"

namespace orvan::tools {

struct ErrorStatistics {
    int64_t cells = 0;       // truth pixels of this kind
    int64_t with_depth = 0;  // of which the scan gave a depth
    double coverage = 0.0;   // with_depth / cells
    double median = 0.0;     // of |error|
    double mean_abs = 0.0;
    double rms = 0.0;
    double p95 = 0.0;
    double max_abs = 0.0;
    double mean = 0.0;       // signed: the bias of the depths
};

struct ScanComparison {
    ErrorStatistics all;
    ErrorStatistics object;     // pixels that show the object
    ErrorStatistics background;
    int64_t points = 0;         // points read
    int64_t outside = 0;        // points whose cell lies outside the depth map
    int64_t duplicates = 0;     // further points on an already compared cell (ignored)
};

ScanComparison CompareWithTruth(const std::vector<TVector3d>& points, const DepthMap& truth);

// Reads an "X Y Z" point file (one point per line, blanks between the numbers).
bool ReadXyzPoints(const std::string& path, std::vector<TVector3d>& points, std::string& error);

// The figures as lines of text for a terminal.
std::string FormatComparison(const ScanComparison& comparison);

} // namespace orvan::tools
