#pragma once
// The display items of the view's context menu: "Picture in Picture", "Switch View Panels",
// "Actual Video Size", "Hide Orbit Guide", "Minimize Draw Rate" and "Minimize Processing Load".
// Each toggles its option; the menu's check marks follow these values. None is stored: every
// start begins with the values below. ("Hide Graphics" lives in AngleIndicators.h.)

#include <cstdint>

#include "core/ViewSettings.h"

namespace orvan {

class AlertSound;
struct Scanner;

struct DisplayOptions {
    bool PipHidden = true;        // the small (picture-in-picture) panel is hidden
    bool ModelViewVisible = true; // the 3D view is drawn
    bool ActualVideoSize = false; // the view panel takes the frame's own size
    bool OrbitGuideHidden = true;
    bool MinimizeDrawRate = true;
    bool MinimizeProcessingLoad = false;
};

// "Picture in Picture": the small panel shows or hides. The 3D view is drawn while it shows:
// always when it is the large view (arrangement 1), else when the small panel is visible.
void TogglePictureInPicture(Scanner& scanner);
// "Switch View Panels": the video and the 3D view change places, unless the Alt key is held.
// True when they changed (the window lays itself out again).
bool SwitchViewPanels(Scanner& scanner, bool altHeld);
void ToggleActualVideoSize(Scanner& scanner);
void ToggleOrbitGuide(Scanner& scanner);
void ToggleMinimizeDrawRate(Scanner& scanner);
// "Minimize Processing Load": checked, it is only unchecked and nothing is undone. Unchecked, it
// checks itself and turns on every saving option: orbit guide and graphics hidden, the alert
// sound stopped and muted, the draw rate minimised, no rendering, the depth map hidden and the
// video at its actual size.
void ToggleMinimizeProcessingLoad(Scanner& scanner, AlertSound& sound);

} // namespace orvan
