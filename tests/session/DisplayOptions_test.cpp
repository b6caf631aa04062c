/*
 * Checks the display options in a Scanner: their start values, the Minimize Processing Load toggle
 * and the picture-in-picture and panel switches. Minimize Processing Load turns on every saving
 * option it controls, such as muted sounds, hidden graphics and no render mode, while unchecking
 * it leaves those options as they are. Whether the 3D model view is drawn depends on the view
 * arrangement together with the picture-in-picture state.
 */
#include "session/DisplayOptions.h"

#include <gtest/gtest.h>

#include "session/AlertSound.h"

namespace orvan {
namespace {

// A SoundPlayer that plays nothing and only counts calls, so AlertSound can be built without any
// audio output.
struct CountingPlayer : SoundPlayer {
    void PlayLooping(const std::vector<uint8_t>&) override { ++plays; }
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
};

TEST(DisplayOptions, StartValues)
{
    const DisplayOptions d;
    EXPECT_TRUE(d.PipHidden);
    EXPECT_TRUE(d.OrbitGuideHidden);
    EXPECT_TRUE(d.MinimizeDrawRate);
    EXPECT_FALSE(d.ActualVideoSize);
    EXPECT_FALSE(d.MinimizeProcessingLoad);
}

// Clicked once it turns every saving option on; clicked again it only unchecks itself.
TEST(DisplayOptions, MinimizeProcessingLoadTwiceKeepsWhatItSet)
{
    Scanner scanner;
    CountingPlayer player;
    AlertSound sound(scanner, player);
    // These start opposite to the values the toggle must set, so each check below proves a change.
    scanner.display.OrbitGuideHidden = false;
    scanner.display.MinimizeDrawRate = false;
    scanner.view.RenderMode = 3;
    scanner.modelPages.DepthImageVisible = true;
    ToggleMinimizeProcessingLoad(scanner, sound);
    auto expectAllSet = [&] {
        EXPECT_TRUE(scanner.display.OrbitGuideHidden);
        EXPECT_TRUE(scanner.acquire.HideGraphics);
        EXPECT_TRUE(scanner.settings.SoundsMuted);
        EXPECT_TRUE(scanner.display.MinimizeDrawRate);
        EXPECT_EQ(scanner.view.RenderMode, kRenderModeNone);
        EXPECT_FALSE(scanner.modelPages.DepthImageVisible);
        EXPECT_TRUE(scanner.display.ActualVideoSize);
    };
    EXPECT_TRUE(scanner.display.MinimizeProcessingLoad);
    expectAllSet();
    // The second click clears only its own check; expectAllSet runs again to show every option
    // stays on.
    ToggleMinimizeProcessingLoad(scanner, sound);
    EXPECT_FALSE(scanner.display.MinimizeProcessingLoad);
    expectAllSet();
}

TEST(DisplayOptions, PictureInPictureDrawsTheModelViewByArrangement)
{
    Scanner scanner;
    // Arrangement 1: the 3D view is large, always drawn.
    TogglePictureInPicture(scanner);
    EXPECT_FALSE(scanner.display.PipHidden);
    EXPECT_TRUE(scanner.display.ModelViewVisible);
    TogglePictureInPicture(scanner);
    EXPECT_TRUE(scanner.display.ModelViewVisible);
    // Arrangement 2: the 3D view is the small panel, drawn only while it shows.
    scanner.video.ViewArrangement = 2;
    // In arrangement 2, the model view follows the picture-in-picture panel: shown with it, hidden
    // with it.
    TogglePictureInPicture(scanner);
    EXPECT_TRUE(scanner.display.ModelViewVisible);
    TogglePictureInPicture(scanner);
    EXPECT_FALSE(scanner.display.ModelViewVisible);
}

TEST(DisplayOptions, SwitchViewPanelsUnlessAltIsHeld)
{
    Scanner scanner;
    // With Alt held, the call returns false and the arrangement stays at 1.
    EXPECT_FALSE(SwitchViewPanels(scanner, true));
    EXPECT_EQ(scanner.video.ViewArrangement, 1);
    EXPECT_TRUE(SwitchViewPanels(scanner, false));
    EXPECT_EQ(scanner.video.ViewArrangement, 2);
    // Switching to arrangement 2 while picture-in-picture is hidden (its start value) also hides
    // the model view.
    EXPECT_FALSE(scanner.display.ModelViewVisible); // the small panel is hidden
    EXPECT_TRUE(SwitchViewPanels(scanner, false));
    EXPECT_EQ(scanner.video.ViewArrangement, 1);
    EXPECT_TRUE(scanner.display.ModelViewVisible);
}

} // namespace
} // namespace orvan
