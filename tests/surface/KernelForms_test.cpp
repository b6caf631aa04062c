// The fast forms of the surface loops against their reference forms on a grid with everything
// the filters react to: holes, isolated points, depth jumps, rising ramps, degenerate triangles.
// The smoothing kernels run on the unfiltered grid, which has the most empty neighbours.
// The two must agree bit for bit in every plane they touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "surface/OutlierFilters.h"
#include "surface/Patch.h"
#include "surface/Smooth.h"
#include "surface/Triangulate.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::MakeScanner;
using testing::SetPoint;

// Odd sizes, so that no row or column is a whole number of vector steps.
constexpr int32_t kWidth = 203;
constexpr int32_t kHeight = 97;

Scanner MakeRoughScan()
{
    Scanner s = MakeScanner(kWidth, kHeight);
    std::mt19937 random(20260513);
    const auto below = [&random](uint32_t n) { return static_cast<int32_t>(random() % n); };
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t roll = below(100);
            if (roll < 8)
                continue; // hole
            double z = 50.0 + 10.0 * std::sin(x / 9.0) * std::cos(y / 7.0) + below(1000) / 997.0;
            if (roll < 12)
                z += 40 + below(30); // jump (threshold 20)
            else if (roll < 15)
                z -= 40 + below(30);
            else if (roll < 20)
                z += 11.0 * (x % 5) + 11.0 * (y % 3); // steep rises (threshold 10)
            SetPoint(s.scan, x, y, z);
            s.scan.grid.X[s.scan.grid.Index(x, y)] = x + below(8) / 16.0;
        }
    }
    // Long gaps along both axes, and a patch of equal corners whose triangles have no normal.
    for (int32_t y = 30; y < 60; ++y)
        s.scan.grid.X[s.scan.grid.Index(100, y)] = s.scan.grid.Z[s.scan.grid.Index(100, y)] = NoValue;
    for (int32_t x = 20; x < 90; ++x)
        s.scan.grid.X[s.scan.grid.Index(x, 70)] = s.scan.grid.Z[s.scan.grid.Index(x, 70)] = NoValue;
    for (int32_t y = 10; y < 14; ++y)
        for (int32_t x = 150; x < 154; ++x) {
            SetPoint(s.scan, x, y, 5.0);
            s.scan.grid.X[s.scan.grid.Index(x, y)] = 150.0;
        }
    s.file.ModelTextureSize = {2 * kWidth + 1, kHeight - 3};
    s.file.TextureOffsetX = 3.25;
    s.file.TextureOffsetY = -1.5;
    return s;
}

