/*
 * Tests for the scan-session buttons, run on ScanWorkflowTest under a local alias. The fixture
 * supplies scanner, workflow, session, page, reporter, source and indicators, the trims and saves
 * counters, and UseCamera and OpenFile for choosing a camera or a video file. The flows go through
 * Reset, which starts a paused session, then Grab Texture, then Start Scan, which toggles between
 * running and paused, and then Finish. With a file, the session steps frame by frame through
 * NextStepFrame and OnFrame until it finishes by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

using ScanSessionTest = ScanWorkflowTest;

TEST_F(ScanSessionTest, ResetInitialisesTheSessionInOrder)
{
    // Each value set below is one that Reset must override: the surface render mode, a loaded
    // file, slider 90 against a stored IsolationLevel of 3, and a depth of 5.0 at cell (2, 2).
    UseCamera();
    scanner.view.RenderMode = kRenderModeSurface;
    scanner.file.ModelFileLoaded = true;
    workflow.isolation.MoveSlider(90);
    scanner.acquire.IsolationLevel = 3;
    scanner.scan.grid.Z[scanner.scan.grid.Index(2, 2)] = 5.0;

    session.PressReset();

    const AcquireState& st = scanner.acquire;
    EXPECT_TRUE(st.ScanSessionActive);
    EXPECT_TRUE(st.ScanPaused);
    EXPECT_TRUE(st.GridReady);
    EXPECT_FALSE(scanner.file.ModelFileLoaded);
    // After a reset the render mode is 2 and the output mode is 4.
    EXPECT_EQ(scanner.view.RenderMode, 2);
    EXPECT_EQ(scanner.view.OutputMode, 4);
    // The isolation level comes from the slider (90), not from the stored 3.
    EXPECT_EQ(st.IsolationLevel, 90);
    EXPECT_EQ(scanner.scan.grid.Z[scanner.scan.grid.Index(2, 2)], NoValue);
    EXPECT_EQ(scanner.markers.MarkerLines[1].ZA, 20.0);
    EXPECT_EQ(scanner.markers.MarkerLines[2].ZB, 31.0);
    EXPECT_TRUE(scanner.video.controls.ApplyEnabled);
    EXPECT_EQ(page.StartButton.caption, "Start Scan");
    EXPECT_TRUE(page.GrabTextureEnabled);
    // Start stays disabled until a texture grab has been requested.
    EXPECT_FALSE(page.StartEnabled);
    EXPECT_FALSE(page.FinishEnabled);
    EXPECT_TRUE(workflow.texture.state.FirstTextureOfSession);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), " Scan Session Reset and Initialized");
    EXPECT_TRUE(reporter.messages.empty());
    // Each press of Reset adds one to trims.
    EXPECT_EQ(trims, 1);
}

TEST_F(ScanSessionTest, ResetAnsweredNoOrCancelChangesNothing)
{
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        UseCamera();
        // Reset, grab, clearing the pending flag and Start together bring the session to running,
        // so the next Reset has to ask first.
        session.PressReset();
        session.PressGrabTexture();
        scanner.acquire.TextureGrabPending = false;
        session.PressStartScan(); // running
        ASSERT_FALSE(scanner.acquire.ScanPaused);
        const int trimsBefore = trims;
        // Editing the first Z text to 99 would show up in MarkerLines[0].ZA if the reset went
        // ahead; after No or Cancel it stays at 10.
        scanner.markers.ZEditTexts[0] = "99";

        reporter.answers.push_back(answer);
        session.PressReset();

        EXPECT_EQ(reporter.messages.back().text, "Proceed with Reset?");
        EXPECT_EQ(reporter.messages.back().buttons, MessageButtons::YesNoCancel);
        EXPECT_TRUE(scanner.acquire.ScanSessionActive);
        EXPECT_FALSE(scanner.acquire.ScanPaused);
        EXPECT_EQ(page.StartButton.caption, "Pause Scan");
        EXPECT_EQ(scanner.markers.MarkerLines[0].ZA, 10.0);
        // A reset that was declined still adds one to trims.
        EXPECT_EQ(trims, trimsBefore + 1);
        // The edit is restored and the session finished, so the next answer starts from a clean
        // state.
        scanner.markers.ZEditTexts[0] = "10";
        session.PressFinishScan();
    }
}

TEST_F(ScanSessionTest, AllZeroZWarnsAndStillReportsTheReset)
{
    UseCamera();
    // All six edits are zero, and "0.0" counts as zero too. The warning is shown and the status
    // still reports the reset, but no session starts.
    scanner.markers.ZEditTexts = {"0", "0", "0.0", "0", "0", "0"};
    scanner.markers.MarkerLines[0].ZA = 7.0;
    session.PressReset();

    ASSERT_EQ(reporter.MessageTexts(),
              std::vector<std::string>{"Marker Z Values Not Set Correctly. All Z Values are Zero"});
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), " Scan Session Reset and Initialized");
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_FALSE(scanner.acquire.GridReady);
    EXPECT_FALSE(page.GrabTextureEnabled);
    EXPECT_EQ(scanner.markers.MarkerLines[0].ZA, 0.0); // the edits were taken
}

TEST_F(ScanSessionTest, AZEditThatIsNotANumberIsNamedAndNothingChanges)
{
    UseCamera();
    // Texts are named by index: 0 is 1A, 1 is 1B, 2 is 2A and so on. So "3x" at index 2 is
    // reported as "Z 2A", and the empty text at index 4 is not reached.
    scanner.markers.ZEditTexts = {"1", "2", "3x", "4", "", "6"};
    scanner.view.RenderMode = kRenderModeSurface;
    EXPECT_FALSE(session.InitialiseScanSession(scanner.markers.ZEditTexts));

    ASSERT_EQ(reporter.MessageTexts(), std::vector<std::string>{"Z 2A Is Not a Number"});
    EXPECT_EQ(scanner.markers.MarkerLines[0].ZA, 0.0); // not even the edits before it
    EXPECT_EQ(scanner.view.RenderMode, kRenderModeSurface);
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    // A failed parse posts no status and changes nothing, not even the edits before the bad one.
    EXPECT_TRUE(reporter.status.empty());

    // " 3 " with blanks around it is accepted, so the check moves on to the empty text at index 4,
    // named "Z 3A".
    scanner.markers.ZEditTexts[2] = " 3 ";
    reporter.messages.clear();
    session.InitialiseScanSession(scanner.markers.ZEditTexts);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{"Z 3A Is Not a Number"});
}

TEST_F(ScanSessionTest, ResetWithoutVideoOrMarkers)
{
    // Markers set, no video: nothing happens and nothing is said.
    session.PressReset();
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);

    scanner.markers.MarkerMiddleSet = false;
    UseCamera();
    session.PressReset();
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{"No Video or One or More Markers Not Set"});
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    // Both presses add to trims, the silent one included.
    EXPECT_EQ(trims, 2);
}

TEST_F(ScanSessionTest, ButtonsFollowResetGrabStartAndFinish)
{
    UseCamera();
    session.PressReset();
    session.PressGrabTexture();
    EXPECT_TRUE(scanner.acquire.TextureGrabPending);
    EXPECT_TRUE(page.GrabTextureEnabled);
    EXPECT_TRUE(page.StartEnabled);
    EXPECT_FALSE(page.FinishEnabled);

    // With the camera a pending grab does not block the start: the paused session resumes.
    session.PressStartScan();
    EXPECT_FALSE(scanner.acquire.ScanPaused);
    EXPECT_EQ(page.StartButton.caption, "Pause Scan");
    EXPECT_FALSE(page.StartButton.red_bold);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Scan Session In Progress");
    EXPECT_TRUE(page.FinishEnabled);
    // A running session does not yet count as unsaved work.
    EXPECT_FALSE(HasUnsavedWork(scanner));

    session.PressStartScan();
    EXPECT_TRUE(scanner.acquire.ScanPaused);
    EXPECT_EQ(page.StartButton.caption, "Resume Scan");
    EXPECT_TRUE(page.StartButton.red_bold);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Scan Session Paused");
    // Pausing stops the sound and sets the source's burst flag.
    EXPECT_EQ(indicators.calls.back(), "stop sound");
    EXPECT_TRUE(source.burst);

    session.PressFinishScan();
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_EQ(page.StartButton.caption, "Start Scan");
    EXPECT_FALSE(page.StartButton.red_bold);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Scan Session Finalized");
    // Finish switches the grabber back to BothStreams and hides indicators 1 and 6.
    EXPECT_EQ(source.grabber, FrameGrabberMode::BothStreams);
    EXPECT_NE(std::find(indicators.calls.begin(), indicators.calls.end(), "hide 1"), indicators.calls.end());
    EXPECT_NE(std::find(indicators.calls.begin(), indicators.calls.end(), "hide 6"), indicators.calls.end());
    EXPECT_FALSE(page.GrabTextureEnabled || page.StartEnabled || page.FinishEnabled);
    // A camera session is not saved, so saves stays 0, but the finished scan counts as unsaved
    // work.
    EXPECT_EQ(saves, 0); // only a player file is saved
    EXPECT_TRUE(HasUnsavedWork(scanner)); // the caption's mark and the question at exit
}

TEST_F(ScanSessionTest, StartWithAFileAndAPendingGrabOnlyReports)
{
    // The file is opened at position 0. With a file, a pending grab blocks Start: only a status
    // message is posted and the session stays paused.
    OpenFile("scan.avi", 100, 0);
    session.PressReset();
    session.PressGrabTexture();
    session.PressStartScan();
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "No Video Available or Video Not Ready");
    EXPECT_TRUE(scanner.acquire.ScanPaused);
    EXPECT_EQ(page.StartButton.caption, "Start Scan");
    EXPECT_TRUE(page.FinishEnabled);
}

TEST_F(ScanSessionTest, FinishWithoutASessionOnlySwitchesTheGrabberAndStopsTheSound)
{
    OpenFile("scan.avi", 100, 0);
    // Finishing without a session only switches the grabber and stops the sound. The player stays
    // active and no status is posted.
    session.PressFinishScan();
    EXPECT_EQ(source.grabber, FrameGrabberMode::BothStreams);
    EXPECT_EQ(indicators.calls, std::vector<std::string>{"stop sound"});
    EXPECT_TRUE(scanner.acquire.PlayerActive);
    EXPECT_TRUE(reporter.status.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(HasUnsavedWork(scanner));
}

TEST_F(ScanSessionTest, AFileIsSteppedFromThePositionAndFinishesByItself)
{
    // A 100-frame file opened at position 40 is analysed from frame 40 to frame 99, which is 60
    // frames. The session then finishes by itself and saves once.
    OpenFile("scan.avi", 100, 40);
    session.PressReset();
    session.PressStartScan();
    EXPECT_EQ(scanner.acquire.ProcessedFrameCount, 40);
    EXPECT_TRUE(page.FrameStepping);
    EXPECT_TRUE(source.Called("Burst off"));
    EXPECT_TRUE(source.Called("PlayerPause"));

    const SolidFrame frame(kWidth, kHeight, 1, 2, 3);
    std::vector<int32_t> analysed;
    // The cap of 1000 ticks ends the loop even if the session never finishes.
    for (int tick = 0; tick < 1000 && scanner.acquire.ScanSessionActive; ++tick) {
        const std::optional<int32_t> n = session.NextStepFrame();
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus),
                  " Processing Scan Frame: " + std::to_string(*n));
        // A tick before the requested frame has arrived asks for nothing more.
        EXPECT_FALSE(session.NextStepFrame().has_value());
        // OnFrame delivers the requested frame; only after that does the next tick ask for
        // another.
        workflow.OnFrame(frame.View(), *n, true);
        analysed.push_back(*n);
    }
    ASSERT_EQ(analysed.size(), 60u);
    for (size_t i = 0; i < analysed.size(); ++i)
        EXPECT_EQ(analysed[i], 40 + static_cast<int32_t>(i));
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_FALSE(page.FrameStepping);
    EXPECT_FALSE(scanner.acquire.PlayerActive);
    EXPECT_TRUE(source.Called("ClosePlayer"));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Scan Session Finalized");
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(session.NextStepFrame().has_value());
}

TEST_F(ScanSessionTest, AFrameThatCannotBeCapturedEndsTheSteppedScan)
{
    // At position 98 the fake source has no frame to give, so the tick ends the session, which
    // still saves once.
    OpenFile("scan.avi", 100, 98);
    session.PressReset();
    session.PressStartScan();
    session.FrameSparkTick(); // the fake source has no frames
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_EQ(saves, 1);
}

TEST_F(ScanSessionTest, AWmvFilePlaysWithTheSliderHidden)
{
    // A wmv file plays instead of stepping, with the slider hidden. A second Start pauses the
    // player and shows the slider again.
    OpenFile("scan.wmv", 100, 40);
    session.PressReset();
    session.PressStartScan();
    EXPECT_FALSE(page.FrameStepping);
    EXPECT_FALSE(page.PlayerSliderVisible);
    EXPECT_FALSE(session.NextStepFrame().has_value());
    session.PressStartScan();
    EXPECT_TRUE(page.PlayerSliderVisible);
    EXPECT_TRUE(scanner.video.PlayerPaused);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Scan Session Paused");
}

TEST_F(ScanSessionTest, FrameGrabRateSetsTheInterval)
{
    // Slider value 7 sets the label and an interval of 3, which is also passed on to the source.
    session.MoveFrameGrabRate(7);
    EXPECT_EQ(scanner.video.controls.FrameGrabRate.label, "Frame Grab Rate 7");
    EXPECT_EQ(scanner.settings.FrameGrabInterval, 3);
    EXPECT_TRUE(source.Called("BurstInterval 3"));
}

TEST_F(ScanSessionTest, TheGlyphOpensTheStackMenu)
{
    // x = 80 is the first position that opens the stack menu; at 79 the press is not handled.
    EXPECT_FALSE(session.GrabTextureMouseDown(79, 100));
    EXPECT_FALSE(page.StackMenuOpen);
    EXPECT_TRUE(session.GrabTextureMouseDown(80, 100));
    EXPECT_TRUE(page.StackMenuOpen);
    // Toggling from the menu turns stacking of texture frames on.
    workflow.texture.ToggleStackFrames();
    EXPECT_TRUE(workflow.texture.state.StackTextures);
}

} // namespace
} // namespace orvan::testing
