// The model texture of textured exports for frames of every shape: the 2048 x 2048 image and the
// grid's texture colours meet only where both exist.

#include "session/ModelTexture.h"

#include <gtest/gtest.h>

#include "core/BmpImage.h"
#include "export/ExportTexture.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

constexpr int32_t kOld = 7; // the grid's texture colour before the load

// A frame of the given size whose grid holds only the texture planes (all a frame's texture
// code touches), every cell coloured kOld.
Scanner FrameOf(int32_t width, int32_t height)
{
    Scanner s;
    s.scan.FrameWidth = width;
    s.scan.FrameHeight = height;
    ScanGrid& g = s.scan.grid;
    g.columns = width + GridMargin;
    g.rows = height + GridMargin;
    for (auto* plane : {&g.TexR, &g.TexG, &g.TexB})
        plane->assign(g.CellCount(), kOld);
    return s;
}

const uint8_t* TexturePixel(const std::vector<uint8_t>& image, int32_t x, int32_t y)
{
    return image.data() + (static_cast<size_t>(y) * kModelTextureSide + x) * 3;
}

TEST(ModelTexture, FramesLargerThanTheTextureLoadAndExportWithoutReadingPastIt)
{
    testing::TempFolder dir;
    Image picture(3, 2, 30, 20, 10); // blue 30, green 20, red 10
    picture.Pixel(2, 1)[2] = 99;     // red 99 at column 2, row 1
    const std::string path = dir.File("t.bmp");
    ASSERT_TRUE(WriteBmp24(path, picture));

    struct Case {
        int32_t width, height;
        int32_t outsideX, outsideY; // a cell beyond the texture, or -1
    };
    for (const Case& c : {Case{1, 16384, 0, 16383}, Case{4096, 2160, 4095, 2159}, Case{2048, 2048, -1, -1},
                          Case{16384, 1, 2048, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Scanner s = FrameOf(c.width, c.height);
        const ScanGrid& g = s.scan.grid;
        std::vector<uint8_t> image;
        std::string error;
        ASSERT_TRUE(LoadModelTexture(s, path, image, error)) << error;
        ASSERT_EQ(image.size(), kModelTextureBytes);
        EXPECT_EQ(s.file.ModelTextureSize.Width, 3);
        EXPECT_EQ(s.file.ModelTextureSize.Height, 2);
        EXPECT_EQ(TexturePixel(image, 0, 0)[0], 10);
        EXPECT_EQ(g.TexR[g.Index(0, 0)], 10);
        EXPECT_EQ(g.TexB[g.Index(0, 0)], 30);
        if (c.width > 2 && c.height > 1) {
            EXPECT_EQ(g.TexR[g.Index(2, 1)], 99);
        }
        // Inside the texture but outside the picture: its grey.
        const int32_t lastX = std::min(c.width, kModelTextureSide) - 1;
        const int32_t lastY = std::min(c.height, kModelTextureSide) - 1;
        EXPECT_EQ(g.TexG[g.Index(lastX, lastY)], 128);
        if (c.outsideX >= 0) {
            EXPECT_EQ(g.TexG[g.Index(c.outsideX, c.outsideY)], kOld);
        }

        // The texture made from the grid, as an export without a picture makes it.
        const std::vector<uint8_t> fromGrid = ModelTextureFromGrid(s.scan);
        ASSERT_EQ(fromGrid.size(), kModelTextureBytes);
        EXPECT_EQ(TexturePixel(fromGrid, 0, 0)[2], 30);
        EXPECT_EQ(TexturePixel(fromGrid, lastX, lastY)[1], 128);
    }
}

TEST(ModelTexture, PicturesThatCannotBeTheTextureAreRefused)
{
    testing::TempFolder dir;
    ASSERT_TRUE(WriteBmp24(dir.File("wide.bmp"), Image(2049, 1)));
    const std::string text = dir.Write("t.png", "not a picture");
    const std::string jpeg = dir.Write("t.jpg", "not a picture");
    struct Case {
        std::string path;
        const char* error;
    };
    for (const Case& c :
         {Case{dir.File("wide.bmp"), "Image Size is Larger than 2K Texture Palette"},
          Case{text, "the texture must be a .bmp or .jpg picture"}, Case{jpeg, "Texture Loading Failed"},
          Case{dir.File("missing.bmp"), "cannot open"}}) {
        Scanner s = FrameOf(4, 3);
        std::vector<uint8_t> image;
        std::string error;
        EXPECT_FALSE(LoadModelTexture(s, c.path, image, error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(s.scan.grid.TexR[0], kOld) << c.path;
    }
}

} // namespace
} // namespace orvan