template <typename T>
bool SameBits(const Plane<T>& a, const Plane<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectSameGrid(const ScanGrid& a, const ScanGrid& b)
{
    EXPECT_TRUE(SameBits(a.X, b.X));
    EXPECT_TRUE(SameBits(a.Y, b.Y));
    EXPECT_TRUE(SameBits(a.Z, b.Z));
    EXPECT_TRUE(SameBits(a.FilledAlongY, b.FilledAlongY));
    EXPECT_TRUE(SameBits(a.FilledAlongX, b.FilledAlongX));
    EXPECT_TRUE(SameBits(a.FillCreated, b.FillCreated));
}

void ExpectSameSurface(const Surface& a, const Surface& b)
{
    EXPECT_EQ(a.Triangles, b.Triangles);
    EXPECT_TRUE(SameBits(a.Vertices, b.Vertices));
    EXPECT_TRUE(SameBits(a.TexCoords, b.TexCoords));
    EXPECT_TRUE(SameBits(a.Normals, b.Normals));
    EXPECT_TRUE(SameBits(a.Corners, b.Corners));
}

TEST(KernelForms, OutlierFiltersAgree)
{
    Scanner fast = MakeRoughScan();
    Scanner reference = MakeRoughScan();
    RemoveOutliers(fast.scan, KernelForm::Fast);
    RemoveOutliers(reference.scan, KernelForm::Reference);
    ExpectSameGrid(fast.scan.grid, reference.scan.grid);
    // The grid really was one to filter.
    const Scanner untouched = MakeRoughScan();
    EXPECT_FALSE(SameBits(untouched.scan.grid.Z, reference.scan.grid.Z));
}

TEST(KernelForms, PatchAgrees)
{
    // A tight limit prunes many created cells, a loose one keeps them.
    for (const int32_t limit : {2, 1000}) {
        Scanner fast = MakeRoughScan();
        Scanner reference = MakeRoughScan();
        Patch(fast.scan, limit, KernelForm::Fast);
        Patch(reference.scan, limit, KernelForm::Reference);
        ExpectSameGrid(fast.scan.grid, reference.scan.grid);
        const uint8_t* created = reference.scan.grid.FillCreated.data();
        EXPECT_NE(std::count(created, created + reference.scan.grid.CellCount(), 1), 0);
    }
}

TEST(KernelForms, SmoothingKernelsAgree)
{
    using Kernel = void (*)(ScanData&, KernelForm);
    const Kernel kernels[] = {SmoothDepthsVertLow, SmoothDepthsHorzLow, SmoothDepthsVertHigh, SmoothDepthsHorzHigh};
    for (const Kernel kernel : kernels) {
        Scanner fast = MakeRoughScan();
        Scanner reference = MakeRoughScan();
        kernel(fast.scan, KernelForm::Fast);
        kernel(reference.scan, KernelForm::Reference);
        ExpectSameGrid(fast.scan.grid, reference.scan.grid);
    }
    // Every choice of kernels in turn, each on the output of the one before.
    for (int32_t chosen = 1; chosen < 16; ++chosen) {
        Scanner fast = MakeRoughScan();
        Scanner reference = MakeRoughScan();
        const FilterBoxes boxes{(chosen & 1) != 0, (chosen & 2) != 0, (chosen & 4) != 0, (chosen & 8) != 0, false};
        Smooth(fast.scan, boxes, KernelForm::Fast);
        Smooth(reference.scan, boxes, KernelForm::Reference);
        ExpectSameGrid(fast.scan.grid, reference.scan.grid);
        EXPECT_TRUE(SameBits(fast.scan.grid.UndoZ, reference.scan.grid.UndoZ)) << chosen;
    }
}

TEST(KernelForms, TriangulationAgreesInBothWindings)
{
    for (const Winding winding : {Winding::Standard, Winding::Reversed}) {
        Scanner fast = MakeRoughScan();
        Scanner reference = MakeRoughScan();
        // A longer list first, so that the second walk also has to end the shorter one properly.
        Scanner* both[] = {&fast, &reference};
        for (Scanner* s : both) {
            TriangulateWithNormalsAndTexCoords(s->scan, winding, s->file, KernelForm::Reference);
            for (int32_t x = 0; x < kWidth; x += 3)
                s->scan.grid.X[s->scan.grid.Index(x, 40)] = NoValue;
        }
        const int32_t count = TriangulateWithNormalsAndTexCoords(fast.scan, winding, fast.file, KernelForm::Fast);
        EXPECT_EQ(count,
                  TriangulateWithNormalsAndTexCoords(reference.scan, winding, reference.file, KernelForm::Reference));
        EXPECT_GT(count, kWidth * kHeight);
        ExpectSameSurface(fast.scan.surface, reference.scan.surface);
    }
}

TEST(KernelForms, TinyFramesAgree)
{
    // Widths around the vector steps of the kernels along x, heights around their row blocks.
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {2, 3}, {5, 16}, {6, 17}, {7, 33}, {8, 15},
                                                 {10, 10}, {11, 12}, {14, 9}, {16, 17}};
    for (const auto& [w, h] : sizes) {
        Scanner fast = MakeScanner(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if ((x + 2 * y) % 7 != 3)
                    SetPoint(fast.scan, x, y, (x * 7 + y * 13) % 11);
        Scanner reference = fast;
        RemoveOutliers(fast.scan, KernelForm::Fast);
        RemoveOutliers(reference.scan, KernelForm::Reference);
        ExpectSameGrid(fast.scan.grid, reference.scan.grid);
        Patch(fast.scan, 3, KernelForm::Fast);
        Patch(reference.scan, 3, KernelForm::Reference);
        ExpectSameGrid(fast.scan.grid, reference.scan.grid);
        const FilterBoxes all{true, true, true, true, false};
        Smooth(fast.scan, all, KernelForm::Fast);
        Smooth(reference.scan, all, KernelForm::Reference);
        ExpectSameGrid(fast.scan.grid, reference.scan.grid);
        EXPECT_EQ(TriangulateWithNormalsAndTexCoords(fast.scan, Winding::Reversed, fast.file, KernelForm::Fast),
                  TriangulateWithNormalsAndTexCoords(reference.scan, Winding::Reversed, reference.file,
                                                     KernelForm::Reference));
        ExpectSameSurface(fast.scan.surface, reference.scan.surface);
    }
}

} // namespace
} // namespace orvan
