// What the 3D view draws, compared with small baseline pictures: the intro globe, the gradient,
// the points in each output mode, the surface lit, textured and as wire frame, the guides and the
// volume box.

#include "ViewFixture.h"

namespace orvan::test {
namespace {

TEST_F(ViewTest, IntroGlobe)
{
    MakeView();
    EXPECT_TRUE(view->GlReady());
    ExpectMatchesBaseline(Picture(), "intro_globe");
}

TEST_F(ViewTest, GradientPlainFlippedAndHidden)
{
    scanner.modelView.IntroActive = false; // nothing to draw but the background
    MakeView();
    ColorEntity& bg = scanner.colors[ColorEntityIndex::Background];
    bg.Red = 0.2;
    bg.Green = 0.4;
    bg.Blue = 0.6;
    const QImage plain = Picture();
    ExpectMatchesBaseline(plain, "gradient");
    // Dark at the top, brighter than the base colour at the bottom.
    EXPECT_LT(qGray(plain.pixel(160, 5)), 20);
    EXPECT_GT(qGray(plain.pixel(160, 250)), qGray(plain.pixel(160, 128)));

    bg.Value5 = 1.0; // "Flip Gradient"
    const QImage flipped = Picture();
    ExpectMatchesBaseline(flipped, "gradient_flipped");
    EXPECT_LT(qGray(flipped.pixel(160, 250)), 20);

    bg.Value5 = 0.0;
    bg.Value6 = 1.0; // "Hide Gradient": the plain colour
    const QImage hidden = Picture();
    EXPECT_EQ(hidden.pixel(10, 10), hidden.pixel(300, 240));
    EXPECT_EQ(QColor(hidden.pixel(10, 10)), QColor(51, 102, 153));
}

TEST_F(ViewTest, PointsInEachOutputMode)
{
    MakeDomeView();
    Turn(60, -40);
    scanner.view.RenderMode = 2;
    scanner.view.PointSize = 2;
    const char* names[] = {"points_base", "points_live", "points_texture", "points_texture_line"};
    for (int32_t mode = 1; mode <= 4; ++mode) {
        scanner.view.OutputMode = mode;
        ExpectMatchesBaseline(Picture(), names[mode - 1]);
    }
}

TEST_F(ViewTest, SurfaceLitTexturedAndWireFrame)
{
    MakeDomeView();
    ASSERT_GT(scanner.surfaceEdit.TriangleCount, 1000);
    Turn(50, -50);
    scanner.view.RenderMode = kRenderModeSurface;
    scanner.view.OutputMode = 1;
    ExpectMatchesBaseline(Picture(), "surface_lit");
    scanner.view.OutputMode = 3;
    ExpectMatchesBaseline(Picture(), "surface_textured");
    EXPECT_EQ(scanner.file.TextureModeRecord, 1);
    scanner.modelPages.texture.Modulate = false;
    ExpectMatchesBaseline(Picture(), "surface_decal");
    EXPECT_EQ(scanner.file.TextureModeRecord, -1);
    scanner.modelPages.WireFrame = true;
    ExpectMatchesBaseline(Picture(), "surface_wire_frame");
}

TEST_F(ViewTest, TextureOutputWithoutTextureIsThePlainSurfaceColour)
{
    MakeDomeView();
    Turn(50, -50);
    scanner.view.RenderMode = kRenderModeSurface;
    scanner.view.OutputMode = 1;
    const QImage lit = Picture();
    scanner.modelPages.texture.ModelTexturePresent = false;
    scanner.view.OutputMode = 3;
    EXPECT_EQ(Picture(), lit);
}

TEST_F(ViewTest, VolumeBoxAndOrbitGuide)
{
    MakeDomeView();
    Turn(40, -60);
    scanner.view.RenderMode = 2;
    scanner.view.OutputMode = 1;
    scanner.surfaceEdit.Clip = ClipLimits{10, 50, -5, 25, 5, 70};
    scanner.modelPages.ShowVolumeBox = true;
    ExpectMatchesBaseline(Picture(), "volume_box");

    // The guides show only while a rotation drag is in progress.
    scanner.display.OrbitGuideHidden = false;
    const QImage idle = Picture();
    ArcballBeginDrag(scanner.modelView.navigation);
    const QImage dragging = Picture();
    EXPECT_NE(dragging, idle);
    ExpectMatchesBaseline(dragging, "orbit_guide");
}

TEST_F(ViewTest, BackgroundPicture)
{
    scanner.modelView.IntroActive = false;
    MakeView();
    // A 4 x 2 picture at the image's corner: the bottom row of the view shows texture row 0.
    ClearTextureImage(scanner, TextureSlot::Background);
    std::vector<uint8_t>& image = scanner.modelPages.texture.Image(TextureSlot::Background);
    for (int c = 0; c < 4; ++c) {
        uint8_t* row0 = &image[static_cast<size_t>(c) * 3];
        uint8_t* row1 = &image[(static_cast<size_t>(kTextureSlotSide) + c) * 3];
        row0[0] = 255, row0[1] = 0, row0[2] = 0;
        row1[0] = 0, row1[1] = 0, row1[2] = 255;
    }
    scanner.modelPages.texture.BackgroundImageSize = {4, 2};
    scanner.view.BackgroundMode = 2;
    scanner.colors[ColorEntityIndex::Background] = ColorEntity{1, 1, 1, 1};
    ++scanner.revisions.background;
    const QImage picture = Picture();
    EXPECT_EQ(QColor(picture.pixel(160, 250)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(picture.pixel(160, 5)), QColor(0, 0, 255));
}

} // namespace
} // namespace orvan::test
