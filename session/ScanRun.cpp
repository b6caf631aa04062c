/*
 * Runs a whole scan session from a frame source without a window, pressing the session's buttons
 * in the order a user would. One forward-only FrameCursor serves the texture grabs and the sweep,
 * so every frame number handed to the workflow follows the last one delivered. The first frame
 * sizes the scan in OpenFrames. Reset, the optional grabs, optional Auto and Start Scan follow,
 * then the sweep loop feeds frames until the session ends, a read fails or the user cancels.
 */
#include "session/ScanRun.h"

#include <limits>

#include "acquire/FrameAnalysis.h"
#include "core/NumberText.h"
#include "session/IdleVideoSource.h"
#include "session/ScanWorkflow.h"

namespace orvan {
namespace {

// The frames of a source read in order, each by its 0-based number.
class FrameCursor {
public:
    explicit FrameCursor(FrameSource& source) : source_(source) {}

    // Reads up to frame n. Failed or End when it cannot be reached; `error` says why.
    FrameRead At(int32_t n, std::string& error)
    {
        // The cursor only moves forward. index_ starts at -1, so At(0) reads one frame. For n at
        // or below index_ the loop does not run, and Frame() keeps the frame at index_, not frame
        // n.
        while (index_ < n) {
            std::string reason;
            const FrameRead read = source_.Next(frame_, reason);
            if (read != FrameRead::Frame) {
                if (read == FrameRead::Failed)
                    error = "frame " + std::to_string(index_ + 2) + ": " + reason;
                return read;
            }
            ++index_;
        }
        return FrameRead::Frame;
    }
    const FrameView& Frame() const { return frame_; }
    int32_t Index() const { return index_; }

private:
    FrameSource& source_;
    FrameView frame_;
    int32_t index_ = -1;
};

// What opening the file does to the scanner: its frame size, an empty grid, the player open
// at position 0 with its frame count as the position slider's maximum.
void OpenFrames(Scanner& scanner, const ScanRunOptions& options, int32_t width, int32_t height,
                int32_t frames)
{
    StartEmptyScan(scanner.scan, width, height);

    AcquireState& st = scanner.acquire;
    st.SweepDirection = options.scan.sweep_direction;
    st.ScanMode = kScanModePre;
    SetScanAngleBand(st, options.scan.band);
    st.Area = options.scan.area;
    st.LineFinder = options.scan.line_finder;
    st.LaserColour = options.scan.laser_colour;
    st.GridReady = false;
    st.PlayerActive = true;
    st.PlayerFileName = options.file_name;
    st.ProcessedFrameCount = 0;
    scanner.video.PlayerPaused = false;
    VideoControls& c = scanner.video.controls;
    // A source that reports no frame count (0 or less) gets the largest maximum, so stepping never
    // finishes on the count and the cursor's End ends the file instead.
    c.PlayerPositionMax = frames > 0 ? frames : std::numeric_limits<int32_t>::max();
    c.PlayerPosition = 0;
}

} // namespace

ZEditTexts ExactZEditTexts(const MarkerSet& markers)
{
    ZEditTexts texts;
    for (size_t m = 0; m < kMarkerCount; ++m) {
        // Entry 2m is the marker's point A and 2m + 1 its point B, the order InitialiseScanSession
        // reads them back in.
        texts[2 * m] = GeneralFloat(markers.MarkerLines[m].ZA, 17, 3);
        texts[2 * m + 1] = GeneralFloat(markers.MarkerLines[m].ZB, 17, 3);
    }
    return texts;
}

bool RunScanSession(Scanner& scanner, FrameSource& source, const ScanRunOptions& options, Reporter& reporter,
                    IndicatorSignals& indicators, ScanRunResult& result, std::string& error)
{
    // Cleared first, so an empty source (End on frame 0) returns true with a zero summary and an
    // untouched scanner.
    result = {};
    FrameCursor cursor(source);
    const FrameRead first = cursor.At(0, error);
    if (first == FrameRead::Failed)
        return false;
    if (first == FrameRead::End)
        return true;
    OpenFrames(scanner, options, cursor.Frame().width, cursor.Frame().height, source.FrameCount());

    IdleVideoSource video; // the frames come from the cursor
    // "Save Scan" at the end of the file goes to the caller, for the run's length.
    const SessionListening saving(scanner.events, [&options](const SessionNotice& notice) {
        if (notice.event == SessionEvent::SaveRequested && options.save_scan)
            options.save_scan();
    });
    ScanWorkflow workflow(scanner, video, reporter, indicators);
    ScanSession& session = workflow.session;
    session.showsFinishedScan = false; // no view here: the grid is saved as scanned
    session.Journal().enabled = options.journal;
    workflow.isolation.MoveSlider(options.scan.isolation_level);
    // The texts come from the markers themselves, so the re-parse writes back the same depths. The
    // Reset question is only asked if a session is already active.
    session.PressReset(ExactZEditTexts(scanner.markers));
    // PressReset returns nothing, so success is read here. The flag stays false when the markers
    // are not all set, a text does not parse, every Z is zero or the motion pre-check fails.
    if (!scanner.acquire.ScanSessionActive) {
        error = "the scan session could not be initialised";
        return false;
    }

    // Delivers the frames after the last one delivered up to `last`; false on a frame that
    // cannot be read.
    int32_t delivered = -1;
    // delivered is the last frame handed to the workflow, -1 before any. With delivered 4,
    // deliverUpTo(9) analyses frames 5..9, and a last at or below delivered does nothing and
    // returns true.
    const auto deliverUpTo = [&](int32_t last) {
        for (int32_t n = delivered + 1; n <= last; ++n) {
            const FrameRead read = cursor.At(n, error);
            if (read == FrameRead::End) {
                // End at n means frames 0..n-1 exist, so n is the frame count.
                error = "the input has only " + std::to_string(n) + " frames";
                return false;
            }
            if (read == FrameRead::Failed)
                return false;
            if (!FrameFitsGrid(cursor.Frame(), scanner.scan)) {
                error = FrameSizeMismatchText(source, n, cursor.Frame(), scanner.scan);
                return false;
            }
            workflow.OnFrame(cursor.Frame(), n, true);
            delivered = n;
        }
        return true;
    };
    const auto grab = [&](const FrameRange& range) {
        // The cursor cannot go back, so a range must start after every delivered frame. A stacked
        // range must therefore begin after the texture range's last frame.
        if (range.first <= delivered || range.last < range.first) {
            error = "texture frames " + std::to_string(range.first) + ".." + std::to_string(range.last) +
                    " must follow frame " + std::to_string(delivered) + " and each other";
            return false;
        }
        if (!deliverUpTo(range.first - 1))
            return false;
        session.PressGrabTexture();
        if (!deliverUpTo(range.last))
            return false;
        if (!workflow.texture.state.LastError.empty()) {
            error = workflow.texture.state.LastError;
            return false;
        }
        // A grab still pending after range.last means the range held fewer than kTextureGrabFrames
        // + 1 frames.
        if (scanner.acquire.TextureGrabPending) {
            error = "a texture grab takes " + std::to_string(kTextureGrabFrames + 1) + " frames, frames " +
                    std::to_string(range.first) + ".." + std::to_string(range.last) + " are too few";
            return false;
        }
        result.texture_grabbed = true;
        return true;
    };
    int32_t next = 0;
    if (options.texture) {
        if (!grab(*options.texture))
            return false;
        next = options.texture->last + 1;
    }
    if (options.stack) {
        if (!workflow.texture.state.StackTextures)
            workflow.texture.ToggleStackFrames();
        if (!grab(*options.stack))
            return false;
        next = options.stack->last + 1;
    }

    // ResumeScan copies PlayerPosition into ProcessedFrameCount. A stepped file's sweep therefore
    // begins after the last texture frame, or at 0 without grabs.
    scanner.video.controls.PlayerPosition = next;
    if (options.auto_isolation)
        workflow.isolation.PressAuto();
    // Reset left the session paused, so this press resumes it, which turns FrameStepping on for a
    // stepped file.
    session.PressStartScan();

    FrameScanSummary& summary = result.summary;
    const int32_t total = source.FrameCount();
    reporter.ClearCancel();
    reporter.BeginProgress();
    bool ok = true;
    while (scanner.acquire.ScanSessionActive) {
        // A played file takes the next frame in order. Stepping takes NextStepFrame's number
        // instead, and an empty one ends the loop, for example after the slider maximum finished
        // the session.
        int32_t n = delivered + 1;
        if (session.page.FrameStepping) {
            const std::optional<int32_t> step = session.NextStepFrame();
            if (!step)
                break;
            n = *step;
        }
        // A step number behind the cursor cannot be read again, so it counts as the end of the
        // file.
        const FrameRead read = n < cursor.Index() ? FrameRead::End : cursor.At(n, error);
        if (read == FrameRead::Failed) {
            ok = false;
            break;
        }
        if (read == FrameRead::End) {
            // Both ways reach FinishScan, which raises SaveRequested for a player session and so
            // calls options.save_scan through the listener.
            if (session.page.FrameStepping)
                session.StepFrameMissing();
            else
                session.FinishScan();
            break;
        }
        if (!FrameFitsGrid(cursor.Frame(), scanner.scan)) {
            error = FrameSizeMismatchText(source, n, cursor.Frame(), scanner.scan);
            ok = false;
            break;
        }
        workflow.OnFrame(cursor.Frame(), n, true);
        delivered = n;
        ++summary.frames;
        summary.rejected += scanner.acquire.LastRejectedCount;
        summary.frames_accumulated += scanner.acquire.LastFrameAccumulated ? 1 : 0;
        if (total > 0)
            reporter.ReportProgress("Scanning Frames",
                                    "Frame " + std::to_string(n + 1) + " of " + std::to_string(total),
                                    static_cast<int>(100LL * (n + 1) / total));
        reporter.PumpMessages();
        if (reporter.CancelRequested()) {
            summary.cancelled = true;
            // A cancel finishes the session normally, so the scan so far is still saved.
            session.PressFinishScan();
            break;
        }
    }
    reporter.EndProgress();
    // Counted however the loop ended, failure included.
    summary.cells_with_depth = CountCellsWithDepth(scanner.scan);
    if (workflow.isolation.state.Completed)
        result.isolation_level = workflow.isolation.state.Slider.position;
    return ok;
}

} // namespace orvan
