#include "surface/TexCoords.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

Surface OneTriangle()
{
    Surface s;
    s.SurfVertA = {{100, 50, 3}, {NoValue, NoValue, NoValue}};
    s.SurfVertB = {{101, 50, 3}, {NoValue, NoValue, NoValue}};
    s.SurfVertC = {{101, 51, 3}, {NoValue, NoValue, NoValue}};
    s.SurfColumn = {100, NoValueInt};
    s.SurfTexA.assign(2, {NoValue, NoValue});
    s.SurfTexB = s.SurfTexA;
    s.SurfTexC = s.SurfTexA;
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
        EXPECT_DOUBLE_EQ(s.SurfTexB[0].U, c.u);
        EXPECT_DOUBLE_EQ(s.SurfTexB[0].V, c.v);
        EXPECT_EQ(s.SurfTexA[1].U, NoValue); // the terminator entry is not written
    }
}

TEST(ComputeSurfaceTexCoords, EmptySurfaceWritesNothing)
{
    Surface s = OneTriangle();
    s.SurfColumn[0] = NoValueInt;
    ScanFileState texture;
    texture.ModelTextureSize = {720, 576};
    ComputeSurfaceTexCoords(s, texture, 720, 576);
    EXPECT_EQ(s.SurfTexA[0].U, NoValue);
    Surface none;
    ComputeSurfaceTexCoords(none, texture, 720, 576);
}

} // namespace
} // namespace orvan
