// The Format page through its controls: the render, output and point size lists with their
// handlers, "Wire Frame" and "Reset View", and the colour page's entity, sliders and presets.

#include "app/pages/FormatPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "core/BmpImage.h"
#include "session/ColorSchemePage.h"
#include "tests/app/ModelPagesFixture.h"

namespace orvan {
namespace {

using testing::Choose;
using testing::OpenedScan;

// Collects every item's text in order, so a whole list can be compared in one check; a list with
// no items gives an empty QStringList.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The stored settings count from 1 and the lists from 0. RenderMode 2 shows item 1, "Points";
// OutputMode 3 shows "Texture"; PointSize 2 shows "2".
TEST(FormatPage, ListsShowTheStoredSettingsAndSetTheView)
{
    OpenedScan f;
    f.scanner.view.RenderMode = 2;
    f.scanner.view.OutputMode = 3;
    f.scanner.view.PointSize = 2;
    FormatPage page(f.context);
    EXPECT_EQ(Items(page.RenderList()), (QStringList{"Depth Map", "Points", "Surface", "No Rendering"}));
    EXPECT_EQ(Items(page.OutputList()),
              (QStringList{"Base Color", "Live Color", "Texture", "Texture + Live Scan Line"}));
    EXPECT_EQ(page.RenderList()->currentText(), "Points");
    EXPECT_EQ(page.OutputList()->currentText(), "Texture");
    EXPECT_EQ(page.PointSizeList()->currentText(), "2");

    // Choosing item i stores i + 1. Depth Map (0) gives RenderMode 1 and shows the depth image.
    // Surface (2) gives 3, hides the depth image and builds the surface, so triangles exist
    // afterwards.
    Choose(page.RenderList(), 0);
    EXPECT_EQ(f.scanner.view.RenderMode, 1);
    EXPECT_TRUE(f.scanner.modelPages.DepthImageVisible);
    Choose(page.RenderList(), 2);
    EXPECT_EQ(f.scanner.view.RenderMode, 3);
    EXPECT_FALSE(f.scanner.modelPages.DepthImageVisible);
    EXPECT_TRUE(f.scanner.scan.SurfaceAllocated); // "Surface" builds the surface
    EXPECT_GT(f.scanner.surfaceEdit.TriangleCount, 0);

    // The other lists use the same offset: output item 3 gives OutputMode 4, and point size item 4
    // gives 5.
    Choose(page.OutputList(), 3);
    EXPECT_EQ(f.scanner.view.OutputMode, 4);
    Choose(page.PointSizeList(), 4);
    EXPECT_EQ(f.scanner.view.PointSize, 5);

    // ViewDirty is cleared first, so only the wire frame click can be the thing that sets it.
    f.scanner.view.ViewDirty = false;
    QTest::mouseClick(page.WireFrameBox(), Qt::LeftButton);
    EXPECT_TRUE(f.scanner.modelPages.WireFrame);
    EXPECT_TRUE(f.scanner.view.ViewDirty);

    // The page only emits resetViewRequested; the spy counts one emission for the one click.
    QSignalSpy reset(&page, &FormatPage::resetViewRequested);
    QTest::mouseClick(page.ResetViewButton(), Qt::LeftButton);
    EXPECT_EQ(reset.count(), 1);

    // A change made elsewhere shows once the page looks again.
    f.scanner.view.RenderMode = 4;
    // Bumping the page revision marks the settings as changed elsewhere. The page does not look at
    // once, so the test waits 250 ms before expecting RenderMode 4 to show "No Rendering".
    ++f.scanner.revisions.page;
    QTest::qWait(250);
    EXPECT_EQ(page.RenderList()->currentText(), "No Rendering");
}

// With a scan session running and no model file loaded, choosing Surface asks first. No puts the
// list back on Points, emits no pause and keeps RenderMode at 2. Yes emits pauseScanRequested once
// and stores 3.
TEST(FormatPage, SurfaceDuringARunningScanPausesItOnlyWhenTheUserAgrees)
{
    OpenedScan f;
    f.scanner.file.ModelFileLoaded = false;
    f.scanner.acquire.ScanSessionActive = true;
    f.scanner.view.RenderMode = 2;
    FormatPage page(f.context);
    QSignalSpy pause(&page, &FormatPage::pauseScanRequested);

    // The answer is queued before the choice because the question is asked inside the choice's
    // handler.
    f.reporter.answers.push_back(MessageAnswer::No);
    Choose(page.RenderList(), 2);
    EXPECT_EQ(f.reporter.MessageTexts().front(), "This will Pause Scanning. Continue?");
    EXPECT_EQ(page.RenderList()->currentText(), "Points");
    EXPECT_EQ(pause.count(), 0);

    f.reporter.answers.push_back(MessageAnswer::Yes);
    Choose(page.RenderList(), 2);
    EXPECT_EQ(pause.count(), 1);
    EXPECT_EQ(page.RenderList()->currentText(), "Surface");
    EXPECT_EQ(f.scanner.view.RenderMode, 3);
}

TEST(FormatPage, ColourSlidersStoreIntoTheSelectedEntity)
{
    OpenedScan f;
    FormatPage page(f.context);
    // Both lists read their prompt, no item, at start.
    EXPECT_EQ(page.EntityList()->currentIndex(), -1);
    EXPECT_EQ(page.EntityList()->placeholderText(), "Select...");
    EXPECT_EQ(page.PresetList()->currentIndex(), -1);
    EXPECT_EQ(page.PresetList()->placeholderText(), "Preset...");
    EXPECT_EQ(page.Slider(0)->value(), 255); // the first entity, Points, is selected at start
    EXPECT_EQ(page.SliderLabel(0)->text(), "Red 255");

    // Selecting Surface loads its stored colour into the sliders, 48 red and 168 green here.
    Choose(page.EntityList(), static_cast<int>(ColorEntityIndex::Surface));
    EXPECT_EQ(page.Slider(0)->value(), 48);
    EXPECT_EQ(page.Slider(1)->value(), 168);
    EXPECT_EQ(page.SliderLabel(1)->text(), "Green 168");

    // Slider values from 0 to 255 are stored as fractions: 0 gives 0.0, and one Right key moves
    // blue from 48 to 49, stored as 49 / 255.
    page.Slider(0)->setValue(0);
    EXPECT_DOUBLE_EQ(f.scanner.colors[ColorEntityIndex::Surface].Red, 0.0);
    EXPECT_EQ(page.SliderLabel(0)->text(), "Red 0");
    QTest::keyClick(page.Slider(2), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(f.scanner.colors[ColorEntityIndex::Surface].Blue, 49 / 255.0);

    // Save Preset 1 keeps the current red of 0, Default puts 48 back, and Load Preset 1 restores 0
    // in both the slider and the stored colour.
    Choose(page.PresetList(), static_cast<int>(ColorPreset::SavePreset1));
    Choose(page.PresetList(), static_cast<int>(ColorPreset::Default));
    EXPECT_EQ(page.Slider(0)->value(), 48);
    Choose(page.PresetList(), static_cast<int>(ColorPreset::LoadPreset1));
    EXPECT_EQ(page.Slider(0)->value(), 0);
    EXPECT_DOUBLE_EQ(f.scanner.colors[ColorEntityIndex::Surface].Red, 0.0);

    // Background: its gradient boxes, cleared by "Default".
    Choose(page.EntityList(), static_cast<int>(ColorEntityIndex::Background));
    QTest::mouseClick(page.FlipGradientBox(), Qt::LeftButton);
    EXPECT_TRUE(f.scanner.modelPages.colors.FlipGradient);
    Choose(page.PresetList(), static_cast<int>(ColorPreset::Default));
    EXPECT_FALSE(page.FlipGradientBox()->isChecked());
}

TEST(FormatPage, LoadBackgroundChoosesThePictureOrFallsBackToTheGradient)
{
    OpenedScan f;
    FormatPage page(f.context);
    testing::ScriptedModelDialogs dialogs;
    page.SetDialogs(&dialogs);
    Image sky(8, 4, 200, 100, 0);
    ASSERT_TRUE(WriteBmp24(f.folder.File("sky.bmp"), sky));

    // An accepted 8 by 4 bitmap sets BackgroundMode 2 and fills the background texture with the
    // picture's size.
    dialogs.answers.push_back(f.folder.File("sky.bmp"));
    Choose(page.PresetList(), static_cast<int>(ColorPreset::LoadBackground));
    EXPECT_EQ(dialogs.titles.back(), "Select Background Image");
    EXPECT_EQ(f.scanner.view.BackgroundMode, 2);
    EXPECT_EQ(f.scanner.modelPages.texture.BackgroundImageSize.Width, 8);
    EXPECT_EQ(f.scanner.modelPages.texture.Image(TextureSlot::Background)[0], 0); // red of the picture

    // No answer is queued, so the dialog counts as cancelled and the mode falls back to the
    // gradient, 1. Custom Background then sets 2 again.
    Choose(page.PresetList(), static_cast<int>(ColorPreset::LoadBackground)); // cancelled
    EXPECT_EQ(f.scanner.view.BackgroundMode, 1);
    Choose(page.PresetList(), static_cast<int>(ColorPreset::CustomBackground));
    EXPECT_EQ(f.scanner.view.BackgroundMode, 2);
}

} // namespace
} // namespace orvan
