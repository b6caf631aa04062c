#pragma once
// The calls frame analysis makes into the rest of the program: the motor, texture grab,
// histogram, auto isolation, alert sound, indicator overlays, depth map preview and 3D view.
// Every method does nothing by default; the GUI and orvan-cli override what they have.

#include <cstdint>
#include <optional>
#include <string>

#include "acquire/FrameView.h"

namespace orvan {

class FrameHooks {
public:
    virtual ~FrameHooks() = default;

    // Called for every successful frame; the motion code decides whether a step is due.
    virtual void StepOnFrame() {}
    // Called for every successful frame; takes it only while a texture grab is pending.
    virtual void GrabTextureFrame(const FrameView& /*frame*/) {}
    virtual void DrawHistogram(const FrameView& /*frame*/) {}
    // The number of columns (or rows) the latest laser search rejected.
    virtual void AutoIsolationStep(int32_t /*rejectedCount*/) {}
    // Starts the looping alert sound from a file (while the sweep angle is in band).
    virtual void StartAlertSound(const std::string& /*path*/) {}
    virtual void StopAlertSound() {}
    // Indicator overlays 1..10 of the video display; top_px places a pointer overlay
    // (5, 8, 9) vertically, std::nullopt keeps the overlay where it is.
    virtual void ShowOverlay(int32_t /*overlay*/, std::optional<int32_t> /*top_px*/) {}
    virtual void HideOverlay(int32_t /*overlay*/) {}
    virtual void UpdateDepthMapPreview() {}
    // The 3D view should be redrawn.
    virtual void ViewDirty() {}
};

} // namespace orvan
