/*
 * Checks the laser line finders and their row kernels on synthetic frames. Each scene is a
 * function giving the colour at a position across the line for each line along the sweep. Draw
 * renders the scene as a column sweep or, transposed, as a row sweep. CopyAndSearchLaserLine must
 * then find or reject every line, fill the profile cells and mark the found pixels. A second
 * search, over planes filled by CopyFrameColours, must give identical results. The kernel tests
 * compare each fast row kernel with its reference form on random bytes, and a last test
 * round-trips the option names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "FrameFixture.h"
#include "acquire/LineFinder.h"

namespace orvan {
namespace {

using testing::SizeScanner;
using testing::TestFrame;

// Channels are doubles so that a scene can go beyond 0..255 before Byte clamps it.
struct Rgb {
    double r, g, b;
};

// A scene across the line: the colour at position `across` (the row of a column sweep) of line
// `along` (the column). The same scene is drawn for both sweeps, transposed for the row sweep.
using SceneFn = std::function<Rgb(int32_t along, int32_t across)>;

// A row-sweep frame is transposed, kAcross wide and kAlong tall, so either sweep yields exactly
// kAlong profile cells to check.
constexpr int32_t kAlong = 20;  // columns of a column-sweep frame
constexpr int32_t kAcross = 48; // rows

// Rounds to the nearest level and clamps, so laser light on a bright block (235 + 60 = 295)
// saturates at 255 instead of wrapping.
uint8_t Byte(double v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Calls the scene once per (line, position) pair. A column sweep writes it at x = line, y =
// position, and a row sweep at x = position, y = line, so the line always crosses the lines being
// swept.
TestFrame Draw(const SceneFn& scene, int32_t sweep)
{
    const bool vertical = sweep == kSweepVertical;
    TestFrame frame(vertical ? kAlong : kAcross, vertical ? kAcross : kAlong);
    for (int32_t t = 0; t < kAlong; ++t) {
        for (int32_t p = 0; p < kAcross; ++p) {
            const Rgb c = scene(t, p);
            frame.Set(vertical ? t : p, vertical ? p : t, Byte(c.r), Byte(c.g), Byte(c.b));
        }
    }
    return frame;
}

// A faint red line of Gaussian cross-section (sigma 1.1 px) centred at c.
double Line(int32_t p, double c, double top = 60.0)
{
    // The height is top at the centre and about 0.61 of top at 1.1 px away, which is 36 for the
    // default 60.
    const double d = p - c;
    return top * std::exp(-d * d / (2 * 1.1 * 1.1));
}

double Centre(int32_t along)
{
    return 21.3 + 0.07 * along;
}

Rgb Grey(double v)
{
    return {v, v, v};
}

// Small deterministic noise of a few levels, different per pixel and channel.
double Noise(int32_t t, int32_t p, int32_t channel)
{
    // The sum of prime multiples is wrapped to 32 bits and multiplied (mod 2^32), and the top
    // three bits give 0..7. Subtracting 3.5 centres this to -3.5..3.5 in steps of 1.
    const uint32_t h = static_cast<uint32_t>(t * 7919 + p * 104729 + channel * 1299709) * 2654435761u;
    return static_cast<double>(h >> 29) - 3.5; // -3.5 .. 3.5
}

// The noise depends only on the pixel and channel. A scene and its laser-off copy (laserRed 0)
// therefore carry the same noise, and their difference is the laser light alone until clamping.
Rgb Add(Rgb base, double laserRed, int32_t t, int32_t p)
{
    // The laser lights mostly red, with a little green and blue.
    return {base.r + laserRed + Noise(t, p, 0), base.g + 0.1 * laserRed + Noise(t, p, 1),
            base.b + 0.08 * laserRed + Noise(t, p, 2)};
}

struct FinderCase {
    const char* name;
    SceneFn scene;    // the frame
    SceneFn laserOff; // the same without the laser (for "Laser Minus Texture")
    bool found;       // every column found at the centre within the tolerance
    bool rejected;    // every column rejected
    double tolerance; // px
    std::vector<int32_t> finders;
    // For example, 34.5 is the middle of the red print rows 30..39, where the colour finder
    // settles instead of on the line.
    double centre = -1.0; // where the line is found; below 0: Centre(along)
};

std::vector<FinderCase> Cases()
{
    // A bright grey block on rows 5..13, brighter than the line but not redder, a few pixels from
    // the line near row 21.
    const auto whiteBlock = [](int32_t, int32_t p) { return p >= 5 && p < 14 ? Grey(235) : Grey(60); };
    // The shade flips every 4 lines and again at row 21, so the line lies on a dark/bright edge.
    const auto checker = [](int32_t t, int32_t p) {
        return ((t / 4) + (p >= 21 ? 1 : 0)) % 2 ? Grey(215) : Grey(25);
    };
    // Red print on rows 30..39 has a red excess of 150, which is far above the line's 60. Only
    // subtracting the laser-off picture removes it.
    const auto redPrint = [](int32_t, int32_t p) { return p >= 30 && p < 40 ? Rgb{200, 50, 50} : Grey(120); };
    const auto plain = [](int32_t, int32_t) { return Grey(90); };
    // Red swings between 140 and 160 with position, well above green 95, giving the finders a warm
    // texture with no line.
    const auto wood = [](int32_t t, int32_t p) {
        return Rgb{150.0 + 10.0 * std::sin(0.9 * p + 0.05 * t), 95.0, 60.0};
    };
    const std::vector<int32_t> both = {kFinderLaserColour, kFinderLaserMinusTexture};
    // `with` adds the laser light to a base scene. `without` adds only the same noise, giving that
    // case's laser-off scene.
    auto with = [](SceneFn base, std::function<double(int32_t, int32_t)> laser) -> SceneFn {
        return [base, laser](int32_t t, int32_t p) { return Add(base(t, p), laser(t, p), t, p); };
    };
    auto without = [](SceneFn base) -> SceneFn {
        return [base](int32_t t, int32_t p) { return Add(base(t, p), 0.0, t, p); };
    };
    const auto line = [](int32_t t, int32_t p) { return Line(p, Centre(t)); };
    // Expected outcomes: two peaks of 60 and 50 make every column rejected, while a reflection of
    // 18 beside a line of 60 is ignored. "No laser" finds nothing and rejects nothing. Lines at
    // 0.3 and kAcross - 1.2 sit at the frame edges and get a wider tolerance of 0.5.
    return {
        {"a white block beside a faint line", with(whiteBlock, line), without(whiteBlock), true, false, 0.25,
         both},
        {"a line over a checkerboard edge", with(checker, line), without(checker), true, false, 0.25, both},
        {"a line beside red print",
         with(redPrint, line),
         without(redPrint),
         true,
         false,
         0.25,
         {kFinderLaserMinusTexture}},
        {"red print beside the line fools the colour alone",
         with(redPrint, line),
         without(redPrint),
         true,
         false,
         0.25,
         {kFinderLaserColour},
         34.5},
        {"two peaks of similar strength in one column",
         with(plain, [](int32_t, int32_t p) { return Line(p, 12.0) + Line(p, 30.0, 50.0); }), without(plain),
         false, true, 0.0, both},
        {"a weaker reflection beside the line is ignored",
         with(plain, [](int32_t t, int32_t p) { return Line(p, Centre(t)) + Line(p, 38.0, 18.0); }),
         without(plain), true, false, 0.25, both},
        {"a clipped white core between red flanks",
         [](int32_t t, int32_t p) {
             // l is 1 at the centre. Red saturates where 40 + 900l >= 255, that is l >= 0.239,
             // about 1.86 px out. Green and blue saturate where l >= 0.5375, about 1.23 px out. So
             // the core is white 255,255,255 with no red excess, and only the flanks are red.
             const double l = Line(p, Centre(t), 1.0);
             return Rgb{40 + 900 * l, 40 + 400 * l, 40 + 400 * l};
         },
         [](int32_t, int32_t) { return Grey(40); }, true, false, 0.25, both},
        {"a line on the first row", with(plain, [](int32_t, int32_t p) { return Line(p, 0.3); }),
         without(plain), true, false, 0.5, both, 0.3},
        {"a line on the last row", with(plain, [](int32_t, int32_t p) { return Line(p, kAcross - 1.2); }),
         without(plain), true, false, 0.5, both, kAcross - 1.2},
        {"no laser", without(whiteBlock), without(whiteBlock), false, false, 0.0, both},
        // Wood: red leads green by 45 to 65 in rings running along the line; under the line the
        // rings pull its centre by up to 0.4 px.
        {"warm wood grain alone is no line", without(wood), without(wood), false, false, 0.0, both},
        {"a faint line on warm wood grain", with(wood, line), without(wood), true, false, 0.5, both},
    };
}

double CaseCentre(const FinderCase& c, int32_t t)
{
    // A negative centre field means the case follows the drifting Centre line.
    return c.centre >= 0.0 ? c.centre : Centre(t);
}

TEST(LineFinders, FindTheLineInEachSceneOrRejectIt)
{
    for (const FinderCase& c : Cases()) {
        for (int32_t finder : c.finders) {
            for (int32_t sweep : {kSweepVertical, kSweepHorizontal}) {
                // Names the case, finder and sweep in any failure message, since one test body
                // loops over all of them.
                SCOPED_TRACE(std::string(c.name) + ", " + LineFinderName(finder) +
                             (sweep == kSweepVertical ? ", columns" : ", rows"));
                const TestFrame frame = Draw(c.scene, sweep);
                Scanner s;
                SizeScanner(s, frame.width, frame.height);
                s.acquire.SweepDirection = sweep;
                s.acquire.LineFinder = finder;
                s.acquire.IsolationLevel = 80; // strength above 20
                // The difference finder needs a laser-off picture. The laser-off frame is copied
                // into a second scanner's texture planes, reading the frame view as 4 bytes per
                // pixel in B, G, R order. TakeLaserOffPicture then builds s.acquire.LaserOff from
                // those planes.
                if (finder == kFinderLaserMinusTexture) {
                    Scanner off;
                    SizeScanner(off, frame.width, frame.height);
                    const TestFrame offFrame = Draw(c.laserOff, sweep);
                    ScanGrid& g = off.scan.grid;
                    for (int32_t y = 0; y < frame.height; ++y)
                        for (int32_t x = 0; x < frame.width; ++x) {
                            const uint8_t* px = offFrame.View().Row(y) + 4 * x;
                            g.TexB[g.Index(x, y)] = px[0];
                            g.TexG[g.Index(x, y)] = px[1];
                            g.TexR[g.Index(x, y)] = px[2];
                        }
                    TakeLaserOffPicture(g, frame.width, frame.height, s.acquire.LaserOff);
                }
                const int32_t rejected = CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire);
                // The return value counts rejected lines: kAlong when every line is rejected,
                // otherwise 0.
                EXPECT_EQ(rejected, c.rejected ? kAlong : 0);
                const auto& profile =
                    sweep == kSweepVertical ? s.scan.grid.ColumnProfile : s.scan.grid.RowProfile;
                for (int32_t t = 0; t < kAlong; ++t) {
                    const ProfileCell& cell = profile[static_cast<size_t>(t)];
                    // ASSERT returns from the whole test on the first mismatch, so the remaining
                    // cases are not run once a line is wrongly found or missed.
                    ASSERT_EQ(cell.LaserFound != 0, c.found) << "at " << t;
                    if (!c.found)
                        continue;
                    EXPECT_NEAR(cell.LaserPos, CaseCentre(c, t), c.tolerance) << "at " << t;
                    // The found pixel is the rounded position (21.5 rounds to 22), and it must be
                    // marked in the frame planes with green 255 and red 0.
                    const int32_t r = RoundHalfUp(cell.LaserPos);
                    const size_t marked =
                        sweep == kSweepVertical ? s.scan.grid.Index(t, r) : s.scan.grid.Index(r, t);
                    EXPECT_EQ(s.scan.grid.FrameG[marked], 255);
                    EXPECT_EQ(s.scan.grid.FrameR[marked], 0);
                }
                // The search over planes already filled gives the same.
                Scanner plain;
                SizeScanner(plain, frame.width, frame.height);
                plain.acquire = s.acquire;
                CopyFrameColours(frame.View(), plain.scan, sweep);
                EXPECT_EQ(SearchLaserLine(plain.scan, plain.acquire), rejected);
                const auto& again =
                    sweep == kSweepVertical ? plain.scan.grid.ColumnProfile : plain.scan.grid.RowProfile;
                for (int32_t t = 0; t < kAlong; ++t) {
                    EXPECT_EQ(again[static_cast<size_t>(t)].LaserFound,
                              profile[static_cast<size_t>(t)].LaserFound);
                    EXPECT_EQ(again[static_cast<size_t>(t)].LaserPos,
                              profile[static_cast<size_t>(t)].LaserPos);
                }
            }
        }
    }
}

// A line that ends, with a step in depth (a jump of 15 px at column 6), and beyond its end two
// lone red specks as strong as the line: the specks are no line, both sides of the step are.
TEST(LineFinders, ALonePeakIsNoLine)
{
    // Columns 0..5 follow Centre, and from column 6 the line jumps 15 px (21.65 at column 5, 36.72
    // at column 6).
    const auto lineCentre = [](int32_t t) { return Centre(t) + (t >= 6 ? 15.0 : 0.0); };
    const SceneFn laserOff = [](int32_t t, int32_t p) { return Add(Grey(90), 0.0, t, p); };
    const SceneFn scene = [&](int32_t t, int32_t p) {
        // The line ends after column 11. The single pixels at column 14 row 5 and column 17 row 40
        // are as bright as the line's peak.
        double red = t < 12 ? Line(p, lineCentre(t)) : 0.0;
        if ((t == 14 && p == 5) || (t == 17 && p == 40))
            red = 60.0;
        return Add(Grey(90), red, t, p);
    };
    for (int32_t finder : {kFinderLaserColour, kFinderLaserMinusTexture}) {
        for (int32_t sweep : {kSweepVertical, kSweepHorizontal}) {
            SCOPED_TRACE(std::string(LineFinderName(finder)) +
                         (sweep == kSweepVertical ? ", columns" : ", rows"));
            const TestFrame frame = Draw(scene, sweep);
            Scanner s;
            SizeScanner(s, frame.width, frame.height);
            s.acquire.SweepDirection = sweep;
            s.acquire.LineFinder = finder;
            s.acquire.IsolationLevel = 80;
            const TestFrame off = Draw(laserOff, sweep);
            // The laser-off picture is written directly, row by row, in the frame's size, so the
            // difference finder uses it.
            LaserOffPicture& picture = s.acquire.LaserOff;
            picture.width = frame.width;
            picture.height = frame.height;
            for (int32_t y = 0; y < frame.height; ++y)
                for (int32_t x = 0; x < frame.width; ++x) {
                    const uint8_t* px = off.View().Row(y) + 4 * x;
                    picture.B.push_back(px[0]);
                    picture.G.push_back(px[1]);
                    picture.R.push_back(px[2]);
                }
            CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire);
            const auto& profile =
                sweep == kSweepVertical ? s.scan.grid.ColumnProfile : s.scan.grid.RowProfile;
            for (int32_t t = 0; t < kAlong; ++t) {
                const ProfileCell& cell = profile[static_cast<size_t>(t)];
                // Both sides of the step must be found and neither speck, so exactly columns 0..11
                // hold a line.
                ASSERT_EQ(cell.LaserFound != 0, t < 12) << "at " << t;
                if (t < 12) {
                    EXPECT_NEAR(cell.LaserPos, lineCentre(t), 0.3) << "at " << t;
                }
            }
        }
    }
}

TEST(LineFinders, TheLevelIsFourTimesTheStrength)
{
    // One column, one pixel of strength 30 (red 130 over green and blue 100).
    for (const auto& [level, found] :
         std::vector<std::pair<int32_t, bool>>{{119, true}, {120, false}, {123, false}}) {
        // 119 / 4 = 29 is below strength 30, so the pixel is found. Levels 120 and 123 give 30,
        // which is not exceeded.
        TestFrame frame(1, 8, 100);
        frame.Set(0, 4, 130, 100, 100);
        Scanner s;
        SizeScanner(s, 1, 8);
        s.acquire.SweepDirection = kSweepVertical;
        s.acquire.LineFinder = kFinderLaserColour;
        s.acquire.IsolationLevel = level;
        CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire);
        EXPECT_EQ(s.scan.grid.ColumnProfile[0].LaserFound != 0, found) << level;
    }
    // Negative levels clamp to 0, 255 gives 255 / 4 = 63, and large levels clamp to 255.
    EXPECT_EQ(ColourFinderThreshold(-5), 0);
    EXPECT_EQ(ColourFinderThreshold(255), 63);
    EXPECT_EQ(ColourFinderThreshold(5000), 255);
}

TEST(LineFinders, TheLaserColourPicksTheChannel)
{
    // A green line: the red finder sees nothing, the green one finds it.
    TestFrame frame(1, 16, 50);
    // A green excess of 100 on pixel 7. Level 40 needs a strength above 10, and red and blue show
    // none.
    frame.Set(0, 7, 50, 150, 50);
    for (const auto& [colour, found] : std::vector<std::pair<int32_t, bool>>{
             {kLaserRed, false}, {kLaserGreen, true}, {kLaserBlue, false}}) {
        Scanner s;
        SizeScanner(s, 1, 16);
        s.acquire.SweepDirection = kSweepVertical;
        s.acquire.LineFinder = kFinderLaserColour;
        s.acquire.LaserColour = colour;
        s.acquire.IsolationLevel = 40;
        CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire);
        EXPECT_EQ(s.scan.grid.ColumnProfile[0].LaserFound != 0, found) << colour;
        if (found) {
            // A lone pixel with equal neighbours has no sub-pixel shift, so the position is 7
            // exactly.
            EXPECT_NEAR(s.scan.grid.ColumnProfile[0].LaserPos, 7.0, 1e-12);
        }
    }
}

TEST(LineFinders, WithoutALaserOffPictureOfTheFrameSizeTheDifferenceReadsTheFrame)
{
    TestFrame frame(4, 16, 90);
    for (int32_t x = 0; x < 4; ++x)
        frame.Set(x, 9, 200, 90, 90);
    Scanner s;
    SizeScanner(s, 4, 16);
    s.acquire.SweepDirection = kSweepVertical;
    s.acquire.LineFinder = kFinderLaserMinusTexture;
    s.acquire.IsolationLevel = 80;
    // A 3x16 picture does not match the 4x16 frame, so it is ignored. Had it been used, its pure
    // red would cancel the red line, yet the line at row 9 must still be found.
    s.acquire.LaserOff.width = 3; // another size: not used
    s.acquire.LaserOff.height = 16;
    s.acquire.LaserOff.R.assign(48, 255);
    s.acquire.LaserOff.G.assign(48, 0);
    s.acquire.LaserOff.B.assign(48, 0);
    CopyAndSearchLaserLine(frame.View(), s.scan, s.acquire);
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_NEAR(s.scan.grid.ColumnProfile[static_cast<size_t>(x)].LaserPos, 9.0, 1e-12);
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(byte(rng));
    return v;
}

TEST(LineFinderKernels, FastFormsMatchTheReference)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto bytes = [&](size_t n) { return RandomBytes(rng, n); };
    for (int32_t width = 0; width <= 70; ++width) {
        const auto n = static_cast<size_t>(width) + 1;
        const auto r = bytes(n), g = bytes(n), b = bytes(n), offR = bytes(n), offG = bytes(n),
                   offB = bytes(n);
        for (int32_t colour : {kLaserRed, kLaserGreen, kLaserBlue}) {
            // Buffers have one slot past width, prefilled with 7 (3 for the positions), so a write
            // beyond width makes the fast and reference outputs differ.
            std::vector<uint8_t> fast(n, 7), plain(n, 7);
            ColourExcessRow(r.data(), g.data(), b.data(), width, colour, fast.data());
            ColourExcessRowReference(r.data(), g.data(), b.data(), width, colour, plain.data());
            EXPECT_EQ(fast, plain) << width << " " << colour;
            TextureDifferenceRow(r.data(), g.data(), b.data(), offR.data(), offG.data(), offB.data(), width,
                                 colour, fast.data());
            TextureDifferenceRowReference(r.data(), g.data(), b.data(), offR.data(), offG.data(), offB.data(),
                                          width, colour, plain.data());
            EXPECT_EQ(fast, plain) << width << " " << colour;
        }
        const auto strength = bytes(n);
        auto peak1 = bytes(n);
        // Both kernels start from the same peaks and positions and get the same arguments.
        auto peak2 = peak1;
        std::vector<uint16_t> at1(n, 3), at2(n, 3);
        UpdateColumnPeaks(strength.data(), width, 4000, peak1.data(), at1.data());
        UpdateColumnPeaksReference(strength.data(), width, 4000, peak2.data(), at2.data());
        EXPECT_EQ(peak1, peak2) << width;
        EXPECT_EQ(at1, at2) << width;

        std::vector<uint16_t> first(n), last(n), out1(n), out2(n);
        for (size_t i = 0; i < n; ++i) {
            first[i] = static_cast<uint16_t>(byte(rng) % 20);
            last[i] = static_cast<uint16_t>(first[i] + byte(rng) % 20);
            out1[i] = out2[i] = static_cast<uint16_t>(byte(rng));
        }
        // Each kernel is applied four times in a row, so the outputs accumulate over rows,
        // including 0 and the large 16383.
        for (uint16_t y : {0, 10, 25, 16383}) {
            UpdateOutsidePeaks(strength.data(), width, y, first.data(), last.data(), out1.data());
            UpdateOutsidePeaksReference(strength.data(), width, y, first.data(), last.data(), out2.data());
        }
        EXPECT_EQ(out1, out2) << width;

        const auto before = bytes(n), after = bytes(n);
        std::vector<uint8_t> bump1(n, 9), bump2(n, 9);
        BumpRow(strength.data(), before.data(), after.data(), width, bump1.data());
        BumpRowReference(strength.data(), before.data(), after.data(), width, bump2.data());
        EXPECT_EQ(bump1, bump2) << width;
        auto block1 = bytes(n);
        std::vector<uint8_t> block2 = block1;
        // Block peaks must become the per-pixel maximum of the old peak and the strength, over the
        // first width pixels only.
        UpdateBlockPeaks(strength.data(), width, block1.data());
        for (int32_t i = 0; i < width; ++i)
            block2[static_cast<size_t>(i)] =
                std::max(block2[static_cast<size_t>(i)], strength[static_cast<size_t>(i)]);
        EXPECT_EQ(block1, block2) << width;

        uint8_t largest = 0;
        for (int32_t i = 0; i < width; ++i)
            largest = std::max(largest, strength[static_cast<size_t>(i)]);
        // Compared with a maximum over the first width bytes, which is 0 at width 0.
        EXPECT_EQ(LargestStrength(strength.data(), width), largest) << width;
    }
}

// The one-pass row kernels against the separate reference kernels run one after the other, at
// widths around the 32-pixel vector step, for every laser colour, with and without a laser-off
// row and column peaks.
TEST(LineFinderKernels, OnePassFormsMatchTheSeparateKernels)
{
    // Widths straddle 32 and its multiples, include 0 and 1, and reach 1921.
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto bytes = [&](size_t n) { return RandomBytes(rng, n); };
    for (int32_t width : {0, 1, 31, 32, 33, 63, 64, 65, 100, 1921}) {
        const auto n = static_cast<size_t>(width) + 1;
        // Dark frames with a few bright pixels, so that some peaks rise and most stay.
        std::vector<uint8_t> bgra(4 * n);
        for (auto& v : bgra)
            v = static_cast<uint8_t>(byte(rng) < 40 ? byte(rng) : byte(rng) / 8);
        const auto offR = bytes(n), offG = bytes(n), offB = bytes(n);
        const auto bumpCentre = bytes(n), bumpBefore = bytes(n);
        for (int32_t colour : {kLaserRed, kLaserGreen, kLaserBlue}) {
            for (bool withOff : {false, true}) {
                for (int32_t withPeaks : {0, 1, 2}) { // none, the column peaks, and the block bumps too
                    struct Out {
                        std::vector<uint8_t> r, g, b, strength, peak, block;
                        std::vector<uint16_t> sum, at;
                        uint8_t top = 0;
                    };
                    // The generator is taken by value, so the fast and reference runs start from
                    // identical peak, position and block arrays.
                    const auto run = [&](bool fast, std::mt19937 peakRng) {
                        Out o;
                        o.r.assign(n, 1);
                        o.g.assign(n, 2);
                        o.b.assign(n, 3);
                        o.strength.assign(n, 4);
                        o.sum.assign(n, 5);
                        o.peak.resize(n);
                        o.at.resize(n);
                        o.block.resize(n);
                        for (size_t i = 0; i < n; ++i) {
                            // Starting peaks stay under 64 so that bright pixels can rise above
                            // them while dark ones leave them unchanged.
                            o.peak[i] = static_cast<uint8_t>(peakRng() % 64);
                            o.at[i] = static_cast<uint16_t>(peakRng() % 1000);
                            o.block[i] = static_cast<uint8_t>(peakRng() % 32);
                        }
                        // An empty LaserOffRow runs the kernel without a laser-off row.
                        const LaserOffRow off =
                            withOff ? LaserOffRow{offR.data(), offG.data(), offB.data()} : LaserOffRow{};
                        ColumnPeaks peaks;
                        if (withPeaks > 0)
                            peaks = {o.peak.data(), o.at.data(), 777};
                        if (withPeaks > 1) {
                            peaks.bumpCentre = bumpCentre.data();
                            peaks.bumpBefore = bumpBefore.data();
                            peaks.blockPeak = o.block.data();
                        }
                        // Both kernels share one signature, so a single call tests either.
                        const auto kernel = fast ? CopyStrengthRow : CopyStrengthRowReference;
                        o.top = kernel(bgra.data(), width, o.r.data(), o.g.data(), o.b.data(), o.sum.data(),
                                       off, colour, o.strength.data(), peaks);
                        return o;
                    };
                    // Seeded by width, so each width gets its own but reproducible starting peaks.
                    const std::mt19937 peakRng(static_cast<unsigned>(width));
                    const Out fast = run(true, peakRng);
                    const Out plain = run(false, peakRng);
                    const std::string where = std::to_string(width) + " colour " + std::to_string(colour) +
                                              (withOff ? " off" : "") + " peaks " + std::to_string(withPeaks);
                    EXPECT_EQ(fast.r, plain.r) << where;
                    EXPECT_EQ(fast.g, plain.g) << where;
                    EXPECT_EQ(fast.b, plain.b) << where;
                    EXPECT_EQ(fast.sum, plain.sum) << where;
                    EXPECT_EQ(fast.strength, plain.strength) << where;
                    EXPECT_EQ(fast.peak, plain.peak) << where;
                    EXPECT_EQ(fast.at, plain.at) << where;
                    EXPECT_EQ(fast.block, plain.block) << where;
                    EXPECT_EQ(fast.top, plain.top) << where;
                }
            }
        }
        const auto centre = bytes(n), before = bytes(n), after = bytes(n);
        std::vector<uint8_t> bump(n);
        BumpRowReference(centre.data(), before.data(), after.data(), width, bump.data());
        auto block1 = bytes(n);
        std::vector<uint8_t> block2 = block1;
        // Block bumps must equal the per-pixel maximum of the old value and the reference bump
        // row.
        UpdateBlockBumps(centre.data(), before.data(), after.data(), width, block1.data());
        for (int32_t i = 0; i < width; ++i)
            block2[static_cast<size_t>(i)] =
                std::max(block2[static_cast<size_t>(i)], bump[static_cast<size_t>(i)]);
        EXPECT_EQ(block1, block2) << width;
        // With width 0 there are no bumps, and the largest is taken as 0.
        const uint8_t largest = width > 0 ? *std::max_element(bump.begin(), bump.begin() + width) : 0;
        EXPECT_EQ(LargestBump(centre.data(), before.data(), after.data(), width), largest) << width;
    }
}

TEST(LineFinderNames, ParseWhatTheyPrint)
{
    for (int32_t f : {kFinderBrightness, kFinderLaserColour, kFinderLaserMinusTexture}) {
        int32_t parsed = -1;
        // Each printed finder option must parse back to the same finder.
        EXPECT_TRUE(ParseLineFinderOption(LineFinderOption(f), parsed));
        EXPECT_EQ(parsed, f);
    }
    for (int32_t c : {kLaserRed, kLaserGreen, kLaserBlue}) {
        int32_t parsed = -1;
        EXPECT_TRUE(ParseLaserColourOption(LaserColourOption(c), parsed));
        EXPECT_EQ(parsed, c);
    }
    // A failed parse must leave the output untouched, so it keeps 7 after both rejected strings.
    int32_t unchanged = 7;
    EXPECT_FALSE(ParseLineFinderOption("Brightness", unchanged));
    EXPECT_FALSE(ParseLaserColourOption("yellow", unchanged));
    EXPECT_EQ(unchanged, 7);
}

} // namespace
} // namespace orvan
