#pragma once
// Runs frame analysis over every frame of a source, as the scanner does while a "Pre Scan"
// session runs with the video playing: grid ready, session active and not paused. The first
// frame fixes the frame size and the grid; the markers are the caller's (scanner.markers).

#include <cstdint>
#include <functional>
#include <string>

#include "acquire/AcquireState.h"
#include "session/FrameHooks.h"
#include "acquire/FrameSource.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// The isolation level a session starts with: the "Isolations Level" trackbar's first position.
inline constexpr int32_t kDefaultIsolationLevel = 80;

struct FrameScanOptions {
    int32_t sweep_direction = kSweepVertical;
    int32_t band = kBandWide;
    int32_t isolation_level = kDefaultIsolationLevel;
    ScanArea area;
    int32_t line_finder = kFinderBrightness;
    int32_t laser_colour = kLaserRed;
    // Accumulate depths as a running "Pre Scan" session; off, frames are only searched for the
    // laser line (no session, so no markers are needed).
    bool accumulate = true;
};

struct FrameScanSummary {
    int32_t frames = 0;             // frames analysed
    int32_t frames_accumulated = 0; // frames whose plane was found and in band
    int64_t rejected = 0;           // rejected columns (rows) summed over all frames
    int32_t cells_with_depth = 0;   // grid cells holding a depth at the end
    bool cancelled = false;
};

// Called after each analysed frame with its 0-based index (for diagnostics such as the laser
// positions of every column).
using FrameObserver = std::function<void(int32_t frame, const Scanner& scanner)>;

// Analyses every frame. Returns false with a reason naming the frame when a frame cannot be
// read or its size differs from the first frame's; the grid then keeps what the frames before
// it gave. Progress goes to the reporter; its cancel flag stops the run early (not a failure).
bool ScanFrames(Scanner& scanner, FrameSource& source, const FrameScanOptions& options, Reporter& reporter,
                FrameHooks& hooks, FrameScanSummary& summary, std::string& error,
                const FrameObserver& observer = {});

// Puts the scanner in the state of a running "Pre Scan" session (or of video with no session
// when accumulate is off) for frames of width x height, with an empty grid.
void PrepareFrameScan(Scanner& scanner, const FrameScanOptions& options, int32_t width, int32_t height);

// Why frame n (0-based) of a source cannot join the scan: its size is not the first frame's.
std::string FrameSizeMismatchText(const FrameSource& source, int32_t n, const FrameView& frame,
                                  const ScanData& scan);

// Cells of the frame whose depth is set.
int32_t CountCellsWithDepth(const ScanData& scan);

} // namespace orvan
