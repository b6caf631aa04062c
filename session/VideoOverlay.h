#pragma once
// Mouse work on the video display and what is drawn over each frame: the scan area selection
// ("Select Area" / "Unselect Area", a left drag, corners dragged by their handles), the mouse
// position read-out, the marker hover label and the per-frame vector drawing as a list of shapes
// in video pixels. State lives in scanner.overlay; the area in scanner.acquire.Area.

#include <cstdint>
#include <vector>

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "session/VideoMouse.h"

namespace orvan {

// How near (in x and in y, video pixels) the mouse must be to an area corner or a marker point.
inline constexpr int32_t kHotCornerReach_px = 6;
inline constexpr int32_t kMarkerLabelReach_px = 3;

// Colours, 0xRRGGBB.
inline constexpr uint32_t kHandleGrey = 0xAAAAAA;
inline constexpr uint32_t kHotHandleWhite = 0xFFFFFF;
inline constexpr uint32_t kMarkerLineRed = 0xFF0000;
inline constexpr uint32_t kLaserDotGreen = 0x33FF33;

enum class OverlayShapeKind {
    AreaOutline, // hollow dash-dot-dot rectangle (X1, Y1)-(X2, Y2), 1 px, inverting what it covers
    Dot,         // a round dot of diameter PenWidth centred on (X1, Y1)
    Line,        // (X1, Y1)-(X2, Y2), PenWidth wide
    Handle,      // square (X1, Y1)-(X2, Y2): black 1 px outline, white inside
};

struct OverlayShape {
    OverlayShapeKind Kind = OverlayShapeKind::Line;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint32_t Colour = 0;
    int32_t PenWidth = 1;

    bool operator==(const OverlayShape&) const = default;
};

// "Select Area" / "Unselect Area".
void PressSelectArea(Scanner& scanner, Reporter& reporter);

void VideoMouseDown(Scanner& scanner, const VideoMouseEvent& event);
// Whether a click may open the view panels' context menu: not Alt + right in the video-large
// arrangement, which cancels the marker picking on its release (the menu would take the release).
bool VideoContextMenuAllowed(const Scanner& scanner, const VideoMouseEvent& event);
void VideoMouseMove(Scanner& scanner, Reporter& reporter, const VideoMouseEvent& event);
// Ends an area drag, then runs the marker picking of the same release.
void VideoMouseUp(Scanner& scanner, Reporter& reporter, const VideoMouseEvent& event);

// What to draw over the current frame, in drawing order: the area outline, the four corner
// handles, the connected line, the first point, the set markers and (while a paused session
// has a grid) the laser positions of the latest frame. Empty with the 3D view large or the
// graphics hidden.
std::vector<OverlayShape> VideoOverlayShapes(const Scanner& scanner);

} // namespace orvan
