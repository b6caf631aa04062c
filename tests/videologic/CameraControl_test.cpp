#include "session/CameraControl.h"

#include <gtest/gtest.h>

#include "session/Playback.h"
#include "session/VideoPresets.h"
#include "support/RecordingEvents.h"
#include "support/RecordingReporter.h"
#include "tests/videologic/FakeVideoSource.h"

namespace orvan {
namespace {

using testing::FakeVideoSource;
using testing::RecordingReporter;

// Sends the fake's log lines to the core handler, as the GUI does.
struct LogForwarder : VideoListener {
    LogForwarder(Scanner& s, Reporter& r) : scanner(s), reporter(r) {}
    void OnLog(LogSeverity severity, const std::string& message) override
    {
        HandleVideoLog(scanner, reporter, severity, message);
    }
    Scanner& scanner;
    Reporter& reporter;
};

struct CameraFixture : ::testing::Test {
    Scanner scanner;
    FakeVideoSource source;
    RecordingReporter reporter;
    LogForwarder forwarder{scanner, reporter};
    void SetUp() override { source.SetListener(&forwarder); }
};

TEST_F(CameraFixture, FrameSizeLimits)
{
    const char* kTooManyCells =
        "Video Resolution Not Supported: the frame size 4096 x 2160 has more than the "
        "8294400 cells a scan can hold";
    const char* kTooWide = "Video Resolution Not Supported: the frame size 16385 x 480 is not a video frame "
                           "size (each side 1 to 16384)";
    const struct {
        VideoSize size;
        bool accepted;
        const char* message;   // last AppMessage
        bool lowResolution;
        bool tooLarge;
        const char* box;       // error box, or ""
    } cases[] = {
        {{320, 240}, true, "Higher Video Resolution Recommended", true, false, ""},
        {{319, 240}, false, "Video Resolution Not Supported", true, false, ""},
        {{320, 239}, false, "Video Resolution Not Supported", true, false, ""},
        {{640, 480}, true, "", false, false, ""},
        {{1280, 1024}, true, "", false, false, ""},
        {{1600, 1200}, true, "", false, true, "Video Resolution Exceeds Maximum 32bit System Memory Size"},
        // Larger than a scan file can hold: refused before the grid is touched.
        {{4096, 2160}, false, kTooManyCells, false, false, ""},
        {{16385, 480}, false, kTooWide, false, false, ""},
    };
    for (const auto& c : cases) {
        Scanner s;
        FakeVideoSource src;
        RecordingReporter rep;
        s.view.RenderMode = kRenderModeSurface;
        src.size = c.size;
        const bool started = StartCamera(s, src, rep);
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        EXPECT_EQ(started, c.accepted);
        EXPECT_EQ(rep.LastStatus(StatusField::AppMessage), c.message);
        EXPECT_EQ(s.video.LowResolution, c.lowResolution);
        EXPECT_EQ(s.scan.SurfaceTooLarge, c.tooLarge);
        EXPECT_EQ(s.video.controls.HistogramEnabled, !c.lowResolution);
        if (*c.box) {
            ASSERT_EQ(rep.messages.size(), 1u);
            EXPECT_EQ(rep.messages[0].kind, MessageKind::Error);
            EXPECT_EQ(rep.messages[0].text, c.box);
            EXPECT_EQ(s.view.RenderMode, kRenderModePoints); // no surface that large
        } else {
            EXPECT_TRUE(rep.messages.empty());
            EXPECT_EQ(s.view.RenderMode, kRenderModeSurface);
        }
        if (c.accepted) {
            EXPECT_EQ(s.scan.FrameWidth, c.size.width);
            EXPECT_EQ(s.scan.grid.columns, c.size.width + GridMargin);
            EXPECT_EQ(s.scan.grid.rows, c.size.height + GridMargin);
            EXPECT_TRUE(s.video.VideoLive);
            EXPECT_TRUE(src.previewRunning);
        } else {
            // Refused: the camera is stopped, frame and grid keep their size.
            EXPECT_FALSE(s.video.VideoLive);
            EXPECT_FALSE(src.previewRunning);
            EXPECT_EQ(s.scan.FrameWidth, 720);
            EXPECT_EQ(s.scan.FrameHeight, 576);
        }
    }
}

TEST_F(CameraFixture, StartSetsDeliveryStatusViewAndControls)
{
    source.size = {800, 600};
    source.rate = 29.97;
    scanner.settings.FrameGrabInterval = 14; // out of range: becomes 0
    scanner.acquire.GridReady = true;
    testing::RecordingEvents events(scanner);
    scanner.surfaceEdit.Clip = {};

    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Capture Streaming");
    EXPECT_EQ(reporter.LastStatus(StatusField::FrameSize), " Video Size 800 x 600");
    EXPECT_EQ(scanner.settings.FrameGrabInterval, 0);
    EXPECT_TRUE(source.Called("BurstInterval 0"));
    EXPECT_TRUE(source.burst);
    EXPECT_EQ(scanner.video.controls.FrameGrabRate.label, "Frame Grab Rate 10");
    EXPECT_EQ(scanner.video.controls.VideoButtonCaption, "Video Off");
    EXPECT_TRUE(scanner.video.controls.RecordGroupVisible);
    EXPECT_FALSE(scanner.acquire.GridReady);
    EXPECT_EQ(scanner.video.VideoDeviceName, "USB Camera");
    EXPECT_DOUBLE_EQ(scanner.video.VideoFrameRate, 29.97);
    EXPECT_EQ(scanner.video.controls.PatchDistanceMax, 800);
    EXPECT_EQ(scanner.video.Volume.HalfWidth, 400);
    EXPECT_EQ(scanner.video.Volume.HalfHeight, 300);
    EXPECT_EQ(scanner.video.Volume.Depth, 800);
    EXPECT_EQ(scanner.video.ViewArrangement, 2);
    EXPECT_TRUE(scanner.overlay.Indicators.Built);
    EXPECT_EQ(scanner.surfaceEdit.Clip.ColMax, ResetClipLimits(800, 600).ColMax);
    EXPECT_EQ(scanner.surfaceEdit.Clip.RowMax, ResetClipLimits(800, 600).RowMax);
    ASSERT_EQ(events.calls, std::vector<std::string>{"video size changed"});
    EXPECT_EQ(events.notices[0].width, 800);
    EXPECT_EQ(events.notices[0].height, 600);

    StopCamera(scanner, source, reporter);
    EXPECT_FALSE(scanner.video.VideoLive);
    EXPECT_FALSE(source.burst);
    EXPECT_FALSE(source.previewRunning);
    EXPECT_EQ(reporter.LastStatus(StatusField::FrameSize), "No Video");
    EXPECT_EQ(scanner.video.controls.VideoButtonCaption, "Video On");
    EXPECT_FALSE(scanner.overlay.Indicators.Built);
    EXPECT_EQ(events.Count("video stopped"), 1);
}

TEST_F(CameraFixture, OddSizeGivesTruncatedHalvesAndInterlacedStatus)
{
    source.size = {641, 481};
    source.interlaced = true;
    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    EXPECT_EQ(scanner.video.Volume.HalfWidth, 320);
    EXPECT_EQ(scanner.video.Volume.HalfHeight, 240);
    EXPECT_NE(std::find(reporter.status.begin(), reporter.status.end(),
                        std::make_pair(StatusField::AppStatus, std::string("Video is Interlaced"))),
              reporter.status.end());
}

TEST_F(CameraFixture, LoggedErrorAbandonsTheStartButNotTheNextOne)
{
    source.startFails = true;
    EXPECT_FALSE(StartCamera(scanner, source, reporter));
    EXPECT_FALSE(scanner.video.VideoLive);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "ERROR device busy");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "ERROR device busy");

