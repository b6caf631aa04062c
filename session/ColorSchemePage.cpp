/*
 * Keeps the colour page's sliders, entity choice, gradient boxes and presets in step with the
 * scanner's colour scheme. Slider moves go through MoveColorSlider, which stores the position as a
 * fraction of 255 into the selected entity; selecting an entity or restoring a default or preset
 * moves the sliders through the same path. Changes to WorkSpace or Form also bump
 * revisions.colors, page changes bump revisions.page, and ViewDirty marks the view for drawing. A
 * saved preset holds one entity's colour plus a code naming that entity, and loading writes the
 * colour back to that entity.
 */
#include "session/ColorSchemePage.h"

#include <algorithm>

#include "core/Rounding.h"

namespace orvan {
namespace {

// Slider positions run 0..255, one step for each 255th of a component.
constexpr int kSliderMax = 255;

// The entity codes a preset records, and the entity each one restores.
constexpr int kWorkSpaceCode = 9;
constexpr int kFormCode = 10;
// Saving Background writes this code into both the fifth and sixth values of the slot, so the slot
// keeps no flip value of its own.
constexpr double kBackgroundPresetCode = 3.0;

// Indices from 0 through Form are accepted; -1 and anything past Form are not.
bool Valid(int entity)
{
    return entity >= 0 && entity <= static_cast<int>(ColorEntityIndex::Form);
}

// Any component other than Red or Green resolves to Blue.
double& Component(ColorEntity& e, ColorComponent c)
{
    switch (c) {
    case ColorComponent::Red:
        return e.Red;
    case ColorComponent::Green:
        return e.Green;
    case ColorComponent::Blue:
        break;
    }
    return e.Blue;
}

bool IsWindowColour(int entity)
{
    return entity == static_cast<int>(ColorEntityIndex::WorkSpace) ||
           entity == static_cast<int>(ColorEntityIndex::Form);
}

// A gradient box reads its state from a value as the rounded 255ths it holds.
bool BoxState(double value)
{
    // Values below about 1/510 read as unchecked: 0.001 gives 0.255, which rounds to 0, false;
    // 0.002 gives 0.51, which rounds to 1, true.
    return RoundHalfUp(255.0 * value) >= 1;
}

void ShowEntity(Scanner& scanner, const ColorEntity& e)
{
    // The moves store into the page's selected entity, not into e, so callers pass that entity's
    // own colour.
    MoveColorSlider(scanner, ColorComponent::Red, ColorSliderPosition(e.Red));
    MoveColorSlider(scanner, ColorComponent::Green, ColorSliderPosition(e.Green));
    MoveColorSlider(scanner, ColorComponent::Blue, ColorSliderPosition(e.Blue));
}

void SavePreset(Scanner& scanner, ColorEntityIndex slotIndex)
{
    // Only Points, Line, Guides, Surface and Background are saved; the slot's sixth value records
    // which entity the colour came from.
    const int entity = scanner.modelPages.colors.Entity;
    ColorEntity& slot = scanner.colors[slotIndex];
    const auto code = static_cast<ColorEntityIndex>(entity);
    switch (code) {
    case ColorEntityIndex::Points:
    case ColorEntityIndex::Line:
    case ColorEntityIndex::Guides:
    case ColorEntityIndex::Surface: {
        const ColorEntity& e = scanner.colors[code];
        slot.Red = e.Red;
        slot.Green = e.Green;
        slot.Blue = e.Blue;
        slot.Alpha = e.Alpha;
        slot.Value5 = e.Value5;
        slot.Value6 = entity;
        break;
    }
    case ColorEntityIndex::Background: {
        const ColorEntity& e = scanner.colors[code];
        slot.Red = e.Red;
        slot.Green = e.Green;
        slot.Blue = e.Blue;
        slot.Alpha = e.Alpha;
        slot.Value5 = kBackgroundPresetCode;
        slot.Value6 = kBackgroundPresetCode;
        break;
    }
    default:
        // WorkSpace, Form or nothing selected: presets keep what they hold.
        break;
    }
}

void LoadPreset(Scanner& scanner, ColorEntityIndex slotIndex)
{
    // The slot is copied, so writing the target entity cannot change what is read. The rounded
    // sixth value picks the target: 0 up to Surface map to themselves, 9 to WorkSpace and 10 to
    // Form.
    const ColorEntity slot = scanner.colors[slotIndex];
    const int code = RoundHalfUp(slot.Value6);
    int entity = -1;
    if (code >= 0 && code <= static_cast<int>(ColorEntityIndex::Surface))
        entity = code;
    else if (code == kWorkSpaceCode)
        entity = static_cast<int>(ColorEntityIndex::WorkSpace);
    else if (code == kFormCode)
        entity = static_cast<int>(ColorEntityIndex::Form);
    if (entity < 0)
        return; // an empty slot (-1) or an unknown code
    ColorEntity& e = scanner.colors[static_cast<ColorEntityIndex>(entity)];
    e.Red = slot.Red;
    e.Green = slot.Green;
    e.Blue = slot.Blue;
    e.Alpha = slot.Alpha;
    // The target's sixth value is left as it was.
    e.Value5 = slot.Value5;
    if (IsWindowColour(entity))
        ++scanner.revisions.colors;
    // The sliders follow only when the selected item's index is the code itself (never for
    // WorkSpace and Form, whose codes are not their list positions).
    if (scanner.modelPages.colors.Entity == code)
        ShowEntity(scanner, e);
}

} // namespace

ColorEntity DefaultColorEntity(ColorEntityIndex entity)
{
    ColorEntity e = DefaultAllColorScheme()[entity];
    if (entity == ColorEntityIndex::WorkSpace || entity == ColorEntityIndex::Form) {
        // 234/255 is about 0.918 for red and green; blue and the other values keep the Default All
        // values.
        e.Red = 234 / 255.0;
        e.Green = 234 / 255.0;
    }
    return e;
}

uint32_t WindowColour(const ColorEntity& entity)
{
    // Each component passes through a uint8_t cast before widening. Example: red 1, green 0.5,
    // blue 0 gives 255 + 256 x 128 = 33023.
    auto byte = [](double v) { return static_cast<uint32_t>(static_cast<uint8_t>(RoundHalfUp(255.0 * v))); };
    return byte(entity.Red) + 256 * byte(entity.Green) + 65536 * byte(entity.Blue);
}

int ColorSliderPosition(double value)
{
    return std::clamp(RoundHalfUp(255.0 * value), 0, kSliderMax);
}

std::string ColorSliderLabel(ColorComponent component, int position)
{
    // Indexed by the component's enum value, 0 to 2.
    static const char* const names[] = {"Red ", "Green ", "Blue "};
    return names[static_cast<int>(component)] + std::to_string(position);
}

bool MoveColorSlider(Scanner& scanner, ColorComponent component, int position)
{
    ColorPageState& page = scanner.modelPages.colors;
    int& slider = page.Sliders[static_cast<size_t>(component)];
    // Out-of-range positions are clamped first, so 300 becomes 255 and is compared with the
    // current slider as 255.
    position = std::clamp(position, 0, kSliderMax);
    if (slider == position)
        return false;
    slider = position;
    // With no valid entity selected, only the slider and the page revision change.
    if (Valid(page.Entity)) {
        Component(scanner.colors[static_cast<ColorEntityIndex>(page.Entity)], component) = position / 255.0;
        if (IsWindowColour(page.Entity))
            ++scanner.revisions.colors;
    }
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
    return true;
}

void SelectColorEntity(Scanner& scanner, int entity)
{
    ColorPageState& page = scanner.modelPages.colors;
    // Any invalid index becomes -1, and the three moves then store nothing because no entity is
    // selected.
    page.Entity = Valid(entity) ? entity : -1;
    ++scanner.revisions.page;
    if (page.Entity < 0) {
        for (ColorComponent c : {ColorComponent::Red, ColorComponent::Green, ColorComponent::Blue})
            MoveColorSlider(scanner, c, 0);
        return;
    }
    // Copied: each slider move stores into the same entity.
    const ColorEntity e = scanner.colors[static_cast<ColorEntityIndex>(page.Entity)];
    ShowEntity(scanner, e);
    // Only Background sets the gradient boxes; other entities leave them as they were.
    if (page.Entity == static_cast<int>(ColorEntityIndex::Background)) {
        page.FlipGradient = BoxState(e.Value5);
        page.HideGradient = BoxState(e.Value6);
    }
}

void SetFlipGradient(Scanner& scanner, bool checked)
{
    scanner.modelPages.colors.FlipGradient = checked;
    scanner.view.ViewDirty = true;
}

void SetHideGradient(Scanner& scanner, bool checked)
{
    scanner.modelPages.colors.HideGradient = checked;
    scanner.view.ViewDirty = true;
}

// Every preset, including the saves and background modes, bumps revisions.page and marks the view
// dirty.
void ChooseColorPreset(Scanner& scanner, ColorPreset preset, const std::function<bool()>& selectBackground)
{
    ColorPageState& page = scanner.modelPages.colors;
    switch (preset) {
    case ColorPreset::Default:
        if (Valid(page.Entity)) {
            const auto entity = static_cast<ColorEntityIndex>(page.Entity);
            scanner.colors[entity] = DefaultColorEntity(entity);
            ShowEntity(scanner, scanner.colors[entity]);
            if (entity == ColorEntityIndex::Background) {
                page.FlipGradient = false;
                page.HideGradient = false;
            }
            if (IsWindowColour(page.Entity))
                ++scanner.revisions.colors;
        }
        break;
    case ColorPreset::DefaultAll:
        scanner.colors = DefaultAllColorScheme();
        if (Valid(page.Entity))
            ShowEntity(scanner, scanner.colors[static_cast<ColorEntityIndex>(page.Entity)]);
        page.FlipGradient = false;
        page.HideGradient = false;
        ++scanner.revisions.colors;
        break;
    case ColorPreset::LoadPreset1:
        LoadPreset(scanner, ColorEntityIndex::Preset1);
        break;
    case ColorPreset::LoadPreset2:
        LoadPreset(scanner, ColorEntityIndex::Preset2);
        break;
    case ColorPreset::SavePreset1:
        SavePreset(scanner, ColorEntityIndex::Preset1);
        break;
    case ColorPreset::SavePreset2:
        SavePreset(scanner, ColorEntityIndex::Preset2);
        break;
    case ColorPreset::Background1:
        scanner.view.BackgroundMode = 1;
        break;
    case ColorPreset::CustomBackground:
        scanner.view.BackgroundMode = 2;
        break;
    case ColorPreset::LoadBackground:
        // An empty selectBackground, or a choice that takes no picture, selects mode 1.
        scanner.view.BackgroundMode = selectBackground && selectBackground() ? 2 : 1;
        break;
    }
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
}

void StoreGradientState(Scanner& scanner)
{
    // Only the hide state is written here; the flip box is not stored.
    scanner.colors[ColorEntityIndex::Background].Value6 = scanner.modelPages.colors.HideGradient ? 1.0 : 0.0;
}

} // namespace orvan
