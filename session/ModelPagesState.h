#pragma once
// What the "Format" and "Adjust" pages hold that the 3D view reads while drawing: the colour
// page's controls, the display check boxes and the three texture pictures with their sizes.
// The view uploads a picture when its counter in SessionRevisions moves (texture for the model
// picture, background for the intro and background pictures).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/ScanFileState.h"

namespace orvan {

// The colour page: the entity chosen in "Select Entity" and the three slider positions.
struct ColorPageState {
    int Entity = 0;                      // 0..6 as the "Select Entity" items, -1 none
    std::array<int, 3> Sliders{0, 0, 0}; // "Red", "Green", "Blue", 0..255
    bool FlipGradient = false;           // "Flip Gradient": the dark end at the bottom
    bool HideGradient = false;           // "Hide Gradient": a plain background colour
};

// The texture slots of the view, each a 2048 x 2048 RGB picture (row r, column c at byte
// (r x 2048 + c) x 3). Empty until first filled: the view shows an empty slot as grey.
enum class TextureSlot : int { Intro = 0, Background = 1, Model = 2 };

inline constexpr int32_t kTextureSlotSide = 2048;
inline constexpr size_t kTextureSlotBytes = size_t{kTextureSlotSide} * kTextureSlotSide * 3;
inline constexpr uint8_t kTextureGrey = 128; // an empty or cleared slot

// The "Axis" list of the Texture tab.
enum class TextureAxis : int { UpDown = 0, LeftRight = 1, Reset = 2 };

struct TextureState {
    std::array<std::vector<uint8_t>, 3> Images;
    TextureSize BackgroundImageSize;  // the background picture's size
    bool ModelTexturePresent = false; // a picture is in the model slot
    // Set once the main window has been shown; before that a model texture load only clears
    // its slot (the start-up load of the working files keeps the model grey).
    bool FormShown = false;
    bool FlipVert = false; // "Flip Vert."
    bool FlipHorz = false; // "Flip Horz."
    bool Modulate = true;  // "Modulate": GL_MODULATE, otherwise GL_DECAL
    TextureAxis Axis = TextureAxis::UpDown;
    int32_t Position = 0; // the "Position" slider

    std::vector<uint8_t>& Image(TextureSlot slot) { return Images[static_cast<size_t>(slot)]; }
    const std::vector<uint8_t>& Image(TextureSlot slot) const { return Images[static_cast<size_t>(slot)]; }
};

struct ModelPagesState {
    ColorPageState colors;
    TextureState texture;
    bool WireFrame = false;         // "Wire Frame": the surface as lines
    bool ShowVolumeBox = false;     // "Show Volume Box": the clip box drawn over the model
    bool DepthImageVisible = false; // the depth map picture covers the 3D view ("Depth Map", "No Rendering")
};

} // namespace orvan