    source.startFails = false;
    EXPECT_TRUE(StartCamera(scanner, source, reporter));
    EXPECT_FALSE(scanner.video.VideoErrorLogged);
}

TEST_F(CameraFixture, LogSeverityAndMute)
{
    HandleVideoLog(scanner, reporter, LogSeverity::Info, "opened");
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(scanner.video.VideoErrorLogged);
    scanner.video.LogMuted = true;
    HandleVideoLog(scanner, reporter, LogSeverity::Error, "x");
    EXPECT_TRUE(reporter.messages.empty());
    scanner.video.LogMuted = false;
    HandleVideoLog(scanner, reporter, LogSeverity::Warning, "slow disk");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(reporter.messages[0].text, "WARNING slow disk");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), " ");
    EXPECT_TRUE(scanner.video.VideoErrorLogged);
}

TEST_F(CameraFixture, VideoButtonAsksDuringASession)
{
    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    scanner.acquire.ScanSessionActive = true;
    testing::RecordingEvents events(scanner);
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        reporter.answers = {answer};
        PressVideoButton(scanner, source, reporter);
        EXPECT_TRUE(scanner.video.VideoLive);
    }
    reporter.answers = {MessageAnswer::Yes};
    PressVideoButton(scanner, source, reporter);
    EXPECT_FALSE(scanner.video.VideoLive);
    EXPECT_EQ(events.Count("video stopped"), 1); // the alert sound stops with the video
    EXPECT_EQ(reporter.messages.back().text, "Scan Session In Progress. Close Anyway?");
    EXPECT_EQ(reporter.messages.back().buttons, MessageButtons::YesNoCancel);
}

