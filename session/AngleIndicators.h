#pragma once
// The scan angle indicators at the right edge of the video: a main scale with its pointer and a
// cross scale with two pointers, as ten pictures built for the frame size and the angle band,
// installed as image overlays 1..10 of the video display. Frame analysis switches and moves
// them per frame through ShowIndicatorOverlay / HideIndicatorOverlay. State lives in
// scanner.overlay.Indicators; "Hide Graphics" in scanner.acquire.HideGraphics.

#include <array>
#include <cstdint>
#include <optional>

#include "session/Scanner.h"

namespace orvan {

inline constexpr int32_t kPointerHeight_px = 2;

struct OverlayPosition {
    int32_t Left = 0;
    int32_t Top = 0;
};

// Sizes and initial places of the ten pictures for one frame size.
struct IndicatorLayout {
    int32_t MainWidth = 0; // overlays 1-4
    int32_t MainHeight = 0;
    int32_t MainPointerWidth = 0;                // overlay 5, kPointerHeight_px high
    int32_t CrossSide = 0;                       // overlays 6, 7, 10 (square)
    int32_t CrossZoneWidth = 0;                  // the band zones at the left and right of the cross scale
    int32_t CrossPointerWidth = 0;               // overlays 8, 9, kPointerHeight_px high
    std::array<OverlayPosition, 10> Positions{}; // overlay n at index n - 1
};

IndicatorLayout ComputeIndicatorLayout(int32_t frameWidth, int32_t frameHeight);

// Builds the ten pictures for the current frame size and band (only while a video source is
// active; pictures built earlier are dropped first) and gives frame analysis the scale heights
// its pointer positions need. Nothing is shown until PlaceAngleIndicators.
void DrawAngleIndicators(Scanner& scanner);
// Installs the pictures as overlays 1..10 at their initial places, opaque. Overlays 1 and 6
// (the neutral scales) are enabled only while a session runs unpaused with graphics shown.
void PlaceAngleIndicators(Scanner& scanner);
// Drops the pictures and their overlays (camera stop, player file close, shutdown).
void FreeAngleIndicators(Scanner& scanner);
// A band change: while a session runs the pictures are rebuilt and placed again.
void OnScanAngleBandChanged(Scanner& scanner);

// Frame analysis: shows overlay n (1..10), moved to top_px when given; hides overlay n.
void ShowIndicatorOverlay(Scanner& scanner, int32_t overlay, std::optional<int32_t> top_px);
void HideIndicatorOverlay(Scanner& scanner, int32_t overlay);

// The "Hide Graphics" menu item: hiding switches off overlays 1..10 (the vector drawing stops
// too); showing again places the indicators anew. Its check mark is HideGraphics.
void ToggleHideGraphics(Scanner& scanner);

} // namespace orvan
