/*
 * Checks ComputeSurfaceTexCoords on a single triangle for several texture sizes and offsets, and
 * checks that an empty surface gets no coordinates.
 */
#include "surface/TexCoords.h"

#include <gtest/gtest.h>

#include "tests/support/SurfaceTriangles.h"

namespace orvan {
namespace {

Surface OneTriangle()
{
    Surface s;
    testing::SetSurfaceTriangles(s, {{{100, 50, 3}, {101, 50, 3}, {101, 51, 3}, {0, 0, 1}}});
    return s;
}

TEST(ComputeSurfaceTexCoords, StretchesTheTextureOverTheFrame)
{
    const struct {
        int32_t width, height, offsetX, offsetY;
        double u, v; // of corner B (101, 50)
    } cases[] = {
        {720, 576, 0, 0, 101.0 / 2048, 50.0 / 2048},
        {1440, 288, 0, 0, 202.0 / 2048, 25.0 / 2048},
        {720, 576, 1, -10, 100.0 / 2048, 60.0 / 2048},
    };
    for (const auto& c : cases) {
        Surface s = OneTriangle();
        ScanFileState texture;
        texture.ModelTextureSize = {c.width, c.height};
        texture.TextureOffsetX = c.offsetX;
        texture.TextureOffsetY = c.offsetY;
        ComputeSurfaceTexCoords(s, texture, 720, 576);
        EXPECT_DOUBLE_EQ(s.TexB(0).U, c.u);
        EXPECT_DOUBLE_EQ(s.TexB(0).V, c.v);
    }
}

TEST(ComputeSurfaceTexCoords, EmptySurfaceWritesNothing)
{
    ScanFileState texture;
    texture.ModelTextureSize = {720, 576};
    Surface none;
    ComputeSurfaceTexCoords(none, texture, 720, 576);
    // With no triangles, the coordinate list stays empty.
    EXPECT_TRUE(none.TexCoords.empty());
}

} // namespace
} // namespace orvan