TEST_F(CameraFixture, ChangingTheSizeWhileRunningRestartsAndReallocates)
{
    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    EXPECT_EQ(scanner.scan.grid.columns, 650);
    source.calls.clear();
    ChangeVideoSize(scanner, source, reporter, 1);
    EXPECT_EQ(source.calls, (std::vector<std::string>{"Burst off", "StopPreview", "SetSizeIndex 1", "StartPreview",
                                                     "BurstInterval 0", "Burst on", "Exposure auto -5",
                                                     "Gain auto 70"}));
    EXPECT_TRUE(scanner.video.VideoLive);
    EXPECT_EQ(scanner.scan.grid.columns, 810);
    EXPECT_EQ(scanner.scan.grid.rows, 610);
    EXPECT_EQ(scanner.video.controls.SizeSelected, 1);

    StopCamera(scanner, source, reporter);
    source.calls.clear();
    ChangeVideoSize(scanner, source, reporter, 0);
    EXPECT_EQ(source.calls, (std::vector<std::string>{"SetSizeIndex 0"}));
}

TEST_F(CameraFixture, DeviceSelectedSetsGainAndReadsExposureBack)
{
    scanner.video.CameraExposure = -7;
    OnVideoDeviceSelected(scanner, source);
    EXPECT_TRUE(source.Called("Gain manual 48"));
    EXPECT_TRUE(source.Called("Exposure auto -7"));
    EXPECT_EQ(scanner.video.controls.Gain.label, "Gain 48");
    EXPECT_EQ(scanner.video.controls.Gain.max, 255);
    EXPECT_EQ(scanner.video.CameraExposure, -5);
    EXPECT_EQ(scanner.video.controls.Exposure.label, "Exposure -5");
    EXPECT_TRUE(scanner.video.AdjustmentsReady);
    EXPECT_EQ(scanner.video.controls.DeviceList, source.devices);

    source.gainRange.available = false;
    source.exposureRange.available = false;
    OnVideoDeviceSelected(scanner, source);
    EXPECT_FALSE(scanner.video.controls.Gain.enabled);
    EXPECT_FALSE(scanner.video.controls.Exposure.enabled);
}

