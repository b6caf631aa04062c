#pragma once
// A mouse event on the video display, in video pixels. The window reads Ctrl, Shift and Alt from
// the keyboard state at the moment of the event (not from the event's own modifier argument,
// which misses an Alt held since before the window had focus) and passes them here.

#include <cstdint>

namespace orvan {

enum class MouseButton { Left, Right, Middle };

struct KeyModifiers {
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
};

struct VideoMouseEvent {
    int32_t X = 0;
    int32_t Y = 0;
    MouseButton Button = MouseButton::Left; // ignored for moves
    KeyModifiers Keys;
};

} // namespace orvan
