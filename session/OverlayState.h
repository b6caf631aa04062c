#pragma once
// What is drawn over the live video besides the frame itself: the scan area selection and its
// button, the hot corner, the marker hover label (text overlay 3) and the ten angle indicator
// pictures with their overlay placements. The window draws this; tests read it directly.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvan {

inline constexpr const char* kSelectAreaCaption = "Select Area";
inline constexpr const char* kUnselectAreaCaption = "Unselect Area";

// A text overlay of the video display.
struct TextOverlay {
    std::string Font = "Verdana";
    bool Bold = true;
    bool Transparent = true;
    bool Shadow = false;
    int32_t Size_pt = 0;
    uint32_t Colour = 0x66FF66; // 0xRRGGBB
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 3000; // left-aligned text, clipped at this edge
    std::string Text;
    bool Enabled = false;
};

// A picture as 0xRRGGBB pixels, row by row from the top.
struct IndicatorPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;

    uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y * Width + x)]; }
};

// An image overlay of the video display: installed pictures are blended in at Left, Top while
// enabled.
struct ImageOverlay {
    bool Installed = false;
    bool Enabled = false;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Alpha = 255; // opaque
};

inline constexpr int32_t kIndicatorCount = 10;

// Overlays 1..10 at index 0..9: 1-4 main scale (grey, red, blue, green), 5 main pointer,
// 6 and 7 cross scale (grey, red), 8 and 9 cross pointers, 10 cross scale (green).
struct AngleIndicatorState {
    bool Built = false; // pictures exist (from video start until the video stops)
    std::array<IndicatorPicture, kIndicatorCount> Pictures{};
    std::array<ImageOverlay, kIndicatorCount> Overlays{};

    const ImageOverlay& Overlay(int32_t n) const { return Overlays[static_cast<size_t>(n - 1)]; }
    const IndicatorPicture& Picture(int32_t n) const { return Pictures[static_cast<size_t>(n - 1)]; }
};

struct VideoOverlayState {
    // Scan area selection; the area itself is AcquireState::Area.
    bool AreaSelectArmed = false; // "Select Area" pressed: the next left drag draws the area
    bool AreaDragging = false;
    bool AreaSelected = false;
    std::string SelectAreaCaption = kSelectAreaCaption;
    bool SelectAreaBold = false;

    int32_t HotCorner = -1;       // -1 none, 1 (X1, Y1), 2 (X2, Y2), 3 (X1, Y2), 4 (X2, Y1)
    bool MouseButtonDown = false; // left button held over the video
    int32_t LastPressX = 0;       // for dragging the picture-in-picture panel
    int32_t LastPressY = 0;
    bool ContextMenuAutoPopup = false; // the video's context menu may open on a right click

    TextOverlay HoverLabel; // text overlay 3: the marker point under the mouse
    AngleIndicatorState Indicators;
};

} // namespace orvan
