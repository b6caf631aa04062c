#pragma once
// What the 3D view draws besides the scan and the colours: the navigation, the drawing switches of
// the model pages, the intro animation and the three texture images. The window's 3D view reads
// it on every tick; the pages and file commands write it and set ViewDirty (Scanner.view).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/ScanFileState.h"
#include "session/ViewNavigation.h"

namespace orvan {

inline constexpr int32_t kTextureSide = 2048;
inline constexpr size_t kTextureImageBytes = size_t{kTextureSide} * kTextureSide * 3;
inline constexpr uint8_t kTextureGrey = 128;

enum class TextureSlot : int { Intro = 0, Background = 1, Model = 2 };

// Gloss levels of the surface material.
inline constexpr double kGlossOn = 0.7;
inline constexpr double kGlossIntro = 0.3;
inline constexpr double kGlossOff = 0.2;

struct ModelViewState {
    ViewNavigation navigation;

    bool MinimizeDrawRate = true; // draw the model only on ticks where ViewDirty is set
    bool OrbitGuideHidden = true; // no axes and orbit guide while turning
    bool IntroActive = true;      // the spinning globe until video or a file shows a scan
    bool WireFrame = false;
    bool ShowVolumeBox = false;
    bool ModulateTexture = true; // "Modulate": GL_MODULATE, else GL_DECAL
    double Gloss = kGlossOff;    // specular level of the material
    bool ModelTexturePresent = false;

    int32_t DepthPulseLevel = 0;                  // depth level highlighted in the depth map image
    std::array<int32_t, 3> IntroHue{120, 0, 240}; // degrees
    double IntroSpin = 120.0;                     // degrees

    TextureSize BackgroundImageSize;

    // 2048 x 2048 RGB, row 0 first, one per TextureSlot; grey where no picture was loaded. Empty
    // until first used, then kept for the run. Whoever writes one bumps revisions.texture.
    std::array<std::vector<uint8_t>, 3> TextureImages;

    std::vector<uint8_t>& Texture(TextureSlot slot) { return TextureImages[static_cast<size_t>(slot)]; }
    const std::vector<uint8_t>& Texture(TextureSlot slot) const
    {
        return TextureImages[static_cast<size_t>(slot)];
    }
};

} // namespace orvan
