/*
 * Checks that each selection list built from the scanner's stored settings reports the index of
 * its chosen item, or -1 when the stored value matches no item, and that the fixed lists have
 * their set contents and starting choice.
 */
#include <gtest/gtest.h>

#include "session/Scanner.h"
#include "session/SelectionLists.h"

namespace orvan {
namespace {

TEST(SelectionLists, StoredSettingsChooseTheItemAndOutOfRangeChoosesNone)
{
    Scanner scanner;
    scanner.acquire.ScanAngleBand = 2;
    scanner.acquire.SweepDirection = 2;
    scanner.acquire.ScanMode = 0; // a missing settings file leaves zeros
    scanner.view.RenderMode = 3;
    scanner.view.PointSize = 6;
    scanner.settings.Motion.ControlMode = 1;
    // A stored band of 2 chooses index 1, so the list index is not the stored value itself.
    EXPECT_EQ(ScanAngleMarginList(scanner).chosen, 1);
    EXPECT_EQ(SweepDirectionList(scanner).items[SweepDirectionList(scanner).chosen], "Horizontal");
    EXPECT_EQ(ScanModeList(scanner).chosen, -1);
    EXPECT_EQ(RenderList(scanner).items[RenderList(scanner).chosen], "Surface");
    // A point size of 6 has no item, so nothing is chosen.
    EXPECT_EQ(PointSizeList(scanner).chosen, -1);
    EXPECT_EQ(ControlModeList(scanner).items[0], "Continous Run");
    EXPECT_EQ(ControlModeList(scanner).chosen, 0);
}

TEST(SelectionLists, FixedListsStartAtTheirFirstOrSecondItem)
{
    EXPECT_EQ(LanguageList().items.size(), 11u);
    EXPECT_EQ(LanguageList().chosen, 1);
    EXPECT_EQ(ColorPresetList().text, "Preset...");
    EXPECT_EQ(SelectEntityList().text, "Select...");
    EXPECT_EQ(ClipSideList().items.back(), "Reset");
    EXPECT_EQ(InterfaceList(Scanner{}).items, (std::vector<std::string>{"USB Interface", ""}));
}

} // namespace
} // namespace orvan
