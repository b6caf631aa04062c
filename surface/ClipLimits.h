#pragma once
// The box that bounds the kept part of the scan. The 3D view draws only what lies inside it and
// "Apply" on the Edit tab removes everything outside from the grid. All six tests are strict.

#include <cstdint>
#include <string>

#include "core/Rounding.h"

namespace orvan {

struct ClipLimits {
    int32_t RowMin = 0;    // kept rows y > RowMin
    int32_t RowMax = 576;  // kept rows y < RowMax
    int32_t ZMin = -720;   // kept RoundHalfUp(Z) > ZMin
    int32_t ZMax = 720;    // kept RoundHalfUp(Z) < ZMax
    int32_t ColMin = 0;    // kept columns x > ColMin
    int32_t ColMax = 720;  // kept columns x < ColMax
};

ClipLimits ResetClipLimits(int32_t frameWidth, int32_t frameHeight);

// True when a point in column x, row y with depth z lies inside the box.
inline bool InsideClipBox(const ClipLimits& c, int32_t x, int32_t y, double z)
{
    const int32_t depth = RoundHalfUp(z);
    return c.RowMin < y && y < c.RowMax && c.ColMin < x && x < c.ColMax && depth < c.ZMax &&
           depth > c.ZMin;
}

// The items of the "Side" combo box, in their order.
enum class ClipSide : int32_t { Top = 0, Bottom = 1, Back = 2, Front = 3, Left = 4, Right = 5, Reset = 6 };

// The "Clip" track bar.
struct ClipSlider {
    ClipSide Side = ClipSide::Top;
    int32_t Min = 0;
    int32_t Max = 576;
    int32_t Position = 0;
};

// The limit a side edits; nullptr for Reset.
int32_t* ClipLimitOfSide(ClipLimits& limits, ClipSide side);

// "Side" combo change: sets the slider's range and position for the side ("Reset" resets all six
// limits and leaves the slider alone).
void SelectClipSide(ClipLimits& limits, ClipSlider& slider, ClipSide side, int32_t frameWidth,
                    int32_t frameHeight);
// "Clip" track bar change: the chosen limit takes the position. Returns the label text.
std::string SetClipPosition(ClipLimits& limits, ClipSlider& slider, int32_t position);

} // namespace orvan
