// The model texture's working file, its flips and position, the texture rebuilt from the grid,
// saving it, and the background picture: on small frames and pictures in a data folder of
// their own.

#include "session/TextureCommands.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/BmpImage.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"
#include "surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

// A 4 x 3 frame whose grid cells have texture colours red = 10 x + y, green = 100, blue = 7, in a
// fresh data folder, with the window shown and the grid ready.
struct TextureFixture {
    // MakeScanner(4, 3) gives the 4 x 3 frame whose grid the constructor fills.
    testing::TempFolder folder;
    Scanner s = testing::MakeScanner(4, 3);
    RecordingReporter reporter;

    TextureFixture()
    {
        std::filesystem::create_directories(folder.path() / "data");
        s.acquire.DataFolder = folder.Path() + "/";
        s.acquire.GridReady = true;
        s.modelPages.texture.FormShown = true;
        ScanGrid& g = s.scan.grid;
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                const size_t k = g.Index(x, y);
                // For example, cell (3, 2) gets red 32, (2, 1) gets 21 and (1, 1) gets 11; later
                // tests check these values.
                g.TexR[k] = 10 * x + y;
                g.TexG[k] = 100;
                g.TexB[k] = 7;
            }
        }
    }
    // Slots are square, kTextureSlotSide pixels a side at 3 bytes each, so pixel (x, y) starts at
    // (y * side + x) * 3. Byte 0 is red here, while the BMP pictures keep red at index 2.
    const uint8_t* Slot(TextureSlot slot, int32_t x, int32_t y) const
    {
        return s.modelPages.texture.Image(slot).data() + (static_cast<size_t>(y) * kTextureSlotSide + x) * 3;
    }
    int Red(int32_t x, int32_t y) const { return Slot(TextureSlot::Model, x, y)[0]; }
    int GridRed(int32_t x, int32_t y) const { return s.scan.grid.TexR[s.scan.grid.Index(x, y)]; }
    // Red is x + 50 y, so pixel (1, 1) is 51 and (2, 1) is 52; the uint8_t cast wraps larger sums,
    // which only the oversized pictures reach.
    std::string Picture(const std::string& name, int32_t w, int32_t h) const
    {
        Image picture(w, h, 30, 20, 0); // blue 30, green 20
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                picture.Pixel(x, y)[2] = static_cast<uint8_t>(x + 50 * y); // red
        const std::string path = folder.File(name);
        EXPECT_TRUE(WriteBmp24(path, picture));
        return path;
    }
};

TEST(TextureCommands, RebuildFromGridMakesTheWorkingFileAndTheModelTexture)
{
    TextureFixture f;
    // The size starts at 640 x 480, so the test can see the rebuild replace it with the grid's 4 x
    // 3.
    f.s.file.TextureModeRecord = -1;
    f.s.file.ModelTextureSize = {640, 480};
    RebuildTextureFromGrid(f.s, f.reporter);

    const BmpReadResult tp = ReadBmpFile(WorkingTextureFile(f.s, "tp"));
    ASSERT_TRUE(tp.Ok()) << tp.error;
    EXPECT_EQ(tp.image.width, 4);
    EXPECT_EQ(tp.image.height, 3);
    // The working file is a BMP, whose pixels hold red at index 2.
    EXPECT_EQ(tp.image.Pixel(3, 2)[2], 32); // red of cell (3, 2)
    EXPECT_EQ(f.Red(3, 2), 32);
    EXPECT_EQ(f.Slot(TextureSlot::Model, 1, 0)[1], 100);
    // Column 4 lies past the 4-wide picture, so the slot is filled with grey 128 there.
    EXPECT_EQ(f.Red(4, 0), 128); // beyond the picture: grey
    EXPECT_EQ(f.s.file.ModelTextureSize.Width, 4);
    EXPECT_EQ(f.s.file.ModelTextureSize.Height, 3);
    EXPECT_TRUE(f.s.modelPages.texture.ModelTexturePresent);
    EXPECT_FALSE(f.s.modelPages.texture.Modulate);
    EXPECT_TRUE(f.s.view.ViewDirty);
    EXPECT_EQ(f.reporter.LastStatus(StatusField::AppStatus), "Texture Adjustment Completed ");
    // No intro or background picture yet: their slots are grey, and nobody complains.
    EXPECT_EQ(f.Slot(TextureSlot::Background, 0, 0)[0], 128);
    EXPECT_TRUE(f.reporter.messages.empty());
}

