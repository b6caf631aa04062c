// The run's start and end, and the video stopped before another file opens: a camera or player
// left running would go on scanning into the opened file's grid, and a stepped file scan would
// finish (and ask to save) on a player that has gone.

#include <gtest/gtest.h>

#include <filesystem>

#include "scan/GeneralSettings.h"
#include "session/AlertSound.h"
#include "session/ScanWorkflowFixture.h"
#include "session/ScannerLifecycle.h"
#include "support/TempFolder.h"

namespace orvan::testing {
namespace {

struct SilentPlayer : SoundPlayer {
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

struct ScannerLifecycleTest : ScanWorkflowTest {
    ScannerLifecycleTest() { lifecycle.SetVideo(&source, &session); }

    SilentPlayer player;
    AlertSound sound{scanner, player};
    ScannerLifecycle lifecycle{scanner, reporter, sound};
};

TEST_F(ScannerLifecycleTest, AFileScanBeingSteppedEndsWithoutFinishingWhenTheVideoStops)
{
    OpenFile("scan.avi", 100, 40);
    session.PressReset();
    session.PressStartScan();
    ASSERT_TRUE(page.FrameStepping);
    ASSERT_TRUE(session.NextStepFrame().has_value()); // a frame is on its way

    lifecycle.StopVideo();
    EXPECT_FALSE(source.playerOpen);
    EXPECT_FALSE(scanner.acquire.PlayerActive);
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_FALSE(page.FrameStepping);
    EXPECT_FALSE(page.StartEnabled);
    EXPECT_FALSE(page.FinishEnabled);
    EXPECT_EQ(page.StartButton.caption, "Start Scan");
    // The stepping timer's next tick asks for nothing, and nothing is finished or saved.
    session.FrameSparkTick();
    EXPECT_FALSE(session.NextStepFrame().has_value());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(scanner.unsaved.ScanUnsaved);
}

TEST_F(ScannerLifecycleTest, ACameraScanStopsTheCameraAndTheSession)
{
    UseCamera();
    source.previewRunning = true;
    session.PressReset();
    session.PressStartScan();
    ASSERT_TRUE(scanner.acquire.ScanSessionActive);

    lifecycle.StopVideo();
    EXPECT_FALSE(source.previewRunning);
    EXPECT_FALSE(scanner.video.VideoLive);
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_EQ(scanner.video.controls.VideoButtonCaption, "Video On");
    EXPECT_EQ(reporter.LastStatus(StatusField::FrameSize), "No Video");
    EXPECT_EQ(saves, 0);
}

TEST_F(ScannerLifecycleTest, WithoutVideoNothingIsStopped)
{
    lifecycle.StopVideo();
    EXPECT_FALSE(source.Called("StopPreview"));
    EXPECT_FALSE(source.Called("ClosePlayer"));
}

TEST_F(ScannerLifecycleTest, StartMakesTheDataFolderAndShutdownStopsTheCameraAndSavesTheSettingsOnce)
{
    TempFolder folder;
    const std::string data = folder.Path() + "/data/";
    scanner.video.VideoDeviceName = "USB Camera";
    lifecycle.Start(data);
    EXPECT_TRUE(std::filesystem::is_directory(data + "video"));
    EXPECT_EQ(scanner.acquire.DataFolder, data);
    EXPECT_EQ(scanner.video.VideoDeviceName, kUnknownVideoDevice);
    EXPECT_EQ(scanner.video.ViewArrangement, 1);

    UseCamera();
    source.previewRunning = true;
    session.PressReset();
    session.PressStartScan();
    scanner.settings.FrameGrabInterval = 7;
    const std::string settings = GeneralSettingsPath(data);
    std::filesystem::remove(settings);

    lifecycle.Shutdown();
    EXPECT_TRUE(lifecycle.ShutDown());
    EXPECT_FALSE(source.previewRunning);
    EXPECT_FALSE(scanner.video.VideoLive);
    EXPECT_FALSE(scanner.acquire.ScanSessionActive);
    EXPECT_FALSE(scanner.motion.settings->MotorRunning);
    EXPECT_TRUE(std::filesystem::is_regular_file(settings));

    // A second shutdown does nothing.
    std::filesystem::remove(settings);
    lifecycle.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(settings));
}

} // namespace
} // namespace orvan::testing
