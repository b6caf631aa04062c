#pragma once
// What the 3D view keeps of its own: the navigation, the material's gloss and the intro
// animation. What the model pages set (drawing switches, texture pictures) is in
// ModelPagesState.h, the context menu's display items in DisplayOptions.h. The window's 3D view
// reads all of it on every tick; whoever writes it sets ViewDirty (Scanner.view).

#include <array>
#include <chrono>
#include <cstdint>

#include "session/ViewNavigation.h"

namespace orvan {

// Gloss levels of the surface material.
inline constexpr double kGlossOn = 0.7;
inline constexpr double kGlossIntro = 0.3;
inline constexpr double kGlossOff = 0.2;

struct ModelViewState {
    ViewNavigation navigation;

    bool IntroActive = true;  // the spinning globe until there is a scan to show
    double Gloss = kGlossOff; // specular level of the material
    // The user picked a "Render" item since the scan session began: "Finish Scan" keeps it.
    bool RenderChosen = false;

    // The grid revision the points are drawn from, and when it last moved (FollowGrid).
    uint64_t PointsGrid = 0;
    std::chrono::steady_clock::time_point PointsMoved{};

    int32_t DepthPulseLevel = 0;                  // depth level highlighted in the depth map image
    std::array<int32_t, 3> IntroHue{120, 0, 240}; // degrees
    double IntroSpin = 120.0;                     // degrees
};

} // namespace orvan
