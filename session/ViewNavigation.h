#pragma once
// Turning, moving and zooming the 3D view without GL: the orthographic window sized to the frame,
// its zoom and pan, and the trackball that turns the model (a quaternion per drag, composed with
// the rotation of the drags before).

#include <array>
#include <cstdint>

namespace orvan {

inline constexpr int32_t kArcballRadius = 328;

using Matrix4f = std::array<float, 16>; // GL column order: element column * 4 + row
using Vector3f = std::array<float, 3>;

inline constexpr Matrix4f kIdentity4f{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The last values given to glOrtho. Zoom and pan change the first four only.
struct OrthoWindow {
    double Left = -360;
    double Right = 360;
    double Bottom = -288;
    double Top = 288;
    double Near = -864;
    double Far = 864;
    bool operator==(const OrthoWindow&) const = default;
};

struct ViewNavigation {
    OrthoWindow Ortho;
    int32_t PanOriginX = 0; // pan already applied during the current drag
    int32_t PanOriginY = 0;

    int32_t ArcballRadius = kArcballRadius;
    Vector3f ArcballCurrentPoint{};
    Vector3f ArcballStartPoint{};
    Matrix4f ViewTransform = kIdentity4f;
    Matrix4f LastRotation = kIdentity4f;
    bool ArcballDragging = false;

    bool PanDragActive = false;
    int32_t PanStartX = 0;
    int32_t PanStartY = 0;
};

// The window centred on the frame: halves truncated toward zero, depth depthScale times the width.
OrthoWindow FrameOrtho(int32_t frameWidth, int32_t frameHeight, double depthScale = 1.2);
void ZoomIn(OrthoWindow& ortho);
void ZoomOut(OrthoWindow& ortho);
// dx grows to the right, dy upwards, both since the drag began: one pixel moves the window one unit.
void PanTo(ViewNavigation& nav, int32_t dx, int32_t dy);
void ResetPan(ViewNavigation& nav);

Vector3f MapToSphere(float x, float y);
// The rotation of the quaternion (x, y, z, w); the identity when all four are 0.
Matrix4f QuaternionMatrix(float x, float y, float z, float w);
// a x b as GL matrices: b applied first.
Matrix4f Multiply(const Matrix4f& a, const Matrix4f& b);

void ArcballReset(ViewNavigation& nav, int32_t radius);
void ArcballBeginDrag(ViewNavigation& nav);
// px, py: pixels, 0 .. 2 * radius across the trackball.
void ArcballMove(ViewNavigation& nav, int32_t px, int32_t py);
void ArcballEndDrag(ViewNavigation& nav);

// The trackball point of a mouse at (x, y) on a panel of width x height: the ball is centred
// on the panel with its fixed radius.
std::array<int32_t, 2> TrackballPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius);

// "Reset View": the frame's unzoomed window, no rotation, no pan. A drag in progress goes on.
void ResetView(ViewNavigation& nav, int32_t frameWidth, int32_t frameHeight);

} // namespace orvan
