#pragma once
// What the scan-related commands (simulate, scan, lines, compare, demo) share: option parsing
// into the core's option structs, the marker file, the point file and the printed summary.

#include <cstdint>
#include <filesystem>
#include <string>

#include "cli/Options.h"
#include "core/ForwardingReporter.h"
#include "session/FrameScan.h"
#include "session/ScanRun.h"
#include "session/Scanner.h"
#include "tools/SyntheticScene.h"

namespace orvan::cli {

// "vertical" -> 1, "horizontal" -> 2; anything else is a UsageError.
int32_t ParseSweepOption(const std::string& text);
// "wide" -> 1, "mid" -> 2, "narrow" -> 3.
int32_t ParseBandOption(const std::string& text);
// 0 .. 255.
int32_t ParseIsolationOption(const std::string& text);
// --finder brightness|laser-colour|laser-minus-texture and --laser red|green|blue into the
// options; "laser-minus-texture" needs a texture range (hasTexture), else a UsageError.
void ParseFinderOptions(const Options& options, bool hasTexture, FrameScanOptions& scan);
// "X1,Y1,X2,Y2", four integers.
ScanArea ParseAreaOption(const std::string& text);

// Passes everything but the status line on: a session's per-frame status texts are noise on a
// terminal.
class StatusMutingReporter : public ForwardingReporter {
public:
    using ForwardingReporter::ForwardingReporter;
    void ShowStatus(StatusField, const std::string&) override {}
};

// "FIRST..LAST", two frame numbers (0-based, FIRST <= LAST), for the named option.
FrameRange ParseFrameRangeOption(const std::string& text, const char* option);

// The scene options every command that makes a scene takes: --size WxH, --frames N,
// --object NAME, --sweep, --noise SIGMA, --wobble DEG, --seed N.
inline const char* const kSceneOptionNames[] = {"size", "frames", "object", "sweep", "noise", "wobble", "seed"};
// And the flags --lit and --jpeg (a lit room; JPEG-like frames), for the commands that take them.
// A lit scene starts with this many laser-off frames (a texture grab takes ten).
inline const char* const kSceneFlagNames[] = {"lit", "jpeg"};
inline constexpr int32_t kLitLaserOffFrames = 10;
tools::SceneOptions ParseSceneOptions(const Options& options);
// The lines of --help that describe them.
extern const char* const kSceneOptionsHelp;

// Reads the marker file into scanner.markers; the sweep direction it gives goes to sweep.
// False with a message for the user when it cannot be read.
bool LoadMarkers(const std::filesystem::path& path, Scanner& scanner, int32_t& sweep, std::string& error);

// Scans a folder of BMP frames with the markers of a marker file: options.sweep_direction 0
// takes the direction from the file. Prints nothing; progress goes to the reporter.
bool ScanBmpFolder(const std::filesystem::path& frames, const std::filesystem::path& markerFile,
                   FrameScanOptions options, Scanner& scanner, Reporter& reporter, FrameScanSummary& summary,
                   int32_t& sweep, std::string& error);

// Runs a whole scan session (ScanRun.h) over a folder of BMP frames or a video file with the
// markers of a marker file: options.scan.sweep_direction 0 takes the direction from the file.
// Prints nothing; progress and the session's messages go to the reporter.
bool ScanInputSession(const std::filesystem::path& input, const std::filesystem::path& markerFile,
                      ScanRunOptions options, Scanner& scanner, Reporter& reporter, ScanRunResult& result,
                      int32_t& sweep, std::string& error);

// Writes every cell that holds a point as "X Y Z" (GeneralFloat8, CR LF), row after row, x
// inner, through AtomicFileWriter. Returns the number of points, -1 (previous file kept) when the
// file cannot be written.
int64_t WriteCellPointsXyz(const ScanData& scan, const std::filesystem::path& path, std::string& error);

// The summary of a scan as printed lines.
std::string FormatScanSummary(const FrameScanSummary& summary, int32_t sweep);

} // namespace orvan::cli
