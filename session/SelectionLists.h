#pragma once
// The window's selection lists as they are filled at start: their items and the item chosen
// from the stored settings. The pages draw these; a list whose setting is out of range (or
// missing, 0) starts with no item chosen (-1).

#include <string>
#include <vector>

namespace orvan {

struct Scanner;

struct SelectionList {
    std::vector<std::string> items;
    int chosen = -1;   // index into items, -1 for none
    std::string text;  // the text a drop-down list shows instead of an item ("" shows the item)
};

SelectionList ScanAngleMarginList(const Scanner& scanner); // "Scan Angle Margin"
SelectionList ScanModeList(const Scanner& scanner);        // "Scan Mode"
SelectionList SweepDirectionList(const Scanner& scanner);  // "Sweep Direction"
SelectionList RenderList(const Scanner& scanner);          // "Render"
SelectionList OutputList(const Scanner& scanner);          // "Output"
SelectionList SelectEntityList();                          // colour scheme entities, "Select..."
SelectionList VideoPresetList();                           // Adjust Video "Preset"
SelectionList PriorityList();                              // "Priority"
SelectionList LanguageList();                              // "Language"
SelectionList ColorPresetList();                           // Colors "Preset", "Preset..."
SelectionList PointSizeList(const Scanner& scanner);       // "Point Size"
SelectionList ClipSideList();                              // Edit "Side"
SelectionList TextureAxisList();                           // Texture "Axis"
SelectionList InterfaceList(const Scanner& scanner);       // "Select Interface"
SelectionList ControlModeList(const Scanner& scanner);     // "Control Mode"
SelectionList LineFinderList(const Scanner& scanner);      // "Line Finder"
SelectionList LaserColourList(const Scanner& scanner);     // "Laser Colour"

} // namespace orvan
