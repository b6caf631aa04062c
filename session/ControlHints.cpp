/*
 * Answers whether a page control is enabled and, when it is not, gives the hint naming what is
 * missing, taken from the scan page's flags, the markers, the session state and the video
 * controls.
 */
#include "session/ControlHints.h"

namespace orvan {
namespace {

// The scan buttons come on one after the other: Reset, Grab Texture, Start Scan, Finish Scan.
// A disabled one names the first step still missing.
std::string ScanStepMissing(const Scanner& scanner, PageControl control)
{
    // Markers come first. After that, Grab Texture or a missing session asks for Reset; otherwise
    // Start Scan lacks Grab Texture and Finish Scan lacks Start Scan.
    if (!scanner.markers.AllSet())
        return kSetMarkersFirst;
    if (!scanner.acquire.ScanSessionActive || control == PageControl::GrabTexture)
        return kResetFirst;
    return control == PageControl::StartScan ? kGrabTextureFirst : kStartScanFirst;
}

ControlState State(bool enabled, std::string reason)
{
    // An enabled control gets a default ControlState, and the reason the caller built is dropped.
    return enabled ? ControlState{} : ControlState{false, std::move(reason)};
}

} // namespace

ControlState PageControlState(const Scanner& scanner, const ScanPage& scanPage, PageControl control)
{
    const VideoControls& c = scanner.video.controls;
    switch (control) {
    case PageControl::GrabTexture:
        return State(scanPage.GrabTextureEnabled, ScanStepMissing(scanner, control));
    case PageControl::StartScan:
        return State(scanPage.StartEnabled, ScanStepMissing(scanner, control));
    case PageControl::FinishScan:
        return State(scanPage.FinishEnabled, ScanStepMissing(scanner, control));
    case PageControl::Histogram:
        return State(c.HistogramEnabled, kHistogramNeedsResolution);
    case PageControl::Exposure:
        return State(c.Exposure.enabled, kNoExposureControl);
    case PageControl::Gain:
        return State(c.Gain.enabled, kNoGainControl);
    case PageControl::DriverDialog:
        // The driver dialog is always reported as disabled.
        return State(false, kNoDriverDialog);
    case PageControl::AdjustApply:
        return State(c.ApplyEnabled, kNothingToApply);
    case PageControl::AdjustUndo:
        return State(scanner.surfaceEdit.UndoEnabled, kNothingToUndo);
    }
    // A value outside the listed controls gets the default state.
    return {};
}

} // namespace orvan