TEST(TextureCommands, FlipsApplyToTheUnflippedWorkingFile)
{
    TextureFixture f;
    RebuildTextureFromGrid(f.s, f.reporter);

    // A flip box alone changes nothing until the adjustments run.
    SetTextureFlips(f.s, true, false);
    EXPECT_EQ(f.Red(0, 0), 0);
    ASSERT_TRUE(ApplyTextureAdjustments(f.s, f.reporter));
    // A vertical flip puts grid row 2 on top: slot (0, 0) reads cell (0, 2), red 2, and slot (3,
    // 2) reads cell (3, 0), red 30.
    EXPECT_EQ(f.Red(0, 0), 2);  // row 2 on top
    EXPECT_EQ(f.Red(3, 2), 30); // row 0 at the bottom

    // Both flips, applied again: still from the stored file, not from the flipped slot.
    SetTextureFlips(f.s, true, true);
    ASSERT_TRUE(ApplyTextureAdjustments(f.s, f.reporter));
    // Both flips map slot (0, 0) to cell (3, 2), red 32. Flipping the already flipped slot would
    // have given 30, so this value shows the adjustments start again from the file.
    EXPECT_EQ(f.Red(0, 0), 32);
    EXPECT_EQ(f.Red(3, 2), 0);
    const std::vector<std::string> statuses = [&] {
        std::vector<std::string> texts;
        for (const auto& [field, text] : f.reporter.status)
            texts.push_back(text);
        // Only the last four status texts, one for each adjustment step in order.
        return std::vector<std::string>(texts.end() - 4, texts.end());
    }();
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Reloading Texture ", "Texture Vertical Flip ",
                                        "Texture Horizontal Flip ", "Texture Adjustment Completed "}));
    // The working file stays unflipped: its pixel (0, 0) still has red 0.
    EXPECT_EQ(ReadBmpFile(WorkingTextureFile(f.s, "tp")).image.Pixel(0, 0)[2], 0);

    // Without the working file: an error box and the texture stays.
    std::filesystem::remove(WorkingTextureFile(f.s, "tp"));
    EXPECT_FALSE(ApplyTextureAdjustments(f.s, f.reporter));
    EXPECT_EQ(f.reporter.MessageTexts().back(), "Texture Adjustment Failed");
    EXPECT_EQ(f.Red(0, 0), 32);
}

TEST(TextureCommands, PositionSliderMovesTheOffsetOfTheChosenAxis)
{
    TextureFixture f;
    RebuildTextureFromGrid(f.s, f.reporter);
    const size_t statuses = f.reporter.status.size();

    // Before any axis is chosen, the slider moves the Y offset.
    EXPECT_TRUE(MoveTexturePosition(f.s, -1, f.reporter));
    EXPECT_EQ(f.s.file.TextureOffsetY, -1);
    EXPECT_GT(f.reporter.status.size(), statuses); // re-applied
    EXPECT_EQ(TexturePositionLabel(-1), "Position -1");

    SelectTextureAxis(f.s, TextureAxis::LeftRight, f.reporter); // the slider shows X's 0
    EXPECT_EQ(f.s.modelPages.texture.Position, 0);
    EXPECT_TRUE(MoveTexturePosition(f.s, 2, f.reporter));
    EXPECT_EQ(f.s.file.TextureOffsetX, 2);
    EXPECT_EQ(f.s.file.TextureOffsetY, -1);
    SelectTextureAxis(f.s, TextureAxis::UpDown, f.reporter);
    EXPECT_EQ(f.s.modelPages.texture.Position, -1);

    SelectTextureAxis(f.s, TextureAxis::Reset, f.reporter);
    EXPECT_EQ(f.s.file.TextureOffsetX, 0);
    EXPECT_EQ(f.s.file.TextureOffsetY, 0);
    EXPECT_EQ(f.s.modelPages.texture.Position, 0);
    // Moving to the offset it already has returns false, and nothing is applied again.
    EXPECT_FALSE(MoveTexturePosition(f.s, 0, f.reporter)); // already there
}

