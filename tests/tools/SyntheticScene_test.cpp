/*
 * Checks the synthetic scene builder against the properties the scan tests rely on. The same seed
 * must give identical pictures and another seed different ones, while the geometry stays the same.
 * Markers must lie on flat wall at their true depths, and the laser planes must be unit normals
 * that pass each angle band's gate. A horizontal sweep must be the vertical scene transposed. Bad
 * options must be rejected, and a written scene folder's frames, marker file and truth map must
 * read back equal to the in-memory scene.
 */
#include "tools/SyntheticScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "acquire/AcquireState.h"
#include "acquire/BmpFolderSource.h"
#include "acquire/FrameAnalysis.h"
#include "calib/MarkerFile.h"
#include "support/RecordingReporter.h"
#include "tools/SceneFolder.h"

namespace orvan::tools {
namespace {

// 160 by 120 pixels and 12 frames; every other option keeps its SceneOptions default.
SceneOptions Small(SceneObject object = SceneObject::Sphere, int32_t sweep = kSweepVertical)
{
    SceneOptions o;
    o.width = 160;
    o.height = 120;
    o.frame_count = 12;
    o.object = object;
    o.sweep_direction = sweep;
    return o;
}

TEST(SyntheticScene, SameSeedSamePicturesOtherSeedOthers)
{
    const SyntheticScene a = BuildScene(Small());
    const SyntheticScene b = BuildScene(Small());
    SceneOptions other = Small();
    // Only the seed differs from a and b, so any difference in the pictures comes from the seed
    // alone.
    other.seed = 2;
    const SyntheticScene c = BuildScene(other);
    for (int32_t f : {0, 5, 11}) {
        EXPECT_EQ(RenderFrame(a, f).bgra, RenderFrame(b, f).bgra) << f;
        EXPECT_NE(RenderFrame(a, f).bgra, RenderFrame(c, f).bgra) << f;
    }
    // A renderer reused across frames gives what a fresh one gives, in any order.
    SceneRenderer renderer(a);
    // A copy, because the renderer's result is a reference that later renders may change; it keeps
    // frame 7 while frames 2 and 7 are rendered again.
    const Image f7 = renderer.Render(7);
    renderer.Render(2);
    EXPECT_EQ(renderer.Render(7).bgra, f7.bgra);
    EXPECT_EQ(RenderFrame(a, 7).bgra, f7.bgra);
    // The geometry does not depend on the seed.
    EXPECT_EQ(a.depth, c.depth);
}

TEST(SyntheticScene, MarkersLieOnTheWallsWithTheirTrueDepths)
{
    for (int32_t sweep : {kSweepVertical, kSweepHorizontal}) {
        for (SceneObject object :
             {SceneObject::Sphere, SceneObject::Box, SceneObject::Cylinder, SceneObject::SphereOnBox}) {
            const SyntheticScene s = BuildScene(Small(object, sweep));
            const int32_t w = s.options.width;
            int64_t objectPixels = 0;
            for (uint8_t m : s.object_mask)
                objectPixels += m;
            // The object must cover more than a twentieth of the picture, e.g. 160 * 120 / 20 =
            // 960 pixels.
            EXPECT_GT(objectPixels, w * s.options.height / 20) << SceneObjectName(object);
            for (const TMarkerLine& m : s.markers) {
                EXPECT_EQ(m.ZA, m.ZB);
                // Every pixel of the marker line and of its two neighbours shows the wall at the
                // marker's depth (the walls are flat there; the object stands clear).
                const bool vertical = sweep == kSweepVertical;
                // A vertical sweep's marker is a column at XA running from row YA to YB; a
                // horizontal one is a row at YA from XA to XB, so the roles of x and y swap.
                const int32_t along = static_cast<int32_t>(vertical ? m.XA : m.YA);
                const int32_t from = static_cast<int32_t>(vertical ? m.YA : m.XA);
                const int32_t to = static_cast<int32_t>(vertical ? m.YB : m.XB);
                for (int32_t t = from; t <= to; ++t) {
                    for (int32_t n = -1; n <= 1; ++n) {
                        const int32_t x = vertical ? along + n : t;
                        const int32_t y = vertical ? t : along + n;
                        const size_t i = static_cast<size_t>(y) * w + x;
                        ASSERT_EQ(s.object_mask[i], 0) << SceneObjectName(object) << " " << x << "," << y;
                        if (n == 0) {
                            // The pixel on the line must carry the marker's depth exactly, to
                            // within 1e-9.
                            ASSERT_NEAR(s.depth[i], m.ZA, 1e-9);
                        } else {
                            // A neighbour one pixel off the line may differ by one step of wall
                            // slope.
                            ASSERT_NEAR(s.depth[i], m.ZA, kWallSlope + 1e-9);
                        }
                    }
                }
            }
        }
    }
}

TEST(SyntheticScene, LaserPlanesPassTheAngleGatesOfTheSweep)
{
    for (int32_t sweep : {kSweepVertical, kSweepHorizontal}) {
        SceneOptions o = Small(SceneObject::Sphere, sweep);
        // 400 frames gives enough planes for the 90% share to be meaningful.
        o.frame_count = 400;
        const SyntheticScene s = BuildScene(o);
        for (int32_t band : {kBandWide, kBandMid, kBandNarrow}) {
            AcquireState st;
            st.SweepDirection = sweep;
            SetScanAngleBand(st, band);
            int32_t inBand = 0;
            for (const LaserPlane& p : s.planes) {
                EXPECT_NEAR(p.Normal.X * p.Normal.X + p.Normal.Y * p.Normal.Y + p.Normal.Z * p.Normal.Z, 1.0, 1e-12);
                inBand += NormalInBand(st, p.Normal) ? 1 : 0;
            }
            // More than 90% of the planes, i.e. over 360 of 400, must pass each band's gate, for
            // both sweeps.
            EXPECT_GT(inBand, 0.9 * o.frame_count) << "band " << band << " sweep " << sweep;
        }
    }
}

TEST(SyntheticScene, HorizontalSweepIsTheVerticalSceneTurned)
{
    SceneOptions v = Small();
    v.width = 120;
    v.height = 160;
    SceneOptions h = Small(SceneObject::Sphere, kSweepHorizontal);
    h.width = 160;
    h.height = 120;
    const SyntheticScene a = BuildScene(v);
    const SyntheticScene b = BuildScene(h);
    // Depth at (x, y) of the 120-wide scene must equal depth at (y, x) of the 160-wide one:
    // row-major index y * 120 + x against x * 160 + y.
    for (int32_t y = 0; y < 160; ++y)
        for (int32_t x = 0; x < 120; ++x)
            ASSERT_EQ(a.depth[static_cast<size_t>(y) * 120 + x], b.depth[static_cast<size_t>(x) * 160 + y]);
    // Without noise the pictures are the same, turned.
    v.noise_sigma = h.noise_sigma = 0.0;
    const Image fa = RenderFrame(BuildScene(v), 4);
    const Image fb = RenderFrame(BuildScene(h), 4);
    int32_t lit = 0;
    for (int32_t y = 0; y < 160; ++y) {
        for (int32_t x = 0; x < 120; ++x) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(fa.Pixel(x, y)[c], fb.Pixel(y, x)[c]) << x << "," << y;
            // Counting bright pixels in channel 2 (red, in BGRA) makes sure the equality is not
            // between two pictures without a stripe.
            lit += fa.Pixel(x, y)[2] > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 60); // the stripe is in the picture
}

TEST(SyntheticScene, RejectsOptionsItCannotBuild)
{
    struct Case {
        const char* name;
        void (*change)(SceneOptions&);
    };
    // Each case starts from default options and changes one of them into a value the builder must
    // refuse.
    const Case cases[] = {
        {"tiny", [](SceneOptions& o) { o.width = 10; }},
        {"huge", [](SceneOptions& o) { o.height = 100000; }},
        {"no frames", [](SceneOptions& o) { o.frame_count = 0; }},
        {"sweep", [](SceneOptions& o) { o.sweep_direction = 3; }},
        {"noise", [](SceneOptions& o) { o.noise_sigma = -1.0; }},
        {"noise NaN", [](SceneOptions& o) { o.noise_sigma = std::nan(""); }},
        {"wobble", [](SceneOptions& o) { o.wobble_deg = 45.0; }},
        {"no passes", [](SceneOptions& o) { o.passes = 0; }},
        {"more passes than frames", [](SceneOptions& o) { o.passes = o.frame_count + 1; }},
        {"lit and lamp-lit", [](SceneOptions& o) { o.lit = o.lamp = true; }},
    };
    // An empty string means the defaults pass every check.
    EXPECT_EQ(CheckSceneOptions(SceneOptions{}), "");
    for (const Case& c : cases) {
        SceneOptions o;
        c.change(o);
        EXPECT_NE(CheckSceneOptions(o), "") << c.name;
    }
    SceneObject object = SceneObject::Box;
    EXPECT_TRUE(ParseSceneObject("sphere-on-box", object));
    EXPECT_EQ(object, SceneObject::SphereOnBox);
    // Name parsing is case-sensitive: the lowercase hyphenated form is accepted, but "Sphere" is
    // not.
    EXPECT_FALSE(ParseSceneObject("Sphere", object));
}

TEST(SceneFolder, WritesFramesMarkersAndTruthThatReadBack)
{
    // A random suffix keeps runs that happen at the same time from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("orvan_scene_" + std::to_string(std::random_device{}()));
    const SyntheticScene s = BuildScene(Small(SceneObject::Box, kSweepHorizontal));
    testing::RecordingReporter reporter;
    std::string error;
    ASSERT_TRUE(WriteSceneFolder(s, dir, reporter, error)) << error;
    EXPECT_EQ(reporter.progress.back().percent, 100);

    BmpFolderSource frames;
    ASSERT_TRUE(frames.Open(dir / kSceneFramesFolder, error)) << error;
    ASSERT_EQ(frames.FrameCount(), 12);
    FrameView view;
    for (int32_t i = 0; i < 12; ++i) {
        ASSERT_EQ(frames.Next(view, error), FrameRead::Frame) << error;
        EXPECT_EQ(frames.FrameName(), SceneFrameName(i));
        const Image expected = RenderFrame(s, i);
        // Samples every 7th row and every 5th column, i.e. 18 rows by 32 columns per frame, in
        // three channels at 4 bytes per pixel.
        for (int32_t y = 0; y < 120; y += 7)
            for (int32_t x = 0; x < 160; x += 5)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(view.Row(y)[4 * x + c], expected.Pixel(x, y)[c]);
    }
    EXPECT_EQ(frames.Next(view, error), FrameRead::End);

    int32_t sweep = 0;
    MarkerSet markers;
    // The marker file carries the sweep direction, which here must come back as horizontal.
    ASSERT_EQ(ReadMarkerFile(dir / kSceneMarkerFile, sweep, markers, reporter), MarkerFileResult::Done);
    EXPECT_EQ(sweep, kSweepHorizontal);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(markers.MarkerLines[i].YA, s.markers[i].YA);
        EXPECT_DOUBLE_EQ(markers.MarkerLines[i].ZA, s.markers[i].ZA);
    }

    DepthMap truth;
    ASSERT_TRUE(ReadDepthMap((dir / kSceneTruthFile).string(), truth, error)) << error;
    ASSERT_EQ(truth.width, 160);
    ASSERT_EQ(truth.height, 120);
    for (size_t i = 0; i < truth.depth.size(); ++i) {
        // The tolerance is relative, scaled by max(1, |depth|); a depth of 250 allows 2.5e-4.
        ASSERT_NEAR(truth.depth[i], s.depth[i], 1e-6 * std::max(1.0, std::abs(s.depth[i])));
        ASSERT_EQ(truth.label[i], s.object_mask[i]);
    }
    // Reached only when every assertion passed; a failed run leaves its randomly named folder
    // behind.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace orvan::tools
