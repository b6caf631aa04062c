// A scan session over the synthetic scene that is cut short, as by a crash, and recovered from
// its journal into a fresh scanner.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "session/IdleVideoSource.h"
#include "session/ScanRecovery.h"
#include "session/ScanRun.h"
#include "session/ScanWorkflow.h"
#include "session/UnsavedWork.h"
#include "support/GridPlanes.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"
#include "tools/SyntheticFrameSource.h"

namespace orvan {
namespace {

using testing::GridPlanes;

// The scene as a stepped player file: capturing frame n renders it into the frame event.
class SceneFile : public IdleVideoSource {
public:
    explicit SceneFile(const tools::SyntheticScene& scene) : scene_(scene), renderer_(scene) {}
    bool CaptureFrameAt(int64_t number) override
    {
        if (number < 0 || number >= scene_.options.frame_count)
            return false;
        const Image& image = renderer_.Render(static_cast<int32_t>(number));
        deliver({image.bgra.data(), image.width, image.height, static_cast<int32_t>(image.StrideBytes())},
                static_cast<int32_t>(number));
        return true;
    }
    std::function<void(const FrameView&, int32_t)> deliver;

private:
    const tools::SyntheticScene& scene_;
    tools::SceneRenderer renderer_;
};

class ScanRecoveryScene : public ::testing::Test {
protected:
    static constexpr int64_t kFrameMs = 300; // the clock between two frames

    ScanRecoveryScene()
    {
        tools::SceneOptions o;
        o.width = 120;
        o.height = 90;
        o.frame_count = 40;
        scene = tools::BuildScene(o);
        std::filesystem::create_directory(folder.File("data"));
        workflow = std::make_unique<ScanWorkflow>(scanner, source, reporter, indicators);
        ScanJournalling& journal = workflow->session.Journal();
        journal.steadyMs = [this] { return now; };
        journal.wallSeconds = [this] { return 1'765'000'000 + now / 1000; };
        source.deliver = [this](const FrameView& frame, int32_t n) { workflow->OnFrame(frame, n, true); };

        scanner.scan.FrameWidth = o.width;
        scanner.scan.FrameHeight = o.height;
        AllocateScanGrid(scanner.scan, o.width + GridMargin, o.height + GridMargin);
        AcquireState& st = scanner.acquire;
        st.SweepDirection = kSweepVertical;
        st.ScanMode = kScanModePre;
        SetScanAngleBand(st, kBandWide);
        st.DataFolder = folder.Path() + "/";
        st.PlayerActive = true;
        st.PlayerFileName = "sweep.avi";
        scanner.video.controls.PlayerPositionMax = o.frame_count;
        MarkerSet& markers = scanner.markers;
        markers.MarkerLines = scene.markers;
        markers.MarkerLeftSet = markers.MarkerMiddleSet = markers.MarkerRightSet = true;
        markers.ZEditTexts = ExactZEditTexts(markers);
    }

    // Reset, a texture grab on the laser-off picture, Start; then `frames` frames stepped, the
    // grid copied whenever the journal took a record.
    void Scan(int32_t frames)
    {
        ScanSession& session = workflow->session;
        session.PressReset();
        session.PressGrabTexture();
        const FrameView ambient{scene.ambient.data(), scene.options.width, scene.options.height,
                                4 * scene.options.width};
        for (int32_t n = 0; n < 10; ++n)
            workflow->OnFrame(ambient, n, true);
        ASSERT_FALSE(scanner.acquire.TextureGrabPending);
        session.PressStartScan();
        for (int32_t k = 0; k < frames && scanner.acquire.ScanSessionActive; ++k) {
            now += kFrameMs;
            const int32_t records = session.Journal().Records();
            session.FrameSparkTick();
            if (session.Journal().Records() != records) {
                // A record takes far less than the second before the next: let it reach the disk.
                session.Journal().WaitUntilWritten();
                atLastRecord = GridPlanes::Of(scanner.scan.grid);
                framesAtLastRecord = session.Journal().Frames();
            }
            if (scanner.acquire.ScanSessionActive)
                lastWhileRunning = GridPlanes::Of(scanner.scan.grid);
        }
    }

    std::string Journal() const { return ScanJournalPath(scanner.acquire.DataFolder); }

    testing::TempFolder folder;
    tools::SyntheticScene scene;
    Scanner scanner;
    SceneFile source{scene};
    testing::RecordingReporter reporter;
    IndicatorSignals indicators;
    std::unique_ptr<ScanWorkflow> workflow;
    int64_t now = 0;
    GridPlanes atLastRecord;
    GridPlanes lastWhileRunning;
    int32_t framesAtLastRecord = -1;
};

TEST_F(ScanRecoveryScene, AScanCutShortComesBackAsTheGridOfItsLastRecord)
{
    Scan(25);
    ASSERT_TRUE(scanner.acquire.ScanSessionActive);
    ASSERT_GT(framesAtLastRecord, 0);
    // At most the last two seconds of frames are not in the journal.
    EXPECT_LE((workflow->session.Journal().Frames() - framesAtLastRecord) * kFrameMs, 2000);
    ASSERT_NE(GridPlanes::Difference(GridPlanes::Of(scanner.scan.grid), testing::GridPlanes{}), "");

    // The process ends without finishing: the scanner is dropped as it is.
    workflow.reset();

    Scanner fresh;
    fresh.acquire.DataFolder = scanner.acquire.DataFolder;
    std::string error;
    const auto found = FindInterruptedScan(fresh, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->Frames, framesAtLastRecord);
    EXPECT_FALSE(found->Finished);
    ASSERT_TRUE(RecoverScan(fresh, Journal(), reporter, error)) << error;
    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(fresh.scan.grid), atLastRecord), "");
    EXPECT_TRUE(HasUnsavedWork(fresh));
    // The texture of the grab came back with the depths.
    const uint8_t* px = &scene.ambient[(size_t{40} * scene.options.width + 60) * 4];
    EXPECT_EQ(fresh.scan.grid.TexR[fresh.scan.grid.Index(60, 40)], px[2]);
}

TEST_F(ScanRecoveryScene, AFinishedScanIsJournaledWholeAndItsSaveRemovesTheJournal)
{
    // The file is one frame short of the slider's end: the session finishes by itself in a
    // step of its own, after the grid of the last frame has been copied.
    scanner.video.controls.PlayerPositionMax = scene.options.frame_count + 1;
    Scan(1000);
    const GridPlanes finished = lastWhileRunning;
    ASSERT_FALSE(scanner.acquire.ScanSessionActive);
    std::string error;
    Scanner fresh;
    fresh.acquire.DataFolder = scanner.acquire.DataFolder;
    const auto found = FindInterruptedScan(fresh, error);
    ASSERT_TRUE(found) << error;
    EXPECT_TRUE(found->Finished);
    ASSERT_TRUE(RecoverScan(fresh, Journal(), reporter, error)) << error;
    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(fresh.scan.grid), finished), "");

    MarkWorkSaved(scanner);
    EXPECT_FALSE(std::filesystem::exists(Journal()));
}

TEST_F(ScanRecoveryScene, ANewSessionStartsANewJournal)
{
    Scan(12);
    ASSERT_TRUE(std::filesystem::exists(Journal()));
    workflow->session.PressReset(); // running: "Proceed with Reset?" answered Yes by default
    EXPECT_FALSE(std::filesystem::exists(Journal()));
}

} // namespace
} // namespace orvan