TEST_F(CameraFixture, DeviceEvents)
{
    OnVideoDeviceEvent(scanner, source, reporter, DeviceEventKind::Arrival, "HD Webcam");
    OnVideoDeviceEvent(scanner, source, reporter, DeviceEventKind::Removal, "HD Webcam");
    OnVideoDeviceEvent(scanner, source, reporter, DeviceEventKind::Lost, "HD Webcam"); // camera off: nothing
    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    OnVideoDeviceEvent(scanner, source, reporter, DeviceEventKind::Lost, "HD Webcam");
    ASSERT_EQ(reporter.messages.size(), 3u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(reporter.messages[0].text, "HD Webcam Found");
    EXPECT_EQ(reporter.messages[1].kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages[1].text, "HD Webcam Lost");
    EXPECT_EQ(reporter.messages[2].text, "Video Device Lost");
}

TEST_F(CameraFixture, FrameProgressTexts)
{
    EXPECT_EQ(FrameRateText(25.0), "25");
    EXPECT_EQ(FrameRateText(29.97002997), "29.97");
    EXPECT_EQ(FrameRateText(7.5), "7.5");

    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    OnVideoFrameProgress(scanner, source, reporter, 17);
    EXPECT_EQ(scanner.video.controls.CameraFrameLabel, "Frame 17");
    EXPECT_EQ(scanner.video.controls.CameraFrameRateLabel, "Frame Rate 25");

    scanner.recording.RecordingInProgress = true;
    source.dropped = 3;
    OnVideoFrameProgress(scanner, source, reporter, 18);
    EXPECT_EQ(scanner.video.controls.CameraFrameLabel, "Frame 17");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Recording Video:  Frame Count 18  Dropped Frames 3");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), " Press Stop to Complete Recording");
}

TEST_F(CameraFixture, OpenFileStopsCameraAndSetsUpThePlayer)
{
    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    source.frameCount = 250;
    OpenVideoFile(scanner, source, reporter, "/videos/scan one.avi");
    EXPECT_FALSE(scanner.video.VideoLive);
    EXPECT_TRUE(scanner.acquire.PlayerActive);
    EXPECT_EQ(scanner.video.VideoDeviceName, "Video Scan Recording");
    EXPECT_EQ(scanner.video.controls.WindowCaption, "ORVAN 3D Scanner, ALPHA Version  scan one.avi");
    EXPECT_EQ(reporter.LastStatus(StatusField::FrameSize), " Video Size 720x576");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Playing");
    EXPECT_EQ(scanner.video.controls.PlayButtonCaption, "Pause");
    EXPECT_EQ(scanner.video.controls.PlayerPositionMax, 250);
    EXPECT_EQ(scanner.video.controls.CodecList.size(), 2u);
    EXPECT_TRUE(source.burst);

    TogglePlayerPause(scanner, source, reporter);
    EXPECT_TRUE(scanner.video.PlayerPaused);
    EXPECT_FALSE(source.burst);
    EXPECT_EQ(scanner.video.controls.PlayButtonCaption, "Play");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Player Paused");
    PlayerPositionFocused(scanner, source, reporter); // already paused: stays paused
    EXPECT_TRUE(scanner.video.PlayerPaused);
    PressPlay(scanner, source, reporter);
    EXPECT_FALSE(scanner.video.PlayerPaused);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Video Playing");

    ToggleSlowPlayback(scanner, source);
    EXPECT_DOUBLE_EQ(source.speed, 0.1);
    EXPECT_EQ(scanner.video.controls.SlowButtonCaption, "Normal");
    ToggleSlowPlayback(scanner, source);
    EXPECT_DOUBLE_EQ(source.speed, 1.0);
    EXPECT_EQ(scanner.video.controls.SlowButtonCaption, "Slow");

    scanner.acquire.ScanSessionActive = true;
    reporter.answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes};
    PressPlayerStop(scanner, source, reporter);
    PressPlayerStop(scanner, source, reporter);
    EXPECT_TRUE(scanner.acquire.PlayerActive);
    PressPlayerStop(scanner, source, reporter);
    EXPECT_FALSE(scanner.acquire.PlayerActive);
    EXPECT_EQ(scanner.video.controls.WindowCaption, "ORVAN 3D Scanner, ALPHA Version");
}

