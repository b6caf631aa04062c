// The 3D view's navigation without GL: the frame's ortho window, zoom and pan, the sphere mapping
// and the trackball drags.

#include "session/ViewNavigation.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvan {
namespace {

void ExpectMatrixNear(const Matrix4f& a, const Matrix4f& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

// Applies a column-order matrix to a direction.
Vector3f Apply(const Matrix4f& m, const Vector3f& v)
{
    return {m[0] * v[0] + m[4] * v[1] + m[8] * v[2], m[1] * v[0] + m[5] * v[1] + m[9] * v[2],
            m[2] * v[0] + m[6] * v[1] + m[10] * v[2]};
}

// A drag from one trackball pixel to another, press to release.
void Drag(ViewNavigation& nav, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    ArcballMove(nav, fromX, fromY);
    ArcballBeginDrag(nav);
    ArcballMove(nav, toX, toY);
    ArcballEndDrag(nav);
}

TEST(ViewNavigation, FrameOrthoIsSymmetricAndTruncatesOddSizes)
{
    EXPECT_EQ(FrameOrtho(720, 576), (OrthoWindow{-360, 360, -288, 288, -864, 864}));
    const OrthoWindow odd = FrameOrtho(721, 577);
    EXPECT_EQ(odd.Left, -360);
    EXPECT_EQ(odd.Right, 360);
    EXPECT_EQ(odd.Bottom, -288);
    EXPECT_EQ(odd.Top, 288);
    EXPECT_DOUBLE_EQ(odd.Far, 1.2 * 721);
    // A frame size taken over from video keeps a depth of one width.
    EXPECT_EQ(FrameOrtho(640, 480, 1.0).Near, -640);
}

TEST(ViewNavigation, ZoomScalesTheWindowAndComesBack)
{
    OrthoWindow o = FrameOrtho(720, 576);
    ZoomIn(o);
    EXPECT_DOUBLE_EQ(o.Right, 300);
    EXPECT_DOUBLE_EQ(o.Top, 240);
    EXPECT_EQ(o.Far, 864); // depth untouched
    for (int i = 0; i < 4; ++i)
        ZoomIn(o);
    for (int i = 0; i < 5; ++i)
        ZoomOut(o);
    const OrthoWindow start = FrameOrtho(720, 576);
    EXPECT_NEAR(o.Left, start.Left, 1e-9);
    EXPECT_NEAR(o.Top, start.Top, 1e-9);
}

TEST(ViewNavigation, PanMovesTheWindowAgainstTheDragAndReturnsExactly)
{
    ViewNavigation nav;
    nav.Ortho = FrameOrtho(720, 576);
    PanTo(nav, 10, -4); // right and down
    EXPECT_EQ(nav.Ortho.Left, -370);
    EXPECT_EQ(nav.Ortho.Right, 350);
    EXPECT_EQ(nav.Ortho.Bottom, -284);
    EXPECT_EQ(nav.Ortho.Top, 292);
    PanTo(nav, 25, 7);
    PanTo(nav, 0, 0);
    EXPECT_EQ(nav.Ortho, FrameOrtho(720, 576));
    // Each drag counts from its own start.
    ResetPan(nav);
    PanTo(nav, 5, 0);
    ResetPan(nav);
    PanTo(nav, 5, 0);
    EXPECT_EQ(nav.Ortho.Left, -370);
}

TEST(ViewNavigation, MapToSphereInsideAndOutsideTheBall)
{
    const Vector3f centre = MapToSphere(0, 0);
    EXPECT_FLOAT_EQ(centre[2], 1.0f);
    const Vector3f inside = MapToSphere(0.6f, 0.0f);
    EXPECT_FLOAT_EQ(inside[2], 0.8f);
    const Vector3f outside = MapToSphere(3.0f, 4.0f); // onto the rim, z 0
    EXPECT_FLOAT_EQ(outside[0], 0.6f);
    EXPECT_FLOAT_EQ(outside[1], 0.8f);
    EXPECT_EQ(outside[2], 0.0f);
}

TEST(ViewNavigation, QuaternionMatrixOfZeroIsIdentity)
{
    ExpectMatrixNear(QuaternionMatrix(0, 0, 0, 1), kIdentity4f);
    // All four zero (no division by zero): the identity too.
    ExpectMatrixNear(QuaternionMatrix(0, 0, 0, 0), kIdentity4f);
}

TEST(ViewNavigation, ClickWithoutMotionLeavesTheView)
{
    ViewNavigation nav;
    Drag(nav, 100, 400, 300, 200);
    const Matrix4f turned = nav.ViewTransform;
    Drag(nav, 500, 123, 500, 123);
    ExpectMatrixNear(nav.ViewTransform, turned);
}

TEST(ViewNavigation, HorizontalDragTurnsAboutTheVerticalAxis)
{
    ViewNavigation nav;
    const int32_t r = nav.ArcballRadius;
    // From the centre to halfway right: the sphere points (0,0,1) and (0.5,0,0.866), 30 degrees.
    Drag(nav, r, r, r + r / 2, r);
    const Vector3f front = Apply(nav.ViewTransform, {0, 0, 1});
    EXPECT_NEAR(front[0], std::sin(M_PI / 3), 1e-5); // a quaternion of S x E turns twice the angle
    EXPECT_NEAR(front[1], 0, 1e-6);
    const Vector3f up = Apply(nav.ViewTransform, {0, 1, 0});
    EXPECT_NEAR(up[1], 1, 1e-6);
}

TEST(ViewNavigation, DragOutsideTheBallTurnsAboutTheViewingAxisOnly)
{
    ViewNavigation nav;
    const int32_t r = nav.ArcballRadius;
    Drag(nav, 3 * r, r, r, 3 * r); // right rim to the bottom rim
    const Vector3f axis = Apply(nav.ViewTransform, {0, 0, 1});
    EXPECT_NEAR(axis[2], 1, 1e-6);
    const Vector3f x = Apply(nav.ViewTransform, {1, 0, 0});
    EXPECT_NEAR(x[2], 0, 1e-6);
    EXPECT_LT(x[0], -0.99f); // a quarter of the rim turns the model half round
}

TEST(ViewNavigation, DragsComposeAndFullTurnComesBack)
{
    ViewNavigation nav;
    const int32_t r = nav.ArcballRadius;
    // Rim drags of 90 degrees turn the model 180 each: two come back to the start.
    Drag(nav, 3 * r, r, r, 3 * r);
    const Matrix4f first = nav.ViewTransform;
    Drag(nav, 3 * r, r, r, 3 * r);
    ExpectMatrixNear(nav.ViewTransform, Multiply(first, first));
    ExpectMatrixNear(nav.ViewTransform, kIdentity4f);

    // Four quarter turns (45 degrees on the rim each) make 360 degrees.
    ViewNavigation quarter;
    const int32_t d = static_cast<int32_t>(std::lround(r * std::sqrt(0.5)));
    for (int i = 0; i < 4; ++i)
        Drag(quarter, 2 * r, r, r + d, r + d); // (1,0) to (0.707,-0.707)
    ExpectMatrixNear(quarter.ViewTransform, kIdentity4f, 1e-3f);
}

TEST(ViewNavigation, SecondDragStartsFromTheFirstResult)
{
    ViewNavigation nav;
    const int32_t r = nav.ArcballRadius;
    Drag(nav, r, r, r + 100, r);
    const Matrix4f first = nav.ViewTransform;
    ArcballMove(nav, r, r);
    ArcballBeginDrag(nav);
    ExpectMatrixNear(nav.ViewTransform, first); // pressing again never jumps
    ArcballMove(nav, r, r + 100);
    ViewNavigation alone;
    Drag(alone, r, r, r, r + 100);
    ExpectMatrixNear(nav.ViewTransform, Multiply(alone.ViewTransform, first));
}

TEST(ViewNavigation, TrackballIsCentredOnThePanel)
{
    EXPECT_EQ(TrackballPixel(400, 300, 800, 600, 328), (std::array<int32_t, 2>{328, 328}));
    EXPECT_EQ(TrackballPixel(0, 0, 801, 601, 328), (std::array<int32_t, 2>{-73, 27}));
}

TEST(ViewNavigation, ResetViewRestoresEverythingButADrag)
{
    ViewNavigation nav;
    nav.Ortho = FrameOrtho(720, 576);
    ZoomIn(nav.Ortho);
    PanTo(nav, 3, 3);
    Drag(nav, 0, 0, 300, 300);
    ArcballBeginDrag(nav);
    ResetView(nav, 640, 480);
    EXPECT_EQ(nav.Ortho, FrameOrtho(640, 480));
    EXPECT_EQ(nav.ViewTransform, kIdentity4f);
    EXPECT_EQ(nav.LastRotation, kIdentity4f);
    EXPECT_EQ(nav.PanOriginX, 0);
    EXPECT_EQ(nav.ArcballRadius, kArcballRadius);
    EXPECT_TRUE(nav.ArcballDragging);
}

} // namespace
} // namespace orvan
