#pragma once
// The "Line Finder" and "Laser Colour" lists beside the "Isolations Level" slider, as data for
// the window to draw: the items in list order (the index is the AcquireState value) with the
// hint each shows, and what choosing an item does.
//
// The choice belongs to the room and the laser more than to the marker lines, and the marker
// file has a fixed three-line layout that other readers take as it is, so the choice is kept in
// the general settings file (its optional lines 41 and 42), read at start and written at close.
// The live scan and the file scans of the window read it from AcquireState with every frame.

#include <array>
#include <cstdint>

#include "acquire/LineFinder.h"
#include "session/Scanner.h"

namespace orvan {

struct ChoiceItem {
    int32_t value;
    const char* caption;
    const char* hint;
};

inline constexpr const char* kLineFinderLabel = "Line Finder";
inline constexpr std::array<ChoiceItem, 3> kLineFinderItems = {{
    {kFinderBrightness, "Brightness", "Dark room, dark object: the brightest pixels of each column"},
    {kFinderLaserColour, "Laser Colour",
     "Lit room: the laser's colour against the other two, so white and grey surfaces score nothing"},
    {kFinderLaserMinusTexture, "Laser Minus Texture",
     "Lit room, printed or coloured surfaces: the frame minus the texture grabbed with the laser off"},
}};

inline constexpr const char* kLaserColourLabel = "Laser Colour";
inline constexpr std::array<ChoiceItem, 3> kLaserColourItems = {{
    {kLaserRed, "Red", "A red line laser"},
    {kLaserGreen, "Green", "A green line laser"},
    {kLaserBlue, "Blue", "A blue line laser"},
}};

// A list item was chosen: the next analysed frame uses it. Values outside the list change
// nothing.
inline void ChooseLineFinder(Scanner& scanner, int32_t finder)
{
    if (!ValidLineFinder(finder))
        return;
    scanner.acquire.LineFinder = finder;
    ++scanner.revisions.page;
}

inline void ChooseLaserColour(Scanner& scanner, int32_t colour)
{
    if (!ValidLaserColour(colour))
        return;
    scanner.acquire.LaserColour = colour;
    ++scanner.revisions.page;
}

} // namespace orvan
