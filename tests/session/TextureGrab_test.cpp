#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/BmpImage.h"
#include "session/ScanWorkflowFixture.h"

namespace orvan::testing {
namespace {

class TextureGrabTest : public ScanWorkflowTest {
protected:
    TextureGrabTest()
    {
        folder =
            std::filesystem::temp_directory_path() /
            ("orvan_texture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        scanner.acquire.DataFolder = folder.string() + "/";
        UseCamera();
        session.PressReset();
    }
    ~TextureGrabTest() override { std::filesystem::remove_all(folder); }

    // Grab Texture, then ten frames: the pixel (3, 2) takes the given red values in turn.
    void Grab(const std::vector<uint8_t>& reds)
    {
        session.PressGrabTexture();
        for (uint8_t red : reds) {
            SolidFrame frame(kWidth, kHeight, 5, 6, 7);
            frame.bgra[(2 * kWidth + 3) * 4 + 2] = red;
            workflow.OnFrame(frame.View(), 0, true);
        }
    }
    int32_t CellRed() const { return scanner.scan.grid.TexR[scanner.scan.grid.Index(3, 2)]; }
    Image FileImage() const
    {
        const BmpReadResult read = ReadBmpFile(TextureFilePath(scanner.acquire.DataFolder));
        EXPECT_TRUE(read.Ok()) << read.error;
        return read.image;
    }

    std::filesystem::path folder;
};

TEST_F(TextureGrabTest, NineFramesAreAveragedAndTheTenthCompletes)
{
    Grab({10, 10, 10, 10, 10, 10, 10, 10, 11});
    EXPECT_TRUE(scanner.acquire.TextureGrabPending);
    EXPECT_EQ(CellRed(), 10); // 91 div 9
    std::vector<std::string> texts;
    for (const auto& [field, text] : reporter.status)
        if (text.rfind(" Texture Grab", 0) == 0)
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts.front(), " Texture Grab Stack Frame 0");
    EXPECT_EQ(texts.back(), " Texture Grab Stack Frame 8");

