#include "session/FramePipeline.h"

#include <string>

#include "session/PlayedVideoFile.h"

namespace orvan {
namespace {

// The search and the session work after the frame planes hold the frame.
void FinishFrame(Scanner& scanner, FrameHooks& hooks, bool searched, int32_t rejected)
{
    AcquireState& st = scanner.acquire;
    st.LastFrameAccumulated = false;
    if (searched) {
        st.LastRejectedCount = rejected;
        hooks.AutoIsolationStep(rejected);
        if (st.ScanSessionActive && !st.ScanPaused && st.ScanMode == kScanModePre)
            st.LastFrameAccumulated = AccumulateFrameDepths(scanner.scan, scanner.markers, st, hooks);
    }
    hooks.UpdateDepthMapPreview();
    hooks.ViewDirty();
}

} // namespace

bool SearchAllowed(const Scanner& scanner)
{
    return scanner.acquire.GridReady && !scanner.acquire.TextureGrabPending && GridHoldsFrame(scanner.scan);
}

void FindLaserLine(Scanner& scanner, FrameHooks& hooks)
{
    const bool searched = SearchAllowed(scanner);
    const int32_t rejected = searched ? SearchLaserLine(scanner.scan, scanner.acquire) : 0;
    FinishFrame(scanner, hooks, searched, rejected);
}

FrameOutcome AnalyseFrame(Scanner& scanner, const FrameView& frame, int32_t frameNumber, bool success,
                          Reporter& reporter, FrameHooks& hooks)
{
    if (!success)
        return FrameOutcome::NotSucceeded;
    if (!FrameFitsGrid(frame, scanner.scan))
        return FrameOutcome::SizeMismatch;
    AcquireState& st = scanner.acquire;
    hooks.StepOnFrame();
    hooks.GrabTextureFrame(frame, frameNumber);

    // Colour copy and search run under the same condition, so they share one pass, which also
    // counts the histogram's sums; the histogram counts the frame itself when there is no pass.
    // It is drawn after the pass, which changes nothing the histogram reads.
    const bool searched = SearchAllowed(scanner);
    SumCounts sums; // filled by the pass when counted
    const bool counted = searched && hooks.WantsFrameSums();
    const int32_t rejected =
        searched ? CopyAndSearchLaserLine(frame, scanner.scan, st, counted ? &sums : nullptr) : 0;
    hooks.DrawHistogram(frame, counted ? &sums : nullptr);
    FinishFrame(scanner, hooks, searched, rejected);

    if (st.PlayerActive && IsPlayedVideoFile(st.PlayerFileName) && !st.ScanPaused)
        reporter.ShowStatus(StatusField::AppStatus, " Processing Scan Frame: " + std::to_string(frameNumber));
    ++st.ProcessedFrameCount;
    return FrameOutcome::Handled;
}

} // namespace orvan
