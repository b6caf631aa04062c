/*
 * Converts line finders and laser colours between their numeric constants, display names and
 * option strings, and turns the isolation level into a colour finder's threshold. Parsing compares
 * the text with the strings the option functions return.
 */
#include "acquire/LineFinder.h"

#include <algorithm>

namespace orvan {

int32_t ColourFinderThreshold(int32_t isolationLevel)
{
    // The level is clamped to 0..1020 before the division, so the threshold stays within 0..255;
    // level 138 gives 34, and 2000 gives 255.
    return std::clamp(isolationLevel, 0, 4 * 255) / 4;
}

bool ValidLineFinder(int32_t finder)
{
    return finder == kFinderBrightness || finder == kFinderLaserColour || finder == kFinderLaserMinusTexture;
}

bool ValidLaserColour(int32_t colour)
{
    return colour == kLaserRed || colour == kLaserGreen || colour == kLaserBlue;
}

const char* LineFinderName(int32_t finder)
{
    switch (finder) {
    case kFinderLaserColour:
        return "Laser Colour";
    case kFinderLaserMinusTexture:
        return "Laser Minus Texture";
    // Any value outside the known finders is named as Brightness.
    default:
        return "Brightness";
    }
}

const char* LineFinderOption(int32_t finder)
{
    switch (finder) {
    case kFinderLaserColour:
        return "laser-colour";
    case kFinderLaserMinusTexture:
        return "laser-minus-texture";
    default:
        return "brightness";
    }
}

const char* LaserColourOption(int32_t colour)
{
    switch (colour) {
    case kLaserGreen:
        return "green";
    case kLaserBlue:
        return "blue";
    // Any unknown colour falls back to "red".
    default:
        return "red";
    }
}

bool ParseLineFinderOption(const std::string& text, int32_t& finder)
{
    for (int32_t f : {kFinderBrightness, kFinderLaserColour, kFinderLaserMinusTexture}) {
        if (text == LineFinderOption(f)) {
            finder = f;
            return true;
        }
    }
    // On no match the output argument is left unchanged.
    return false;
}

bool ParseLaserColourOption(const std::string& text, int32_t& colour)
{
    for (int32_t c : {kLaserRed, kLaserGreen, kLaserBlue}) {
        if (text == LaserColourOption(c)) {
            colour = c;
            return true;
        }
    }
    return false;
}

} // namespace orvan
