#pragma once
// The colour page: "Select Entity", the "Red", "Green" and "Blue" sliders, the two gradient
// check boxes and the "Preset" list. A slider position n stores n/255 into the entity selected
// at that moment, also when the program moves the slider; a slider set to the position it
// already has stores nothing, so that component keeps its unrounded value.

#include <cstdint>
#include <functional>
#include <string>

#include "core/ColorScheme.h"
#include "session/Scanner.h"

namespace orvan {

enum class ColorComponent : int { Red = 0, Green = 1, Blue = 2 };

// The "Preset" items, in their order.
enum class ColorPreset : int {
    Default = 0,
    DefaultAll = 1,
    LoadPreset1 = 2,
    LoadPreset2 = 3,
    SavePreset1 = 4,
    SavePreset2 = 5,
    Background1 = 6,
    CustomBackground = 7,
    LoadBackground = 8,
};

// "Default" of one entity: as "Default All" except WorkSpace and Form, which get 234/255 red and
// green. Presets have no single default (they are returned as "Default All" has them).
ColorEntity DefaultColorEntity(ColorEntityIndex entity);

// A window colour, red + 256 x green + 65536 x blue, each component RoundHalfUp(255 x value)
// taken as a byte.
uint32_t WindowColour(const ColorEntity& entity);

// The slider's position for a component value: RoundHalfUp(255 x value) within 0..255.
int ColorSliderPosition(double value);

// "Red " + n, "Green " + n, "Blue " + n.
std::string ColorSliderLabel(ColorComponent component, int position);

// A slider moved to position (by the user or the program). False, and nothing stored, when it
// already stood there.
bool MoveColorSlider(Scanner& scanner, ColorComponent component, int position);

// "Select Entity": the sliders move to the entity's colour (Red, Green, Blue in this order);
// Background also sets both gradient boxes from its flip and hide values. -1: sliders to 0.
void SelectColorEntity(Scanner& scanner, int entity);

// "Flip Gradient" and "Hide Gradient" clicked: the drawing reads the boxes.
void SetFlipGradient(Scanner& scanner, bool checked);
void SetHideGradient(Scanner& scanner, bool checked);

// A "Preset" item. selectBackground runs the background picture choice ("Load Background") and
// returns whether a picture was taken.
void ChooseColorPreset(Scanner& scanner, ColorPreset preset, const std::function<bool()>& selectBackground);

// At close: the hide state goes into the Background's sixth value, where the settings keep it.
void StoreGradientState(Scanner& scanner);

} // namespace orvan
