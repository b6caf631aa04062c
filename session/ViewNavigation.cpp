#include "session/ViewNavigation.h"

#include <cmath>

#include "core/Rounding.h"

namespace orvan {

OrthoWindow FrameOrtho(int32_t frameWidth, int32_t frameHeight, double depthScale)
{
    const double halfW = frameWidth / 2;
    const double halfH = frameHeight / 2;
    return {-halfW, halfW, -halfH, halfH, -depthScale * frameWidth, depthScale * frameWidth};
}

void ZoomIn(OrthoWindow& o)
{
    o.Left /= 1.2;
    o.Right /= 1.2;
    o.Bottom /= 1.2;
    o.Top /= 1.2;
}

void ZoomOut(OrthoWindow& o)
{
    o.Left *= 1.2;
    o.Right *= 1.2;
    o.Bottom *= 1.2;
    o.Top *= 1.2;
}

void PanTo(ViewNavigation& nav, int32_t dx, int32_t dy)
{
    // Moving the window against the drag moves the model with it.
    const double shiftX = static_cast<double>(nav.PanOriginX) - dx;
    nav.Ortho.Left += shiftX;
    nav.Ortho.Right += shiftX;
    nav.PanOriginX = dx;
    const double shiftY = static_cast<double>(nav.PanOriginY) - dy;
    nav.Ortho.Bottom += shiftY;
    nav.Ortho.Top += shiftY;
    nav.PanOriginY = dy;
}

void ResetPan(ViewNavigation& nav)
{
    nav.PanOriginX = 0;
    nav.PanOriginY = 0;
}

Vector3f MapToSphere(float x, float y)
{
    const float len2 = x * x + y * y;
    if (len2 > 1.0f) {
        const float n = 1.0f / std::sqrt(len2);
        return {x * n, y * n, 0.0f};
    }
    return {x, y, std::sqrt(1.0f - len2)};
}

Matrix4f QuaternionMatrix(float x, float y, float z, float w)
{
    const float n = x * x + y * y + z * z + w * w;
    const float s = n > 0.0f ? 2.0f / n : 0.0f;
    Matrix4f m{};
    m[0] = 1 - s * (y * y + z * z);
    m[1] = s * (x * y + w * z);
    m[2] = s * (x * z - w * y);
    m[4] = s * (x * y - w * z);
    m[5] = 1 - s * (x * x + z * z);
    m[6] = s * (y * z + w * x);
    m[8] = s * (x * z + w * y);
    m[9] = s * (y * z - w * x);
    m[10] = 1 - s * (x * x + y * y);
    m[15] = 1;
    return m;
}

Matrix4f Multiply(const Matrix4f& a, const Matrix4f& b)
{
    Matrix4f r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    return r;
}

void ArcballReset(ViewNavigation& nav, int32_t radius)
{
    nav.ArcballRadius = radius;
    nav.ArcballStartPoint = {};
    nav.ArcballCurrentPoint = {};
    nav.ViewTransform = kIdentity4f;
    nav.LastRotation = kIdentity4f;
}

void ArcballBeginDrag(ViewNavigation& nav)
{
    nav.ArcballDragging = true;
    nav.ArcballStartPoint = nav.ArcballCurrentPoint;
}

void ArcballMove(ViewNavigation& nav, int32_t px, int32_t py)
{
    const float r = static_cast<float>(nav.ArcballRadius);
    nav.ArcballCurrentPoint = {(static_cast<float>(px) - r) / r, -(static_cast<float>(py) - r) / r, 0.0f};
    if (!nav.ArcballDragging)
        return;
    const Vector3f s = MapToSphere(nav.ArcballStartPoint[0], nav.ArcballStartPoint[1]);
    const Vector3f e = MapToSphere(nav.ArcballCurrentPoint[0], nav.ArcballCurrentPoint[1]);
    const Matrix4f drag =
        QuaternionMatrix(s[1] * e[2] - s[2] * e[1], s[2] * e[0] - s[0] * e[2], s[0] * e[1] - s[1] * e[0],
                         s[0] * e[0] + s[1] * e[1] + s[2] * e[2]);
    nav.ViewTransform = Multiply(drag, nav.LastRotation);
}

void ArcballEndDrag(ViewNavigation& nav)
{
    nav.ArcballStartPoint = nav.ArcballCurrentPoint;
    nav.LastRotation = nav.ViewTransform;
    nav.ArcballDragging = false;
}

std::array<int32_t, 2> TrackballPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius)
{
    return {x - (RoundHalfUp(width * 0.5) - radius), y - (RoundHalfUp(height * 0.5) - radius)};
}

void ResetView(ViewNavigation& nav, int32_t frameWidth, int32_t frameHeight)
{
    nav.Ortho = FrameOrtho(frameWidth, frameHeight);
    ArcballReset(nav, kArcballRadius);
    ResetPan(nav);
}

} // namespace orvan
