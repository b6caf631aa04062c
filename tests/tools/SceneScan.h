#pragma once
// Scans a synthetic scene in memory as a running "Pre Scan" session, for the tests that check
// what the whole pipeline makes of a scene.

#include <gtest/gtest.h>

#include <string>

#include "session/FrameScan.h"
#include "tools/SyntheticFrameSource.h"

namespace orvan::tools {

struct ScanOutcome {
    Scanner scanner;
    FrameScanSummary summary;
};

inline ScanOutcome ScanScene(const SyntheticScene& scene)
{
    ScanOutcome out;
    out.scanner.markers.MarkerLines = scene.markers;
    SyntheticFrameSource source(scene);
    FrameScanOptions options;
    options.sweep_direction = scene.options.sweep_direction;
    SilentReporter reporter;
    FrameHooks hooks;
    std::string error;
    EXPECT_TRUE(ScanFrames(out.scanner, source, options, reporter, hooks, out.summary, error)) << error;
    return out;
}

} // namespace orvan::tools
