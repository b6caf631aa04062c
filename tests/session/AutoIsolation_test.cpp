/*
 * Exercises the automatic isolation search that AutoIsolation runs over analysed frames. PressAuto
 * starts it, and each Step(n) hands it one frame's result; the tests use 0 for a clean frame and
 * any other value for rejections. The first clean level plus kAutoIsolationMargin becomes the
 * result, one step after the next table level is set. A frame whose channel mean is above 32 stops
 * the search with a warning, unless a colour line finder is selected.
 */
#include <gtest/gtest.h>

#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

// Every test starts from a reset camera session whose frame has a channel sum of 20 (mean about
// 6.7), well under the brightness limit.
class AutoIsolationTest : public ScanWorkflowTest {
protected:
    AutoIsolationTest()
    {
        UseCamera();
        session.PressReset();
        // 20 gives R = G = 6 and B = 8, so no cell is too bright.
        SetBrightness(20, 0);
    }
    // Every frame cell gets R + G + B = sum; `extra` more in one cell.
    void SetBrightness(int sum, int extra)
    {
        ScanGrid& g = scanner.scan.grid;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const size_t i = g.Index(x, y);
                g.FrameR[i] = static_cast<uint8_t>(sum / 3);
                g.FrameG[i] = static_cast<uint8_t>(sum / 3);
                // B takes the remainder so R + G + B is exactly `sum`: 20 gives 6, 6, 8 and 96
                // gives 32, 32, 32.
                g.FrameB[i] = static_cast<uint8_t>(sum - 2 * (sum / 3));
            }
        }
        g.FrameR[g.Index(0, 0)] = static_cast<uint8_t>(g.FrameR[g.Index(0, 0)] + extra);
    }
    // Reads the slider through the workflow, not through the `isolation` alias below, so both
    // paths are checked against each other.
    int32_t Slider() const { return workflow.isolation.state.Slider.position; }

    AutoIsolation& isolation = workflow.isolation;
};

TEST_F(AutoIsolationTest, ACleanFrameAt32EndsTheSearchAt48)
{
    // The first Step only sets level 32; its value is not judged, since the Step(0) that follows
    // is the one that counts 32 as clean.
    isolation.PressAuto();
    isolation.Step(5);
    // The second-to-last status entry holds the stand-by text; the last one holds the sample frame
    // count.
    EXPECT_EQ(reporter.status[reporter.status.size() - 2].second,
              "Auto Setting Isolation Level. Please Stand By...");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Processing Sample Frame 1");
    EXPECT_EQ(Slider(), 32);
    EXPECT_EQ(scanner.acquire.IsolationLevel, 32);

    isolation.Step(0); // the frame analysed at 32 was clean
    EXPECT_EQ(Slider(), 38);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Processing Sample Frame 2");
    // Once a clean level is found, the stage jumps straight to the final one, even though the
    // slider has moved on to the next level, 38.
    EXPECT_EQ(isolation.state.Stage, kAutoIsolationFinalStage);

    isolation.Step(9);
    // The final stage gives the clean level 32 plus the margin, which is 48 here.
    EXPECT_EQ(Slider(), 48);
    EXPECT_EQ(scanner.acquire.IsolationLevel, 48);
    EXPECT_EQ(isolation.state.Slider.label, "Isolations Level 48");
    EXPECT_FALSE(isolation.state.Active);
    EXPECT_TRUE(isolation.state.Completed);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Auto Set Isolation Level Completed");
}

TEST_F(AutoIsolationTest, TheLevelsFollowTheTableAndTheFirstCleanOneWins)
{
    // Rejections on every sampled level: each stage sets the next level, 138 is never judged.
    isolation.PressAuto();
    std::vector<int32_t> levels;
    for (int frame = 0; frame < 15; ++frame) {
        isolation.Step(3);
        levels.push_back(Slider());
    }
    EXPECT_EQ(levels, std::vector<int32_t>(kAutoIsolationLevels.begin(), kAutoIsolationLevels.end()));
    // After the table runs out, one more step ends the search at 48.
    isolation.Step(0);
    EXPECT_EQ(Slider(), 48);

    // Clean first at the level of stage 5 (60): the result is 76.
    isolation.PressAuto();
    for (int frame = 0; frame < 5; ++frame)
        isolation.Step(3);
    // After five rejections the slider stands at table entry 4 (60), so this clean result is
    // judged at 60 while the slider moves on to entry 5.
    isolation.Step(0);
    EXPECT_EQ(Slider(), kAutoIsolationLevels[5]);
    isolation.Step(3);
    EXPECT_EQ(Slider(), 60 + kAutoIsolationMargin);
}