TEST(TextureCommands, LoadTextureWarnsAboutSizesAndWritesTheGrid)
{
    TextureFixture f;
    // 3 x 2 on a 4 x 3 frame: one warning, the picture loads, cells beyond it turn grey.
    LoadTextureFromFile(f.s, f.Picture("small.bmp", 3, 2), f.reporter);
    EXPECT_EQ(f.reporter.MessageTexts(),
              (std::vector<std::string>{"Image Size 3x2 Differs from Scan Size 4x3"}));
    EXPECT_EQ(f.reporter.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(f.GridRed(2, 1), 52);
    EXPECT_EQ(f.GridRed(3, 2), 128);
    EXPECT_EQ(f.s.file.ModelTextureSize.Width, 3);
    EXPECT_TRUE(f.s.modelPages.texture.ModelTexturePresent);
    EXPECT_EQ(ReadBmpFile(WorkingTextureFile(f.s, "tp")).image.width, 3);

    // Larger than 2048: refused with the warning, the grid keeps its colours.
    f.reporter.messages.clear();
    // At 2049 pixels the picture is one past the 2048 limit, so it is refused before the grid is
    // touched.
    LoadTextureFromFile(f.s, f.Picture("wide.bmp", 2049, 1), f.reporter);
    EXPECT_EQ(f.reporter.MessageTexts().front(), "Image Size is Larger than 2K Texture Palette");
    EXPECT_EQ(f.GridRed(2, 1), 52);

    // Only the four exact extensions load anything; an unreadable one says so.
    f.reporter.messages.clear();
    const size_t statuses = f.reporter.status.size();
    // None of these extensions is one of the four accepted ones, and a missing name counts as a
    // cancelled choice, so no status is written at all.
    for (const char* name : {"t.jpeg", "t.Bmp", "t.png"})
        LoadTextureFromFile(f.s, f.folder.File(name), f.reporter);
    LoadTextureFromFile(f.s, std::nullopt, f.reporter);
    EXPECT_EQ(f.reporter.status.size(), statuses);
    // ".jpg" is accepted, so this file is read, and the failed read is reported.
    LoadTextureFromFile(f.s, f.folder.Write("bad.jpg", "not a picture"), f.reporter);
    EXPECT_EQ(f.reporter.MessageTexts().front(), "Texture Loading Failed");

    // Without a grid nothing is loaded.
    f.reporter.messages.clear();
    f.s.acquire.GridReady = false;
    f.s.file.ModelFileLoaded = false;
    // Neither a scanned grid nor a loaded model is present, so the command returns without a
    // message.
    LoadTextureFromFile(f.s, f.Picture("other.bmp", 4, 3), f.reporter);
    EXPECT_TRUE(f.reporter.messages.empty());
}

TEST(TextureCommands, ModelSlotStaysGreyBeforeTheWindowIsShown)
{
    TextureFixture f;
    // The copied picture becomes the working file that InitTextures reads, with red 51 at (1, 1).
    std::filesystem::copy_file(f.Picture("tp.bmp", 4, 3), WorkingTextureFile(f.s, "tp"));
    f.s.modelPages.texture.FormShown = false;
    InitTextures(f.s, f.reporter);
    // While the window is hidden the model slot stays grey, yet the grid keeps its own red 11;
    // once it is shown, both take 51 from the file.
    EXPECT_EQ(f.Red(1, 1), 128);
    EXPECT_EQ(f.GridRed(1, 1), 11);
    f.s.modelPages.texture.FormShown = true;
    InitTextures(f.s, f.reporter);
    EXPECT_EQ(f.Red(1, 1), 51);
    EXPECT_EQ(f.GridRed(1, 1), 51);
}

TEST(TextureCommands, SaveTextureWritesOnlyBmpNames)
{
    TextureFixture f;
    const std::string path = f.folder.File("out.bmp");
    // The chooser supplies the target path and is called only when there is something to save.
    SaveTextureToFile(
        f.s, [&] { return std::optional<std::string>(path); }, f.reporter);
    const BmpReadResult saved = ReadBmpFile(path);
    ASSERT_TRUE(saved.Ok());
    // The saved picture comes from the grid: cell (2, 1) holds red 21, at BMP index 2.
    EXPECT_EQ(saved.image.Pixel(2, 1)[2], 21);
    EXPECT_EQ(f.reporter.LastStatus(StatusField::AppStatus), "Saved BMP Texture File to: " + path);

    SaveTextureToFile(
        f.s, [&] { return std::optional<std::string>(f.folder.File("out.BMP")); }, f.reporter);
    // A name ending in ".BMP" writes no file; only a lowercase ".bmp" is written.
    EXPECT_FALSE(std::filesystem::exists(f.folder.File("out.BMP")));
    SaveTextureToFile(
        f.s, [&] { return std::optional<std::string>(f.folder.File("no/such/out.bmp")); }, f.reporter);
    EXPECT_EQ(f.reporter.MessageTexts().back(), "Texture Save Failed");

    // A default Scanner has no texture, so the save stops before the chooser is asked.
    Scanner empty;
    bool asked = false;
    SaveTextureToFile(
        empty,
        [&] {
            asked = true;
            return std::optional<std::string>(path);
        },
        f.reporter);
    EXPECT_FALSE(asked);
    EXPECT_EQ(f.reporter.LastStatus(StatusField::AppMessage), "Nothing To Save");
}

TEST(TextureCommands, BackgroundPictureIsStoredUpsideDown)
{
    TextureFixture f;
    ASSERT_TRUE(SelectBackgroundImage(f.s, f.Picture("back.BMP", 3, 2), f.reporter));
    EXPECT_EQ(f.s.modelPages.texture.BackgroundImageSize.Width, 3);
    EXPECT_EQ(f.s.modelPages.texture.BackgroundImageSize.Height, 2);
    const BmpReadResult cb = ReadBmpFile(WorkingTextureFile(f.s, "cb"));
    ASSERT_TRUE(cb.Ok());
    // Stored upside down, row 0 of the file is the picture's row 1, so pixel (1, 0) has red 1 + 50
    // = 51, and slot row 1 holds the picture's row 0, red 1.
    EXPECT_EQ(cb.image.Pixel(1, 0)[2], 51); // the picture's bottom row first
    EXPECT_EQ(f.Slot(TextureSlot::Background, 1, 0)[0], 51);
    EXPECT_EQ(f.Slot(TextureSlot::Background, 1, 1)[0], 1);

    EXPECT_FALSE(SelectBackgroundImage(f.s, f.Picture("huge.bmp", 1, 2049), f.reporter));
    EXPECT_EQ(f.reporter.MessageTexts().back(), "Image Size Exceeds 2K Texture Pallete Size");
    EXPECT_FALSE(SelectBackgroundImage(f.s, f.folder.Write("bad.jpg", "x"), f.reporter));
    EXPECT_EQ(f.reporter.MessageTexts().back(), "Loading Image File Failed");
    EXPECT_FALSE(SelectBackgroundImage(f.s, std::nullopt, f.reporter));

    // A name of no known kind reads nothing: an empty picture, a grey slot, no complaint.
    const size_t messages = f.reporter.messages.size();
    // An unknown extension still returns true, but it leaves an empty picture of width 0 and a
    // grey slot.
    EXPECT_TRUE(SelectBackgroundImage(f.s, f.Picture("back.jpeg", 3, 2), f.reporter));
    EXPECT_EQ(f.s.modelPages.texture.BackgroundImageSize.Width, 0);
    EXPECT_EQ(f.Slot(TextureSlot::Background, 1, 0)[0], 128);
    EXPECT_EQ(f.reporter.messages.size(), messages);

    ASSERT_TRUE(SelectBackgroundImage(f.s, f.Picture("back.bmp", 3, 2), f.reporter));
    // Reloading reads the "cb" working file again, so once that file is removed the reload fails.
    EXPECT_TRUE(ReloadBackgroundImage(f.s, f.reporter));
    EXPECT_EQ(f.s.modelPages.texture.BackgroundImageSize.Width, 3);
    std::filesystem::remove(WorkingTextureFile(f.s, "cb"));
    EXPECT_FALSE(ReloadBackgroundImage(f.s, f.reporter));
    EXPECT_EQ(f.reporter.MessageTexts().back(), "Loading Background Image File Failed");

    // ".Jpg" finds ".jpg" at index 2, so the match ignores case and returns the first hit; ".jpeg"
    // matches nothing and gives -1.
    EXPECT_EQ(FindTextIndex(".Jpg", {".bmp", ".BMP", ".jpg", ".JPG"}), 2);
    EXPECT_EQ(FindTextIndex(".jpeg", {".bmp", ".BMP", ".jpg", ".JPG"}), -1);
}

} // namespace
} // namespace orvan
