// The colour page: a slider position n stores n/255 into the entity selected at that moment,
// presets remember where they came from, and the defaults.

#include "session/ColorSchemePage.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

constexpr int kPoints = 0;
constexpr int kGuides = 2;
constexpr int kBackground = 3;
constexpr int kSurface = 4;
constexpr int kWorkSpace = 5;
constexpr int kForm = 6;

ColorEntity& Entry(Scanner& s, int entity)
{
    return s.colors[static_cast<ColorEntityIndex>(entity)];
}

TEST(ColorSchemePage, SliderMovesStoreTheirPositionOverTheSelectedEntity)
{
    Scanner s;
    // Guides' default blue is 255.0: its slider shows 255 and, moving there, stores 1.0.
    SelectColorEntity(s, kGuides);
    EXPECT_EQ(s.modelPages.colors.Sliders, (std::array<int, 3>{2, 36, 255}));
    EXPECT_DOUBLE_EQ(Entry(s, kGuides).Blue, 1.0);
    EXPECT_DOUBLE_EQ(Entry(s, kGuides).Red, 2 / 255.0);

    // A slider already at the entity's position stores nothing: the unrounded value stays.
    Entry(s, kSurface).Red = 0.5;
    Entry(s, kSurface).Blue = 255.0;
    Entry(s, kSurface).Green = 36.2 / 255.0; // rounds to 36, where the Green slider stands
    SelectColorEntity(s, kSurface);
    EXPECT_EQ(s.modelPages.colors.Sliders, (std::array<int, 3>{128, 36, 255}));
    EXPECT_DOUBLE_EQ(Entry(s, kSurface).Red, 128 / 255.0);
    EXPECT_DOUBLE_EQ(Entry(s, kSurface).Green, 36.2 / 255.0);
    EXPECT_DOUBLE_EQ(Entry(s, kSurface).Blue, 255.0);

    EXPECT_TRUE(MoveColorSlider(s, ColorComponent::Green, 200));
    EXPECT_DOUBLE_EQ(Entry(s, kSurface).Green, 200 / 255.0);
    EXPECT_FALSE(MoveColorSlider(s, ColorComponent::Green, 200));
    EXPECT_EQ(ColorSliderLabel(ColorComponent::Green, 200), "Green 200");

    // Nothing selected: the sliders go to 0 and no entity changes.
    const ColorScheme before = s.colors;
    SelectColorEntity(s, -1);
    EXPECT_EQ(s.modelPages.colors.Sliders, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(s.colors.entries[kSurface].Green, before.entries[kSurface].Green);
    EXPECT_TRUE(s.view.ViewDirty);
}

TEST(ColorSchemePage, BackgroundSetsTheGradientBoxesAndDefaultClearsThem)
{
    Scanner s;
    Entry(s, kBackground).Value5 = 1 / 255.0;   // rounds to 1: flipped
    Entry(s, kBackground).Value6 = 0.4 / 255.0; // rounds to 0: not hidden
    SelectColorEntity(s, kBackground);
    EXPECT_TRUE(s.modelPages.colors.FlipGradient);
    EXPECT_FALSE(s.modelPages.colors.HideGradient);

    MoveColorSlider(s, ColorComponent::Red, 10);
    SetHideGradient(s, true);
    ChooseColorPreset(s, ColorPreset::Default, {});
    EXPECT_DOUBLE_EQ(Entry(s, kBackground).Red, 128 / 255.0);
    EXPECT_EQ(s.modelPages.colors.Sliders[0], 128);
    EXPECT_FALSE(s.modelPages.colors.FlipGradient);
    EXPECT_FALSE(s.modelPages.colors.HideGradient);

    SetHideGradient(s, true);
    StoreGradientState(s);
    EXPECT_DOUBLE_EQ(Entry(s, kBackground).Value6, 1.0);
}

TEST(ColorSchemePage, WindowColoursAndTheirDefaults)
{
    Scanner s;
    SelectColorEntity(s, kForm);
    const uint64_t recoloured = s.revisions.colors;
    MoveColorSlider(s, ColorComponent::Red, 0);
    EXPECT_GT(s.revisions.colors, recoloured);
    EXPECT_EQ(WindowColour(Entry(s, kForm)) & 0xFF, 0u);
    EXPECT_EQ(WindowColour(Entry(s, kForm)), 240u * 256 + 255u * 65536);

    // "Default" gives WorkSpace and Form 234/255 where "Default All" gives 240/255.
    ChooseColorPreset(s, ColorPreset::Default, {});
    EXPECT_DOUBLE_EQ(Entry(s, kForm).Red, 234 / 255.0);
    EXPECT_EQ(s.modelPages.colors.Sliders[0], 234);
    ChooseColorPreset(s, ColorPreset::DefaultAll, {});
    EXPECT_DOUBLE_EQ(Entry(s, kForm).Red, 240 / 255.0);
    EXPECT_DOUBLE_EQ(Entry(s, kWorkSpace).Green, 240 / 255.0);
    EXPECT_EQ(s.modelPages.colors.Sliders[0], 240);
}

TEST(ColorSchemePage, PresetsRestoreTheEntityTheyWereSavedFrom)
{
    Scanner s;
    const ColorScheme start = s.colors;

    // Loading an empty slot, or saving WorkSpace, changes nothing.
    SelectColorEntity(s, kWorkSpace);
    ChooseColorPreset(s, ColorPreset::SavePreset1, {});
    ChooseColorPreset(s, ColorPreset::LoadPreset1, {});
    EXPECT_DOUBLE_EQ(Entry(s, 7).Value6, -1.0);
    for (int e : {kPoints, kGuides, kBackground, kSurface})
        EXPECT_DOUBLE_EQ(Entry(s, e).Red, start.entries[static_cast<size_t>(e)].Red) << e;

    // Surface saved in slot 2, changed, restored while Points is selected: the sliders stay.
    SelectColorEntity(s, kSurface);
    MoveColorSlider(s, ColorComponent::Red, 90);
    ChooseColorPreset(s, ColorPreset::SavePreset2, {});
    EXPECT_DOUBLE_EQ(Entry(s, 8).Value6, 4.0);
    MoveColorSlider(s, ColorComponent::Red, 5);
    SelectColorEntity(s, kPoints);
    ChooseColorPreset(s, ColorPreset::LoadPreset2, {});
    EXPECT_DOUBLE_EQ(Entry(s, kSurface).Red, 90 / 255.0);
    EXPECT_EQ(s.modelPages.colors.Sliders[0], 255); // Points' red
    // With Surface selected, the sliders show the restored colour.
    SelectColorEntity(s, kSurface);
    MoveColorSlider(s, ColorComponent::Red, 5);
    ChooseColorPreset(s, ColorPreset::LoadPreset2, {});
    EXPECT_EQ(s.modelPages.colors.Sliders[0], 90);

    // A Background preset records 3 in both values and restores 3.0 as its flip state.
    SelectColorEntity(s, kBackground);
    MoveColorSlider(s, ColorComponent::Blue, 20);
    ChooseColorPreset(s, ColorPreset::SavePreset1, {});
    EXPECT_DOUBLE_EQ(Entry(s, 7).Value5, 3.0);
    EXPECT_DOUBLE_EQ(Entry(s, 7).Value6, 3.0);
    MoveColorSlider(s, ColorComponent::Blue, 200);
    ChooseColorPreset(s, ColorPreset::LoadPreset1, {});
    EXPECT_DOUBLE_EQ(Entry(s, kBackground).Blue, 20 / 255.0);
    EXPECT_DOUBLE_EQ(Entry(s, kBackground).Value5, 3.0);
    EXPECT_EQ(s.modelPages.colors.Sliders[2], 20);

    // Codes 9 and 10 restore WorkSpace and Form and recolour the window.
    Entry(s, 8) = Entry(s, kForm);
    Entry(s, 8).Red = 0.0;
    Entry(s, 8).Value6 = 10.0;
    const uint64_t recoloured = s.revisions.colors;
    ChooseColorPreset(s, ColorPreset::LoadPreset2, {});
    EXPECT_DOUBLE_EQ(Entry(s, kForm).Red, 0.0);
    EXPECT_GT(s.revisions.colors, recoloured);
}

TEST(ColorSchemePage, BackgroundItemsChooseGradientOrPicture)
{
    Scanner s;
    ChooseColorPreset(s, ColorPreset::CustomBackground, {});
    EXPECT_EQ(s.view.BackgroundMode, 2);
    ChooseColorPreset(s, ColorPreset::Background1, {});
    EXPECT_EQ(s.view.BackgroundMode, 1);
    ChooseColorPreset(s, ColorPreset::LoadBackground, [] { return true; });
    EXPECT_EQ(s.view.BackgroundMode, 2);
    ChooseColorPreset(s, ColorPreset::LoadBackground, [] { return false; });
    EXPECT_EQ(s.view.BackgroundMode, 1);
}

} // namespace
} // namespace orvan
