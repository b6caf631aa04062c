/*
 * Builds the item lists and first choices that the pages show. Lists tied to a stored setting go
 * through Chosen, which maps a 1-based setting to an index, or through ChoiceList, which matches
 * each item's value. Fixed lists carry their own chosen index and the placeholder text a drop-down
 * shows in place of an item.
 */
#include "session/SelectionLists.h"

#include "session/LineFinderChoice.h"
#include "session/Scanner.h"

namespace orvan {

namespace {

// The item chosen by a stored 1-based setting; none when the setting is out of range.
SelectionList Chosen(std::vector<std::string> items, int setting)
{
    // Example: ScanMode 2 chooses index 1, "Main Scan"; 0 or 3 leaves -1, because the valid range
    // is 1 to 2.
    SelectionList list{std::move(items), -1, ""};
    if (setting >= 1 && setting <= static_cast<int>(list.items.size()))
        list.chosen = setting - 1;
    return list;
}

template <size_t N> SelectionList ChoiceList(const std::array<ChoiceItem, N>& items, int32_t value)
{
    // Unlike Chosen, this matches the setting against each item's value, not its position. No
    // match leaves -1, and when two items share a value the later one is chosen.
    SelectionList list;
    for (const ChoiceItem& item : items) {
        if (item.value == value)
            list.chosen = static_cast<int>(list.items.size());
        list.items.emplace_back(item.caption);
    }
    return list;
}

} // namespace

SelectionList ScanAngleMarginList(const Scanner& scanner)
{
    return Chosen({"Wide Band", "Mid Band", "Narrow Band"}, scanner.acquire.ScanAngleBand);
}

SelectionList ScanModeList(const Scanner& scanner)
{
    return Chosen({"Pre Scan", "Main Scan"}, scanner.acquire.ScanMode);
}

SelectionList SweepDirectionList(const Scanner& scanner)
{
    return Chosen({"Vertical", "Horizontal"}, scanner.acquire.SweepDirection);
}

SelectionList RenderList(const Scanner& scanner)
{
    return Chosen({"Depth Map", "Points", "Surface", "No Rendering"}, scanner.view.RenderMode);
}

SelectionList OutputList(const Scanner& scanner)
{
    return Chosen({"Base Color", "Live Color", "Texture", "Texture + Live Scan Line"}, scanner.view.OutputMode);
}

SelectionList SelectEntityList()
{
    // Index 0 is chosen, yet the drop-down shows the text "Select..." in place of an item.
    return {{"Points", "Line", "Guides", "Background", "Surface", "WorkSpace", "Form"}, 0, "Select..."};
}

SelectionList VideoPresetList() { return {{"Save 1", "Save 2", "Reset All"}, 0, ""}; }

SelectionList PriorityList() { return {{"Normal", "High", "Real Time"}, 0, ""}; }

SelectionList LanguageList()
{
    // Index 1, "English", is chosen; these fixed lists do not read the stored settings.
    return {{"Your Language", "English", "Nederlands", "Italiano", "Deutsch", "Português", "Francais", "Turkce",
             "Dansk", "Bahasa Indonesia", "Polski"},
            1,
            ""};
}

SelectionList ColorPresetList()
{
    return {{"Default", "Default All", "Load Preset 1", "Load Preset 2", "Save Preset 1", "Save Preset 2",
             "Background 1", "Custom Background", "Load Background"},
            0,
            "Preset..."};
}

SelectionList PointSizeList(const Scanner& scanner)
{
    // PointSize is 1-based here too: a value of 3 chooses "3" at index 2.
    return Chosen({"1", "2", "3", "4", "5"}, scanner.view.PointSize);
}

SelectionList ClipSideList() { return {{"Top", "Bottom", "Back", "Front", "Left", "Right", "Reset"}, 0, ""}; }

SelectionList TextureAxisList() { return {{"Up-Down", "Left-Right", "Reset"}, 0, ""}; }

SelectionList InterfaceList(const Scanner& scanner)
{
    return Chosen({"USB Interface", ""}, scanner.settings.Motion.InterfaceKind);
}

SelectionList ControlModeList(const Scanner& scanner)
{
    return Chosen({"Continous Run", "Step Wise"}, scanner.settings.Motion.ControlMode);
}

SelectionList LineFinderList(const Scanner& scanner)
{
    // The stored value, not a position, picks the item from the choice table.
    return ChoiceList(kLineFinderItems, scanner.acquire.LineFinder);
}

SelectionList LaserColourList(const Scanner& scanner)
{
    return ChoiceList(kLaserColourItems, scanner.acquire.LaserColour);
}

} // namespace orvan