TEST_F(AutoIsolationTest, AMeanOfExactly32PassesAndAnyMoreStopsTheSearch)
{
    // A channel sum of 96 gives a mean of exactly 32, which must not count as too bright.
    SetBrightness(96, 0);
    isolation.PressAuto();
    isolation.Step(3);
    EXPECT_TRUE(isolation.state.Active);
    EXPECT_TRUE(reporter.messages.empty());

    // One more unit in 192 cells x 3 channels: mean 32.0017.
    SetBrightness(96, 1);
    isolation.Step(3);
    EXPECT_FALSE(isolation.state.Active);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{kSceneTooBright});
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
    // The warning stops the search without advancing the stage or moving the slider back.
    EXPECT_EQ(isolation.state.Stage, 2); // kept
    EXPECT_EQ(Slider(), 32);             // the level reached so far
    EXPECT_FALSE(isolation.state.Completed);
}

TEST_F(AutoIsolationTest, TheColourFindersSearchInABrightScene)
{
    // With either colour finder, a mean of 200 raises no warning, and the search ends as usual: 38
    // is clean, so the result is 38 plus the margin.
    for (int32_t finder : {kFinderLaserColour, kFinderLaserMinusTexture}) {
        scanner.acquire.LineFinder = finder;
        SetBrightness(600, 0); // a lit room
        isolation.PressAuto();
        isolation.Step(4);
        isolation.Step(2);
        isolation.Step(0); // the frame at 38 was clean
        EXPECT_TRUE(reporter.messages.empty()) << finder;
        isolation.Step(1);
        EXPECT_TRUE(isolation.state.Completed) << finder;
        EXPECT_EQ(Slider(), 38 + kAutoIsolationMargin) << finder;
    }
}

TEST_F(AutoIsolationTest, AutoNeedsAReadyGridAndAVideoSource)
{
    // The scan is finished first, so each check below turns off only the one precondition it
    // tests.
    session.PressFinishScan();
    scanner.acquire.GridReady = false;
    isolation.PressAuto();
    EXPECT_FALSE(isolation.state.Active);
    scanner.acquire.GridReady = true;
    scanner.video.VideoLive = false;
    isolation.PressAuto();
    EXPECT_FALSE(isolation.state.Active);
}

TEST_F(AutoIsolationTest, TheSearchRunsOnAnalysedFramesOnly)
{
    isolation.PressAuto();
    // While a texture grab is pending, frames are not analysed, so the stage must stay at 1.
    session.PressGrabTexture(); // pending: frames are not analysed
    const SolidFrame dark(kWidth, kHeight, 1, 1, 1);
    workflow.OnFrame(dark.View(), 0, true);
    EXPECT_EQ(isolation.state.Stage, 1);
    scanner.acquire.TextureGrabPending = false;
    workflow.OnFrame(dark.View(), 1, true);
    EXPECT_EQ(isolation.state.Stage, 2);
    EXPECT_EQ(scanner.acquire.IsolationLevel, 32);
}

// Positions past 255 are clamped, and the label and the acquisition level follow the clamped
// value.
TEST_F(AutoIsolationTest, TheSliderLabelFollowsItsPosition)
{
    isolation.MoveSlider(300);
    EXPECT_EQ(Slider(), 255);
    EXPECT_EQ(isolation.state.Slider.label, "Isolations Level 255");
    EXPECT_EQ(scanner.acquire.IsolationLevel, 255);
}

} // namespace
} // namespace orvan::testing
