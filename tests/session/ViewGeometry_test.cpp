// The arrays the 3D view draws from: which points, where, in which colour; the surface corners.

#include "session/ViewGeometry.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

struct PointCase {
    int32_t outputMode;
    std::array<float, 3> plain; // colour of the cell with frame (10, 20, 30) and texture (40, 50, 60)
    std::array<float, 3> laser; // colour of the cell on the laser line: frame (0, 255, 0)
};

class ViewPoints : public ::testing::Test {
protected:
    ViewPoints()
    {
        scan.FrameWidth = 8;
        scan.FrameHeight = 6;
        AllocateScanGrid(scan, 8 + GridMargin, 6 + GridMargin);
        Put(3, 2, 12.4, {10, 20, 30});
        Put(5, 4, -3.0, {0, 255, 0});
        clip = ResetClipLimits(8, 6);
        clip.ZMin = -720;
        clip.ZMax = 720;
    }
    void Put(int32_t x, int32_t y, double z, std::array<uint8_t, 3> frame)
    {
        ScanGrid& g = scan.grid;
        const size_t i = g.Index(x, y);
        g.X[i] = x + 0.25;
        g.Y[i] = y;
        g.Z[i] = z;
        g.FrameR[i] = frame[0];
        g.FrameG[i] = frame[1];
        g.FrameB[i] = frame[2];
        g.TexR[i] = 40;
        g.TexG[i] = 50;
        g.TexB[i] = 60;
    }
    std::array<float, 3> ColourOf(const PointArrays& p, int32_t n)
    {
        return {p.colors[n * 3], p.colors[n * 3 + 1], p.colors[n * 3 + 2]};
    }

    ScanData scan;
    ClipLimits clip;
    ColorEntity points{0.5, 0.25, 1.0};
};

TEST_F(ViewPoints, PositionsAreCentredOnTheFrame)
{
    PointArrays p;
    BuildPointArrays(scan, 1, clip, points, p);
    ASSERT_EQ(p.Count(), 2);
    EXPECT_FLOAT_EQ(p.positions[0], 3.25f - 4.0f);
    EXPECT_FLOAT_EQ(p.positions[1], 3.0f - 2.0f);
    EXPECT_FLOAT_EQ(p.positions[2], 12.4f);
    EXPECT_FLOAT_EQ(p.positions[4], 3.0f - 4.0f);
}

TEST_F(ViewPoints, ColourFollowsTheOutputMode)
{
    constexpr float k = 1.0f / 255.0f;
    const PointCase cases[] = {
        {1, {0.5f, 0.25f, 1.0f}, {0.5f, 0.25f, 1.0f}},
        {2, {10 * k, 20 * k, 30 * k}, {0, 1, 0}},
        {3, {40 * k, 50 * k, 60 * k}, {40 * k, 50 * k, 60 * k}},
        {4, {40 * k, 50 * k, 60 * k}, {1, 1, 1}},
    };
    for (const PointCase& c : cases) {
        PointArrays p;
        BuildPointArrays(scan, c.outputMode, clip, points, p);
        ASSERT_EQ(p.Count(), 2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(ColourOf(p, 0)[i], c.plain[i]) << "mode " << c.outputMode;
            EXPECT_FLOAT_EQ(ColourOf(p, 1)[i], c.laser[i]) << "mode " << c.outputMode;
        }
    }
}

TEST_F(ViewPoints, RowZeroAndClipLimitsAreNeverDrawn)
{
    Put(2, 0, 1.0, {1, 1, 1});
    PointArrays p;
    BuildPointArrays(scan, 1, clip, points, p);
    EXPECT_EQ(p.Count(), 2);

    const struct {
        const char* what;
        ClipLimits limits;
        int32_t expected;
    } cases[] = {
        {"row on RowMin",
         [&] {
             ClipLimits c = clip;
             c.RowMin = 2;
             return c;
         }(),
         1},
        {"row on RowMax",
         [&] {
             ClipLimits c = clip;
             c.RowMax = 4;
             return c;
         }(),
         1},
        {"column on ColMin",
         [&] {
             ClipLimits c = clip;
             c.ColMin = 3;
             return c;
         }(),
         1},
        {"column on ColMax",
         [&] {
             ClipLimits c = clip;
             c.ColMax = 5;
             return c;
         }(),
         1},
        {"rounded depth on ZMax",
         [&] {
             ClipLimits c = clip;
             c.ZMax = 12;
             return c;
         }(),
         1},
        {"rounded depth on ZMin",
         [&] {
             ClipLimits c = clip;
             c.ZMin = -3;
             return c;
         }(),
         1},
        {"both inside",
         [&] {
             ClipLimits c = clip;
             c.ZMax = 13;
             c.ZMin = -4;
             return c;
         }(),
         2},
    };
    for (const auto& c : cases) {
        BuildPointArrays(scan, 1, c.limits, points, p);
        EXPECT_EQ(p.Count(), c.expected) << c.what;
    }
}

TEST(ViewSurface, VerticesOnceEachAndTheListedTriangles)
{
    ScanData scan;
    scan.FrameWidth = 8;
    scan.FrameHeight = 6;
    AllocateScanGrid(scan, 18, 16);
    ASSERT_TRUE(AllocateSurface(scan));
    Surface& s = scan.surface;
    SurfaceArrays a;
    BuildSurfaceArrays(s, a);
    EXPECT_EQ(a.Triangles(), 0);

    // Four vertices, two triangles sharing two of them, and a third triangle not listed.
    s.Vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {2, 2, 3}};
    s.Normals = {{0, 0.6, 0.8}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    s.TexCoords = {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8}};
    s.Corners = {0, 1, 2, 3, 1, 2, 3, 3, 3};
    s.Triangles = 2;
    BuildSurfaceArrays(s, a);
    ASSERT_EQ(a.Triangles(), 2);
    ASSERT_EQ(a.Vertices(), 4);
    EXPECT_EQ(a.indices, (std::vector<uint32_t>{0, 1, 2, 3, 1, 2}));
    const std::vector<float> last{2, -2, 3};
    EXPECT_EQ(std::vector<float>(a.positions.begin() + 9, a.positions.end()), last);
    EXPECT_FLOAT_EQ(a.normals[1], 0.6f);
    EXPECT_FLOAT_EQ(a.normals[2], 0.8f);
    EXPECT_FLOAT_EQ(a.normals[9 + 1], 1.0f);
    EXPECT_FLOAT_EQ(a.texCoords[4], 0.5f);
    EXPECT_FLOAT_EQ(a.texCoords[7], 0.8f);
}

} // namespace
} // namespace orvan
