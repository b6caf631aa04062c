#pragma once
// The colours of the display: nine entries, each six used values and five that are only
// carried with the settings. Drawing, several writers and the settings file read it.

#include <array>
#include <cstddef>

namespace orvan {

struct ColorEntity {
    double Red = 0.0;
    double Green = 0.0;
    double Blue = 0.0;
    double Alpha = 0.0;
    double Value5 = 0.0; // meaning depends on the entity (gloss level of Surface, flip state, ...)
    double Value6 = 0.0;
    std::array<double, 5> Spare{}; // stored with the settings, read by nothing
};

enum class ColorEntityIndex : int {
    Points = 0,
    Line = 1,
    Guides = 2,
    Background = 3,
    Surface = 4,
    WorkSpace = 5,
    Form = 6,
    Preset1 = 7,
    Preset2 = 8,
};

inline constexpr int kColorEntityCount = 9;

struct ColorScheme {
    std::array<ColorEntity, kColorEntityCount> entries{};

    ColorEntity& operator[](ColorEntityIndex i) { return entries[static_cast<size_t>(i)]; }
    const ColorEntity& operator[](ColorEntityIndex i) const { return entries[static_cast<size_t>(i)]; }
};

// The "Default All" values: what a first run starts with.
inline ColorScheme DefaultAllColorScheme()
{
    auto entity = [](double r, double g, double b, double a, double v5, double v6) {
        ColorEntity e;
        e.Red = r;
        e.Green = g;
        e.Blue = b;
        e.Alpha = a;
        e.Value5 = v5;
        e.Value6 = v6;
        return e;
    };
    ColorScheme s;
    s[ColorEntityIndex::Points] = entity(1, 1, 1, 1, 1, 1);
    s[ColorEntityIndex::Line] = entity(0, 0, 0, 1, 1, 1);
    // Blue 255.0 (not 1.0) is the historical default; GL clamps it to full blue.
    s[ColorEntityIndex::Guides] = entity(2 / 255.0, 36 / 255.0, 255.0, 196 / 255.0, 1, 2.0);
    s[ColorEntityIndex::Background] = entity(128 / 255.0, 128 / 255.0, 128 / 255.0, 1, 0, 0);
    s[ColorEntityIndex::Surface] = entity(48 / 255.0, 168 / 255.0, 48 / 255.0, 1, 1, 24 / 255.0);
    s[ColorEntityIndex::WorkSpace] = entity(240 / 255.0, 240 / 255.0, 1, 1, 1, 24 / 255.0);
    s[ColorEntityIndex::Form] = entity(240 / 255.0, 240 / 255.0, 1, 1, 1, 24 / 255.0);
    s[ColorEntityIndex::Preset1] = entity(1, 1, 1, 1, 1, -1);
    s[ColorEntityIndex::Preset2] = entity(1, 1, 1, 1, 1, -1);
    return s;
}

} // namespace orvan
