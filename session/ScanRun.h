#pragma once
// A whole scan session over the frames of a source, as a user runs it on a stepped video file:
// open the file, "Reset", optionally "Grab Texture" (and a second, stacked grab) on chosen
// frames, optionally "Auto" for the isolation level, "Start Scan", every frame after the last
// texture frame, and the session's own finish at the end of the file. orvan-cli's scan command
// runs it; without a texture grab or auto isolation it gives the same depths as ScanFrames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "acquire/FrameSource.h"
#include "acquire/IndicatorSignals.h"
#include "core/Reporter.h"
#include "session/FrameScan.h"
#include "session/ScanSession.h"
#include "session/Scanner.h"

namespace orvan {

// Frames first..last of the source, both included, 0-based.
struct FrameRange {
    int32_t first = 0;
    int32_t last = 0;
};

struct ScanRunOptions {
    FrameScanOptions scan;             // sweep direction, band, isolation slider position, scan area
    std::string file_name;             // the player file the session sees (a ".wmv" name plays, others step)
    std::optional<FrameRange> texture; // "Grab Texture" on these frames
    std::optional<FrameRange> stack;   // then "Stack Frames" checked and a second grab
    bool auto_isolation = false;       // "Auto" before the first frame of the sweep
    std::function<void()> save_scan;   // "Save Scan" when the session finishes
    // Keep the session's journal ("journal" in the scanner's data folder) while it runs.
    bool journal = false;
};

struct ScanRunResult {
    FrameScanSummary summary; // of the sweep frames
    bool texture_grabbed = false;
    std::optional<int32_t> isolation_level; // set when the auto search completed
};

// The Z edit texts that give back exactly the markers' depths.
ZEditTexts ExactZEditTexts(const MarkerSet& markers);

// The markers are the caller's (scanner.markers, all set). False with a reason when the
// session cannot start, a texture range is not in the source or is too short for a grab, or a
// frame cannot be read or has another size than the first.
bool RunScanSession(Scanner& scanner, FrameSource& source, const ScanRunOptions& options, Reporter& reporter,
                    IndicatorSignals& indicators, ScanRunResult& result, std::string& error);

} // namespace orvan
