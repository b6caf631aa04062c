// The window stops its running camera when a scan opens and when it closes: frames of a camera
// left running would go on into the opened scan's grid, and the capture would outlive the run.
// The camera is the synthetic one, running on its own thread as a webcam does.

#include <algorithm>

#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/files/FileCommands.h"
#include "app/pages/CameraPage.h"
#include "app/video/Acquisition.h"
#include "session/CameraControl.h"
#include "session/SaveScanSteps.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

struct VideoStopTest : testing::ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        Start();
        acquisition = Acquisition::Of(form.get());
        ASSERT_NE(acquisition, nullptr);
    }
    // Starts the synthetic camera and waits for its first analysed frames; false when this build
    // has no synthetic camera.
    bool StartSyntheticCamera()
    {
        const std::vector<std::string> names = acquisition->source().DeviceNames();
        const auto it = std::find(names.begin(), names.end(), kSyntheticCameraName);
        if (it == names.end())
            return false;
        ChangeVideoDevice(scanner, acquisition->source(), reporter, static_cast<int32_t>(it - names.begin()));
        QTest::mouseClick(acquisition->Camera()->VideoButton(), Qt::LeftButton);
        return QTest::qWaitFor([&] { return acquisition->FramesAnalysed() >= 2; }, 10000);
    }
    Acquisition* acquisition = nullptr;
};

TEST_F(VideoStopTest, OpeningAScanStopsTheRunningCamera)
{
    if (!StartSyntheticCamera())
        GTEST_SKIP() << "no synthetic camera in this build";
    ASSERT_TRUE(scanner.video.VideoLive);
    Scanner other;
    ASSERT_TRUE(StartEmptyScan(other.scan, 20, 10));
    const std::string path = folder.File("opened.osc");
    testing::RecordingReporter quiet;
    ASSERT_TRUE(SaveScanPath(other, path, quiet));

    ASSERT_TRUE(form->Files().OpenScanPath(path));
    EXPECT_FALSE(acquisition->source().PreviewRunning());
    EXPECT_FALSE(scanner.video.VideoLive);
    EXPECT_EQ(acquisition->Camera()->VideoButton()->text().toStdString(), "Video On");
    EXPECT_EQ(scanner.scan.FrameWidth, 20);
    // No camera frame reaches the opened scan any more.
    const int64_t analysed = acquisition->FramesAnalysed();
    QTest::qWait(300);
    EXPECT_EQ(acquisition->FramesAnalysed(), analysed);
    EXPECT_EQ(scanner.scan.FrameWidth, 20);
}

TEST_F(VideoStopTest, ShutdownStopsTheRunningCamera)
{
    if (!StartSyntheticCamera())
        GTEST_SKIP() << "no synthetic camera in this build";
    form->ShutdownScanner();
    EXPECT_FALSE(acquisition->source().PreviewRunning());
    EXPECT_FALSE(scanner.video.VideoLive);
}

} // namespace
} // namespace orvan