    SolidFrame tenth(kWidth, kHeight, 200, 200, 200);
    workflow.OnFrame(tenth.View(), 0, true);
    EXPECT_FALSE(scanner.acquire.TextureGrabPending);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Texture Grabbed");
    const Image image = FileImage();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_EQ(image.Pixel(3, 2)[2], 10);
    EXPECT_EQ(image.Pixel(3, 2)[1], 6);
    EXPECT_EQ(image.Pixel(0, 0)[0], 5); // not the tenth frame's colour
    EXPECT_FALSE(workflow.texture.state.FirstTextureOfSession);
}

TEST_F(TextureGrabTest, AStackedGrabBlendsHalfAndHalfRoundingHalvesUp)
{
    workflow.texture.ToggleStackFrames();
    Grab(std::vector<uint8_t>(10, 100));
    Grab(std::vector<uint8_t>(10, 201));
    EXPECT_EQ(CellRed(), 151);
    EXPECT_EQ(FileImage().Pixel(3, 2)[2], 151);
    EXPECT_EQ(FileImage().Pixel(0, 0)[2], 7);
}

TEST_F(TextureGrabTest, TheLaserOffPictureIsTheGrabAsTakenNotTheBlend)
{
    workflow.texture.ToggleStackFrames();
    Grab(std::vector<uint8_t>(10, 100));
    Grab(std::vector<uint8_t>(10, 201));
    EXPECT_EQ(CellRed(), 151);
    const LaserOffPicture& off = scanner.acquire.LaserOff;
    ASSERT_TRUE(off.Fits(kWidth, kHeight));
    EXPECT_EQ(off.R[2 * kWidth + 3], 201);
    EXPECT_EQ(off.G[2 * kWidth + 3], 6);
    EXPECT_EQ(off.B[0], 5);
}

TEST_F(TextureGrabTest, WithoutStackFramesOrAfterAResetTheGrabReplaces)
{
    Grab(std::vector<uint8_t>(10, 100));
    Grab(std::vector<uint8_t>(10, 201));
    EXPECT_EQ(CellRed(), 201);

    workflow.texture.ToggleStackFrames();
    session.PressReset(); // the first grab of a session never blends
    Grab(std::vector<uint8_t>(10, 40));
    EXPECT_EQ(CellRed(), 40);
    Grab(std::vector<uint8_t>(10, 41));
    EXPECT_EQ(CellRed(), 41); // RoundHalfUp(40.5)
}

TEST_F(TextureGrabTest, AMissingOrOtherSizedPictureCountsAsAFirstGrab)
{
    workflow.texture.ToggleStackFrames();
    Grab(std::vector<uint8_t>(10, 100));
    std::filesystem::remove(TextureFilePath(scanner.acquire.DataFolder));
    Grab(std::vector<uint8_t>(10, 201));
    EXPECT_EQ(CellRed(), 201);

    ASSERT_TRUE(WriteBmp24(TextureFilePath(scanner.acquire.DataFolder), Image(kWidth + 1, kHeight, 0, 0, 0)));
    Grab(std::vector<uint8_t>(10, 60));
    EXPECT_EQ(CellRed(), 60);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(TextureGrabTest, AnUnwritablePictureIsReportedAndEndsTheGrab)
{
    // The "data" folder is a file here.
    std::ofstream(folder / "data") << "x";
    Grab(std::vector<uint8_t>(10, 100));
    EXPECT_FALSE(scanner.acquire.TextureGrabPending);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(workflow.texture.state.LastError.empty());
    EXPECT_NE(reporter.LastStatus(StatusField::AppMessage), "Texture Grabbed");
}

TEST_F(TextureGrabTest, PressingAgainRestartsTheCount)
{
    Grab({1, 1, 1, 1});
    Grab(std::vector<uint8_t>(10, 50));
    EXPECT_EQ(CellRed(), 50);
    EXPECT_FALSE(scanner.acquire.TextureGrabPending);
}

// A laser switch that records what it was told and answers with the first frame without laser.
struct RecordingLaser : LaserSwitch {
    std::optional<int64_t> SwitchLaser(bool on) override
    {
        calls.push_back(on);
        return firstFrame;
    }
    std::vector<bool> calls;
    int64_t firstFrame = 0;
};

// With a switch, the grab plays the user who switches the laser off: frames still on their way
// with the laser on are left out, and the laser goes on again after the tenth frame.
TEST_F(TextureGrabTest, ASwitchableLaserIsOffForTheGrabbedFramesOnly)
{
    RecordingLaser laser;
    laser.firstFrame = 105;
    TextureGrab grab(scanner, reporter, &laser);
    grab.Begin();
    EXPECT_EQ(laser.calls, std::vector<bool>{false});
    for (int64_t n = 103; n <= 114; ++n) {
        SolidFrame frame(kWidth, kHeight, 5, 6, n < 105 ? 250 : 40);
        grab.OnFrame(frame.View(), n);
        EXPECT_EQ(scanner.acquire.TextureGrabPending, n < 114) << n;
    }
    EXPECT_EQ(CellRed(), 40);
    EXPECT_EQ(laser.calls, (std::vector<bool>{false, true}));
    SolidFrame later(kWidth, kHeight, 5, 6, 250);
    grab.OnFrame(later.View(), 115);
    EXPECT_EQ(laser.calls.size(), 2u); // nothing more to switch
}

// A video that started over numbers its frames from 0 again, with its laser on: switched off
// again. A grab ended without its frames gives the laser back with the next frame.
TEST_F(TextureGrabTest, TheLaserFollowsARestartedVideoAndAnAbandonedGrab)
{
    RecordingLaser laser;
    laser.firstFrame = 5000;
    TextureGrab grab(scanner, reporter, &laser);
    grab.Begin();
    laser.firstFrame = 3;
    SolidFrame lit(kWidth, kHeight, 5, 6, 250);
    grab.OnFrame(lit.View(), 2);
    EXPECT_EQ(laser.calls, (std::vector<bool>{false, false}));
    SolidFrame dark(kWidth, kHeight, 5, 6, 40);
    for (int64_t n = 3; n < 6; ++n)
        grab.OnFrame(dark.View(), n);
    EXPECT_EQ(grab.state.TextureFrameIndex, 3);

    scanner.acquire.TextureGrabPending = false; // the grab was ended without its frames
    grab.OnFrame(lit.View(), 6);
    EXPECT_EQ(laser.calls, (std::vector<bool>{false, false, true}));
}

} // namespace
} // namespace orvan::testing
