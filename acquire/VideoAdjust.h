#pragma once
// The video processing options applied by our own code to every delivered frame: brightness,
// contrast, flips, invert, grey and deinterlacing. Sources call ApplyVideoAdjust on each frame
// before they hand it on, so every source (camera, file, synthetic) behaves the same.

#include <cstdint>

namespace orvan {

inline constexpr int32_t kBrightnessMin = -255;
inline constexpr int32_t kBrightnessMax = 255;
inline constexpr int32_t kContrastMin = -127;
inline constexpr int32_t kContrastMax = 127;

enum class DeinterlaceMode : int32_t {
    Off = 0,
    Blend = 2, // each odd row becomes the mean of its neighbours (the "Deinterlace" boxes)
};

struct VideoAdjust {
    int32_t Brightness = 0; // added to every channel, kBrightnessMin..kBrightnessMax
    int32_t Contrast = 0;   // stretch around mid-grey: factor (127 + c) / 127, kContrastMin..kContrastMax
    bool FlipHorz = false;
    bool FlipVert = false;
    bool Invert = false;
    bool Grey = false;
    DeinterlaceMode Deinterlace = DeinterlaceMode::Off;

    bool IsIdentity() const
    {
        return Brightness == 0 && Contrast == 0 && !FlipHorz && !FlipVert && !Invert && !Grey &&
               Deinterlace == DeinterlaceMode::Off;
    }
    bool operator==(const VideoAdjust&) const = default;
};

// Applies adjust in place to a 32-bit frame (bytes B, G, R, A per pixel; stride in bytes).
// Order: deinterlace, grey, brightness and contrast, invert, flips. Alpha is left alone.
void ApplyVideoAdjust(const VideoAdjust& adjust, uint8_t* bgra, int32_t width, int32_t height, int32_t stride);

} // namespace orvan