TEST_F(CameraFixture, FileTooSmallOrTooLargeOrUnreadable)
{
    source.fileSize = {300, 200};
    OpenVideoFile(scanner, source, reporter, "small.avi");
    EXPECT_FALSE(scanner.acquire.PlayerActive);
    EXPECT_FALSE(source.playerOpen);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Video Resolution Not Supported");

    source.fileSize = {1400, 1000}; // 8 400 000 entries: over the budget
    OpenVideoFile(scanner, source, reporter, "large.avi");
    EXPECT_TRUE(scanner.acquire.PlayerActive);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Video Resolution Exceeds Maximum 32bit Memory Size");

    source.openFails = true;
    OpenVideoFile(scanner, source, reporter, "broken.avi");
    EXPECT_FALSE(scanner.acquire.PlayerActive);
    EXPECT_EQ(reporter.messages.back().text, "Opening Video File Failed");
    EXPECT_EQ(scanner.video.controls.WindowCaption, "ORVAN 3D Scanner, ALPHA Version");
}

TEST_F(CameraFixture, PresetsSaveLoadAndReset)
{
    ASSERT_TRUE(StartCamera(scanner, source, reporter));
    SetBrightness(scanner, source, 40);
    SetContrast(scanner, source, -20);
    ToggleFlipHorz(scanner, source);
    ToggleGrey(scanner, source);
    SetExposureSlider(scanner, source, -9);
    SetGainSlider(scanner, source, 100);
    EXPECT_EQ(scanner.video.controls.Brightness.label, "Brightness 40");
    EXPECT_EQ(source.adjust.Brightness, 40);
    EXPECT_EQ(source.adjust.Contrast, -20);
    EXPECT_TRUE(source.adjust.FlipHorz);
    EXPECT_TRUE(source.adjust.Grey);
    EXPECT_EQ(source.calls.back(), "Gain manual 100");
    EXPECT_EQ(source.calls[source.calls.size() - 2], "Exposure manual -9");
    ApplyPresetAction(scanner, source, PresetAction::Save2);
    const VideoPreset& p = scanner.settings.VideoPresets[1];
    EXPECT_EQ(p.FlipHorz, 1);
    EXPECT_EQ(p.FlipVert, -1);
    EXPECT_EQ(p.BW, 1);
    EXPECT_EQ(p.Brightness, 40);
    EXPECT_EQ(p.Exposure, -9);
    EXPECT_EQ(p.Gain, 100);

    ApplyPresetAction(scanner, source, PresetAction::ResetAll);
    EXPECT_EQ(source.adjust, VideoAdjust{});
    EXPECT_EQ(scanner.video.controls.Contrast.label, "Contrast 0");
    EXPECT_EQ(scanner.video.CameraGain, 70); // the device's automatic value, read back
    EXPECT_EQ(scanner.video.controls.Exposure.label, "Exposure -5");

    LoadVideoPreset(scanner, source, 1);
    EXPECT_TRUE(source.adjust.FlipHorz);
    EXPECT_FALSE(source.adjust.FlipVert);
    EXPECT_TRUE(source.adjust.Grey);
    EXPECT_EQ(source.adjust.Brightness, 40);
    EXPECT_EQ(scanner.video.CameraGain, 100);
    EXPECT_EQ(scanner.video.CameraExposure, -9);

    SetDeinterlace(scanner, source, false, true);
    EXPECT_EQ(source.adjust.Deinterlace, DeinterlaceMode::Blend);
    SetDeinterlace(scanner, source, false, false);
    EXPECT_EQ(source.adjust.Deinterlace, DeinterlaceMode::Off);
}

TEST_F(CameraFixture, SlidersIgnoredWhileTheProgramMovesThem)
{
    scanner.video.AdjustmentsReady = false;
    SetExposureSlider(scanner, source, -3);
    SetGainSlider(scanner, source, 3);
    EXPECT_TRUE(source.calls.empty());
}

} // namespace
} // namespace orvan
