// Every control the session switches off says why, naming the step still missing, and the reason
// goes when the control comes on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "session/ControlHints.h"
#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

using ControlHintsTest = ScanWorkflowTest;

// One row of a cumulative script: `act` changes the session, then each field gives the reason the
// matching button must show.
struct ScanStep {
    const char* name;
    std::function<void()> act;
    const char* grab; // the reason shown, "" while enabled
    const char* start;
    const char* finish;
};

// Checks each reason through the same query the page uses.
class ScanHints : public ControlHintsTest {
public:
    std::string Reason(PageControl control)
    {
        const ControlState state = PageControlState(scanner, page, control);
        // A control must be enabled exactly when it has no reason text, so every call to Reason
        // also checks that rule.
        EXPECT_EQ(state.Enabled, state.DisabledReason.empty());
        return state.DisabledReason;
    }
};

TEST_F(ScanHints, TheScanButtonsNameTheStepStillMissing)
{
    UseCamera();
    // The rows run in order and each builds on the state the one before left behind. Reordering
    // them changes which reason is expected, for example Start Scan needs Reset and then Grab
    // Texture first.
    const ScanStep steps[] = {
        {"markers not set", [this] { scanner.markers.MarkerRightSet = false; }, kSetMarkersFirst,
         kSetMarkersFirst, kSetMarkersFirst},
        {"markers set, no session", [this] { scanner.markers.MarkerRightSet = true; }, kResetFirst,
         kResetFirst, kResetFirst},
        {"Reset", [this] { session.PressReset(); }, "", kGrabTextureFirst, kStartScanFirst},
        {"Grab Texture", [this] { session.PressGrabTexture(); }, "", "", kStartScanFirst},
        {"Start Scan", [this] { session.PressStartScan(); }, "", "", ""},
        {"Finish Scan", [this] { session.PressFinishScan(); }, kResetFirst, kResetFirst, kResetFirst},
    };
    for (const ScanStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Reason(PageControl::GrabTexture), step.grab);
        EXPECT_EQ(Reason(PageControl::StartScan), step.start);
        EXPECT_EQ(Reason(PageControl::FinishScan), step.finish);
    }
}

TEST_F(ScanHints, CameraAndAdjustControlsSayWhyTheyAreOff)
{
    VideoControls& c = scanner.video.controls;
    // Each case pairs a control with the session flag that turns it on, plus the reason shown
    // while that flag is off.
    struct Case {
        PageControl control;
        std::function<void(bool)> set; // the session's flag
        const char* reason;
    };
    const Case cases[] = {
        {PageControl::Histogram, [&](bool on) { c.HistogramEnabled = on; }, kHistogramNeedsResolution},
        {PageControl::Exposure, [&](bool on) { c.Exposure.enabled = on; }, kNoExposureControl},
        {PageControl::Gain, [&](bool on) { c.Gain.enabled = on; }, kNoGainControl},
        {PageControl::AdjustApply, [&](bool on) { c.ApplyEnabled = on; }, kNothingToApply},
        {PageControl::AdjustUndo, [&](bool on) { scanner.surfaceEdit.UndoEnabled = on; }, kNothingToUndo},
    };
    // Each flag is switched off and then back on, so every case leaves the controls enabled for
    // the next one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reason);
        k.set(false);
        EXPECT_EQ(Reason(k.control), k.reason);
        k.set(true);
        EXPECT_EQ(Reason(k.control), "");
    }
    // The camera's own dialogs do not exist here.
    EXPECT_EQ(Reason(PageControl::DriverDialog), kNoDriverDialog);
}

} // namespace
} // namespace orvan::testing
