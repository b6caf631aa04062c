#pragma once
// The window's answer to the session's events (session/SessionEvents.h). The shell answers
// what is its own: the alert sound, the layout, giving memory back, "Save Scan", the clip box and
// the render mode. The acquisition pages' events (indicators, frame stepping, the end of a file
// scan) are forwarded to them.

#include <cstdint>
#include <functional>

#include "session/AlertSound.h"
#include "session/Scanner.h"
#include "session/SessionEvents.h"

namespace orvan {

class WindowEvents : public SessionEvents {
public:
    explicit WindowEvents(AlertSound& sound) : sound_(sound) {}

    // The scanner whose clip box and render mode the window resets.
    Scanner* scanner = nullptr;
    // The acquisition pages' events: the indicators, the alert sound, frame stepping, the video
    // layout and the end of a file scan go there first.
    SessionEvents* acquisition = nullptr;

    // The shell's own answers, set by the main window.
    std::string defaultSoundPath; // "data/snr0" of the data folder
    std::function<void()> relayout;
    std::function<void()> saveScan;

    // Alert sound: the default sound is the data folder's "data/snr0"; frame analysis may name
    // another.
    void StartAlertSound(const std::string& path) override;
    void StopAlertSound() override;
    void Relayout() override;
    void TrimWorkingSet() override;
    void SaveScan() override;

    // The acquisition pages: indicator pictures of the video display, and frame stepping.
    void ShowOverlay(int32_t overlay, std::optional<int32_t> top_px) override;
    void HideOverlay(int32_t overlay) override;
    void DrawAngleIndicators() override;
    void FreeAngleIndicators() override;
    void StopFrameStepping() override;
    // The 3D view and the model pages.
    void ResetClipLimits() override;
    void RenderPoints() override;
    void ResizeLineWork(int32_t entries) override;

private:
    AlertSound& sound_;
};

} // namespace orvan
