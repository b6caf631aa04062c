/*
 * Sets the scanner up as a running "Pre Scan" session and feeds it every frame of a source, one by
 * one, through AnalyseFrame, tallying per-frame results into a summary. The first frame read
 * decides the frame size, so PrepareFrameScan runs only then, before any size check. Each later
 * frame must fit the grid that call built, or the run stops with a message. Progress, message
 * pumping and the cancel check follow every analysed frame, and the depth count is taken once the
 * loop ends, whatever stopped it.
 */
#include "session/FrameScan.h"

#include "session/FramePipeline.h"
#include "scan/ScanData.h"

namespace orvan {

int32_t CountCellsWithDepth(const ScanData& scan)
{
    // With no grid allocated there is nothing to count, and Z must not be read.
    if (!scan.GridAllocated)
        return 0;
    const ScanGrid& g = scan.grid;
    int32_t count = 0;
    // Bounded by both the frame size and the grid size, so a grid smaller than the frame is never
    // indexed past its edge.
    for (int32_t y = 0; y < scan.FrameHeight && y < g.rows; ++y)
        for (int32_t x = 0; x < scan.FrameWidth && x < g.columns; ++x)
            count += g.Z[g.Index(x, y)] != NoValue ? 1 : 0;
    return count;
}

std::string FrameSizeMismatchText(const FrameSource& source, int32_t n, const FrameView& frame,
                                  const ScanData& scan)
{
    // The frame number is shown 1-based, so index 4 reads "frame 5".
    return "frame " + std::to_string(n + 1) + " (" + source.FrameName() + ") is " + std::to_string(frame.width) +
           " x " + std::to_string(frame.height) + " pixels, the first is " + std::to_string(scan.FrameWidth) +
           " x " + std::to_string(scan.FrameHeight);
}

void PrepareFrameScan(Scanner& scanner, const FrameScanOptions& options, int32_t width, int32_t height)
{
    StartEmptyScan(scanner.scan, width, height);

    AcquireState& st = scanner.acquire;
    st.SweepDirection = options.sweep_direction;
    st.ScanMode = kScanModePre;
    SetScanAngleBand(st, options.band);
    st.IsolationLevel = options.isolation_level;
    st.Area = options.area;
    st.LineFinder = options.line_finder;
    st.LaserColour = options.laser_colour;
    st.GridReady = true;
    st.ScanSessionActive = options.accumulate;
    st.ScanPaused = false;
    st.TextureGrabPending = false;
    // The plane normal is reset to the z axis, so nothing from an earlier run carries into the
    // first frame.
    st.LaserPlaneNormal = {0.0, 0.0, 1.0};
    st.ProcessedFrameCount = 0;
}

bool ScanFrames(Scanner& scanner, FrameSource& source, const FrameScanOptions& options, Reporter& reporter,
                FrameHooks& hooks, FrameScanSummary& summary, std::string& error, const FrameObserver& observer)
{
    summary = {};
    const int32_t total = source.FrameCount();
    reporter.ClearCancel();
    reporter.BeginProgress();
    bool ok = true;
    // The loop has no end test of its own: it stops only at the source's End, a read or size
    // failure, or a cancel.
    for (int32_t index = 0;; ++index) {
        FrameView frame;
        std::string readError;
        const FrameRead read = source.Next(frame, readError);
        if (read == FrameRead::End)
            break;
        if (read == FrameRead::Failed) {
            error = "frame " + std::to_string(index + 1) + ": " + readError;
            ok = false;
            break;
        }
        if (index == 0)
            PrepareFrameScan(scanner, options, frame.width, frame.height);
        if (!FrameFitsGrid(frame, scanner.scan)) {
            error = FrameSizeMismatchText(source, index, frame, scanner.scan);
            ok = false;
            break;
        }
        // Frames reaching here were read successfully, so success is passed as true; a size
        // mismatch has already been caught above.
        AnalyseFrame(scanner, frame, index, true, reporter, hooks);
        ++summary.frames;
        // LastRejectedCount and LastFrameAccumulated describe only the frame just analysed, so
        // they are summed here before the next frame overwrites them.
        summary.rejected += scanner.acquire.LastRejectedCount;
        summary.frames_accumulated += scanner.acquire.LastFrameAccumulated ? 1 : 0;
        if (observer)
            observer(index, scanner);

        // A source that reports no count gets no percentage. Otherwise the 64-bit product keeps
        // 100 * (index + 1) from overflowing: index 4 of 10 gives 50.
        if (total > 0)
            reporter.ReportProgress("Scanning Frames",
                                    "Frame " + std::to_string(index + 1) + " of " + std::to_string(total),
                                    static_cast<int>(100LL * (index + 1) / total));
        reporter.PumpMessages();
        // Pumping first lets a cancel clicked during this frame be seen before the next read.
        if (reporter.CancelRequested()) {
            summary.cancelled = true;
            break;
        }
    }
    reporter.EndProgress();
    // Counted even after a failure or cancel, so the summary shows what the frames before the stop
    // left in the grid.
    summary.cells_with_depth = CountCellsWithDepth(scanner.scan);
    return ok;
}

} // namespace orvan
