#pragma once
// Whether a page control the session switches on and off is enabled, and when it is not, why,
// in words that tell the user what to do first. The window shows the reason in the control's
// tooltip; the enabled state is the session's own flag, read here beside its reason.

#include <string>

#include "session/Histogram.h"
#include "session/ScanSession.h"
#include "session/Scanner.h"

namespace orvan {

struct ControlState {
    bool Enabled = true;
    std::string DisabledReason; // empty while enabled
};

enum class PageControl {
    GrabTexture, // "Scan" page
    StartScan,
    FinishScan,
    Histogram, // "Camera" page, "Adjust Video"
    Exposure,
    Gain,
    DriverDialog, // "Std. Controls" and "Adv. Controls"
    AdjustApply,  // "Adjust" page
    AdjustUndo,
};

inline constexpr const char* kSetMarkersFirst = "Set the three marker lines on the Configure page first";
inline constexpr const char* kResetFirst = "Press Reset to start a scan session first";
inline constexpr const char* kGrabTextureFirst = "Press Grab Texture first, with the laser switched off";
inline constexpr const char* kStartScanFirst = "Press Start Scan first";
inline constexpr const char* kNoExposureControl = "The camera offers no exposure control";
inline constexpr const char* kNoGainControl = "The camera offers no gain control";
inline constexpr const char* kNoDriverDialog =
    "The camera's own settings windows are not available on this system";
inline constexpr const char* kNothingToApply =
    "Turn the video on, press Reset on the Scan page or open a scan first";
inline constexpr const char* kNothingToUndo = "Nothing to undo yet: press Apply on this tab first";

ControlState PageControlState(const Scanner& scanner, const ScanPage& scanPage, PageControl control);

} // namespace orvan
