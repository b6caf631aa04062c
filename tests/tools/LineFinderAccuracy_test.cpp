// The line finders against the true centre of the laser line on the generator's scenes: lit
// rooms (room light, a printed checkerboard, a white sheet, a faint thin laser, colour noise,
// JPEG-like frames) and the dark scenes. Prints the figures of every finder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "acquire/LineFinder.h"
#include "session/FramePipeline.h"
#include "tools/SyntheticScene.h"

namespace orvan::tools {
namespace {

struct Figures {
    int64_t visible = 0; // columns (rows) where the line is visible
    int64_t within = 0;  // found within 0.5 px of the true centre
    int64_t beyond = 0;  // found more than 2 px away
    int64_t hidden = 0;  // columns (rows) where no line is visible
    int64_t phantom = 0; // a position found where no line is visible
    std::vector<double> errors;

    double WithinShare() const
    {
        return visible ? static_cast<double>(within) / static_cast<double>(visible) : 0.0;
    }
    double BeyondShare() const
    {
        return visible ? static_cast<double>(beyond) / static_cast<double>(visible) : 0.0;
    }
    double PhantomShare() const
    {
        return hidden ? static_cast<double>(phantom) / static_cast<double>(hidden) : 0.0;
    }
    double Median()
    {
        if (errors.empty())
            return 0.0;
        std::nth_element(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(errors.size() / 2),
                         errors.end());
        return errors[errors.size() / 2];
    }
};

constexpr int32_t kFinders[] = {kFinderBrightness, kFinderLaserColour, kFinderLaserMinusTexture};
// Frames sampled along each sweep, and the laser-off frames averaged as a texture grab does.
constexpr int32_t kFrames = 40;
constexpr int32_t kSampledFrames = 7;
constexpr int32_t kOffFrames = 9;

// Every finder's figures over the sampled frames of one scene.
std::array<Figures, 3> Measure(const SceneOptions& options)
{
    const SyntheticScene scene = BuildScene(options);
    SceneRenderer renderer(scene);
    const int32_t w = options.width;
    const int32_t h = options.height;

    // The laser-off picture: the mean of nine frames without the line.
    std::vector<uint32_t> sums(static_cast<size_t>(w) * h * 3, 0);
    for (int32_t f = 0; f < kOffFrames; ++f) {
        const Image& off = renderer.Render(f, false);
        for (size_t i = 0; i < sums.size() / 3; ++i)
            for (size_t c = 0; c < 3; ++c)
                sums[3 * i + c] += off.bgra[4 * i + c];
    }
    LaserOffPicture laserOff;
    laserOff.width = w;
    laserOff.height = h;
    for (size_t i = 0; i < sums.size() / 3; ++i) {
        laserOff.B.push_back(static_cast<uint8_t>(sums[3 * i] / kOffFrames));
        laserOff.G.push_back(static_cast<uint8_t>(sums[3 * i + 1] / kOffFrames));
        laserOff.R.push_back(static_cast<uint8_t>(sums[3 * i + 2] / kOffFrames));
    }

    std::array<Figures, 3> figures;
    for (int32_t k = 0; k < kSampledFrames; ++k) {
        const int32_t f = (kFrames - 1) * k / (kSampledFrames - 1);
        const Image& image = renderer.Render(f);
        const std::vector<double> truth = TrueLineCentres(scene, renderer.LaserLight());
        const FrameView frame{image.bgra.data(), w, h, w * 4};
        for (int32_t finder : kFinders) {
            Scanner s;
            s.scan.FrameWidth = w;
            s.scan.FrameHeight = h;
            AllocateScanGrid(s.scan, w + GridMargin, h + GridMargin);
            s.acquire.GridReady = true;
            s.acquire.SweepDirection = options.sweep_direction;
            s.acquire.IsolationLevel = 80;
            s.acquire.LineFinder = finder;
            s.acquire.LaserOff = laserOff;
            CopyAndSearchLaserLine(frame, s.scan, s.acquire);
            const auto& profile =
                options.sweep_direction == 1 ? s.scan.grid.ColumnProfile : s.scan.grid.RowProfile;
            Figures& fig = figures[static_cast<size_t>(finder)];
            for (size_t t = 0; t < truth.size(); ++t) {
                if (std::isnan(truth[t])) {
                    ++fig.hidden;
                    fig.phantom += profile[t].LaserFound ? 1 : 0;
                    continue;
                }
                ++fig.visible;
                if (!profile[t].LaserFound)
                    continue;
                const double error = std::fabs(profile[t].LaserPos - truth[t]);
                fig.errors.push_back(error);
                fig.within += error <= 0.5 ? 1 : 0;
                fig.beyond += error > 2.0 ? 1 : 0;
            }
        }
    }
    return figures;
}

void Print(const char* title, std::array<Figures, 3>& figures)
{
    std::printf("%s\n", title);
    for (int32_t finder : kFinders) {
        Figures& f = figures[static_cast<size_t>(finder)];
        std::printf("  %-20s visible %6lld  within 0.5 px %6.2f %%  beyond 2 px %5.2f %%  median %.3f px  "
                    "hidden %6lld  found there %5.2f %%\n",
                    LineFinderName(finder), static_cast<long long>(f.visible), 100.0 * f.WithinShare(),
                    100.0 * f.BeyondShare(), f.Median(), static_cast<long long>(f.hidden),
                    100.0 * f.PhantomShare());
    }
}

SceneOptions Options(SceneObject object, int32_t sweep, bool lit, bool jpeg)
{
    SceneOptions o;
    o.frame_count = kFrames;
    o.object = object;
    o.sweep_direction = sweep;
    o.lit = lit;
    o.jpeg = jpeg;
    o.noise_sigma = lit ? 3.0 : 2.0;
    return o;
}

void Add(std::array<Figures, 3>& all, std::array<Figures, 3>& figures)
{
    for (size_t f = 0; f < 3; ++f) {
        all[f].visible += figures[f].visible;
        all[f].within += figures[f].within;
        all[f].beyond += figures[f].beyond;
        all[f].hidden += figures[f].hidden;
        all[f].phantom += figures[f].phantom;
        all[f].errors.insert(all[f].errors.end(), figures[f].errors.begin(), figures[f].errors.end());
    }
}

TEST(LineFinderAccuracy, LitRoomsTheColourFindersHitTheLine)
{
    const struct {
        const char* title;
        SceneOptions options;
    } scenes[] = {
        {"lit sphere, columns", Options(SceneObject::Sphere, 1, true, false)},
        {"lit box, rows", Options(SceneObject::Box, 2, true, false)},
        {"lit sphere on box, columns", Options(SceneObject::SphereOnBox, 1, true, false)},
        {"lit cylinder, rows", Options(SceneObject::Cylinder, 2, true, false)},
    };
    std::array<Figures, 3> all;
    for (const auto& scene : scenes) {
        std::array<Figures, 3> figures = Measure(scene.options);
        Print(scene.title, figures);
        Add(all, figures);
    }
    Print("lit rooms, all", all);
    for (int32_t finder : {kFinderLaserColour, kFinderLaserMinusTexture}) {
        const Figures& f = all[static_cast<size_t>(finder)];
        EXPECT_GT(f.visible, 10000);
        EXPECT_GE(f.WithinShare(), 0.98) << LineFinderName(finder);
        EXPECT_LE(f.BeyondShare(), 0.005) << LineFinderName(finder);
        // A position where no line is seen is a gross depth error: colour noise must not give one.
        EXPECT_LE(f.PhantomShare(), 0.03) << LineFinderName(finder);
    }
}

// JPEG-like frames carry the colour of two neighbouring pixels of a row as one (4:2:2): a line
// sloping by s px per column moves by up to s / 2 in the colour the finders read, so only the
// far misses keep their bound there.
TEST(LineFinderAccuracy, LitRoomsInJpegLikeFramesMissTheLineRarely)
{
    std::array<Figures, 3> all;
    for (const SceneOptions& options :
         {Options(SceneObject::SphereOnBox, 1, true, true), Options(SceneObject::Cylinder, 2, true, true)}) {
        std::array<Figures, 3> figures = Measure(options);
        Add(all, figures);
    }
    Print("lit rooms, JPEG-like frames", all);
    for (int32_t finder : {kFinderLaserColour, kFinderLaserMinusTexture}) {
        const Figures& f = all[static_cast<size_t>(finder)];
        EXPECT_GE(f.WithinShare(), 0.9) << LineFinderName(finder);
        EXPECT_LE(f.BeyondShare(), 0.005) << LineFinderName(finder);
        EXPECT_LE(f.PhantomShare(), 0.06) << LineFinderName(finder);
    }
}

TEST(LineFinderAccuracy, DarkScenesTheColourFindersAreAsExactAsBrightness)
{
    std::array<Figures, 3> all;
    for (const SceneOptions& options : {Options(SceneObject::Sphere, 1, false, false),
                                        Options(SceneObject::SphereOnBox, 2, false, false)}) {
        std::array<Figures, 3> figures = Measure(options);
        Add(all, figures);
    }
    Print("dark scenes", all);
    const double brightness = all[kFinderBrightness].Median();
    EXPECT_LE(all[kFinderLaserColour].Median(), brightness);
    EXPECT_LE(all[kFinderLaserMinusTexture].Median(), brightness);
}

} // namespace
} // namespace orvan::tools
