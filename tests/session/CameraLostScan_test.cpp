#include <gtest/gtest.h>

#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

// A camera scan running on the fake source's "USB Camera" at the grid's frame size.
class CameraLostScan : public ScanWorkflowTest {
protected:
    CameraLostScan()
    {
        UseCamera();
        source.size = {kWidth, kHeight};
        source.previewRunning = true;
        session.PressReset();
        session.PressGrabTexture();
        scanner.acquire.TextureGrabPending = false;
        session.PressStartScan();
        reporter.messages.clear();
        source.calls.clear();
    }
    void Unplug() { session.OnDeviceEvent(DeviceEventKind::Lost, "USB Camera"); }
};

TEST_F(CameraLostScan, LosingTheCameraPausesTheScanUntilTheSameCameraIsBackAtTheScansSize)
{
    ASSERT_FALSE(scanner.acquire.ScanPaused);
    source.previewRunning = false; // the capture thread has ended
    Unplug();
    EXPECT_TRUE(scanner.acquire.ScanPaused);
    EXPECT_TRUE(scanner.acquire.ScanSessionActive);
    EXPECT_TRUE(session.CameraLost());
    EXPECT_EQ(page.StartButton.caption, "Resume Scan");
    EXPECT_FALSE(page.StartEnabled);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{kCameraLostDuringScan});
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Video Device Lost: Scan Session Paused");

    // Another camera arriving changes nothing.
    session.OnDeviceEvent(DeviceEventKind::Arrival, "Other Camera");
    EXPECT_TRUE(session.CameraLost());
    EXPECT_FALSE(source.Called("StartPreview"));

    // Back, but at another size: its frames cannot join this grid.
    source.size = {kWidth * 2, kHeight};
    session.OnDeviceEvent(DeviceEventKind::Arrival, "USB Camera");
    EXPECT_TRUE(session.CameraLost());
    EXPECT_FALSE(page.StartEnabled);
    EXPECT_FALSE(source.previewRunning);
    EXPECT_EQ(reporter.messages.back().text, "USB Camera Delivers 32 x 12 Frames, the Scan Needs 16 x 12");

    // Back at the scan's size, now listed second: selected and started, the grid kept.
    source.size = {kWidth, kHeight};
    source.devices = {"Other Camera", "USB Camera"};
    const size_t cell = scanner.scan.grid.Index(3, 4);
    scanner.scan.grid.Z[cell] = 42.0;
    session.OnDeviceEvent(DeviceEventKind::Arrival, "USB Camera");
    EXPECT_FALSE(session.CameraLost());
    EXPECT_EQ(source.device, 1);
    EXPECT_TRUE(source.previewRunning);
    EXPECT_TRUE(page.StartEnabled);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "USB Camera Found: Press Resume Scan to Go On");
    EXPECT_EQ(scanner.scan.grid.Z[cell], 42.0);

    session.PressStartScan();
    EXPECT_FALSE(scanner.acquire.ScanPaused);
    EXPECT_EQ(page.StartButton.caption, "Pause Scan");
}

TEST_F(CameraLostScan, ACameraThatDoesNotStartAgainKeepsTheScanPaused)
{
    Unplug();
    source.startFails = true;
    session.OnDeviceEvent(DeviceEventKind::Arrival, "USB Camera");
    EXPECT_TRUE(session.CameraLost());
    EXPECT_FALSE(page.StartEnabled);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "USB Camera Found but Not Started: Scan Session Paused");
}

TEST_F(CameraLostScan, OnlyARunningCameraScanIsPaused)
{
    session.PressFinishScan();
    reporter.messages.clear();
    Unplug();
    EXPECT_FALSE(session.CameraLost());
    EXPECT_TRUE(reporter.messages.empty());

    // A paused scan stays paused and waits for the camera as well.
    session.PressReset();
    session.PressGrabTexture();
    scanner.acquire.TextureGrabPending = false;
    ASSERT_TRUE(scanner.acquire.ScanPaused);
    Unplug();
    EXPECT_TRUE(session.CameraLost());
    EXPECT_TRUE(scanner.acquire.ScanPaused);
}

} // namespace
} // namespace orvan::testing
