#pragma once
// The scan workflow of one scanner: the session, the texture grab, the isolation level search
// and the histogram, and the frame event's hooks into them, into the motor and into whoever
// draws the indicator overlays and plays the alert sound. The window and orvan-cli hand every
// delivered frame to OnFrame.

#include <cstdint>
#include <optional>
#include <string>

#include "acquire/IndicatorSignals.h"
#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/AutoIsolation.h"
#include "session/FrameHooks.h"
#include "session/FramePipeline.h"
#include "session/Histogram.h"
#include "session/ScanSession.h"
#include "session/Scanner.h"
#include "session/TextureGrab.h"

namespace orvan {

class ScanWorkflow : public FrameHooks {
public:
    ScanWorkflow(Scanner& scanner, VideoSource& source, Reporter& reporter, IndicatorSignals& indicators);

    // The frame event, then the session's frame stepping.
    FrameOutcome OnFrame(const FrameView& frame, int32_t frameNumber, bool success);

    void StepOnFrame() override;
    void GrabTextureFrame(const FrameView& frame, int64_t frameNumber) override
    {
        texture.OnFrame(frame, frameNumber);
    }
    bool WantsFrameSums() override { return histogram.Shown(); }
    void DrawHistogram(const FrameView& frame, const SumCounts* sums) override
    {
        histogram.Draw(frame, sums);
    }
    void AutoIsolationStep(int32_t rejectedCount) override { isolation.Step(rejectedCount); }
    void UpdateDepthMapPreview() override { ++scanner_.revisions.grid; }
    void ViewDirty() override { scanner_.view.ViewDirty = true; }
    void StartAlertSound(const std::string& path) override { indicators_.StartAlertSound(path); }
    void StopAlertSound() override { indicators_.StopAlertSound(); }
    void ShowOverlay(int32_t overlay, std::optional<int32_t> top_px) override
    {
        indicators_.ShowOverlay(overlay, top_px);
    }
    void HideOverlay(int32_t overlay) override { indicators_.HideOverlay(overlay); }

    TextureGrab texture;
    AutoIsolation isolation;
    Histogram histogram;
    ScanSession session;

private:
    Scanner& scanner_;
    Reporter& reporter_;
    IndicatorSignals& indicators_;
};

} // namespace orvan
