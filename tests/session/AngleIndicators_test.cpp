/*
 * Tests the angle indicator overlays: the layout derived from a frame size, the pictures drawn for
 * each numbered indicator, how overlays are installed, enabled and hidden as the session state
 * changes, and the presenter that frame analysis calls with each laser plane normal. The fixture
 * sets a live 720 x 576 video frame and the wide angle band. DrawAngleIndicators must run before
 * PlaceAngleIndicators, which installs the overlays but enables them only while a session runs, is
 * not paused and graphics are not hidden.
 */
#include "session/AngleIndicators.h"

#include <gtest/gtest.h>

#include <fstream>

#include "acquire/FrameAnalysis.h"
#include "core/Rounding.h"
#include "session/IndicatorPresenter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

// Indicators 1 to 4 share one position (the main scale, one per tint), 5 is the main pointer, 6, 7
// and 10 share the cross position, and 8 and 9 are the left and right pointers.
TEST(AngleIndicators, LayoutAtTwoFrameSizes)
{
    const struct {
        int32_t width, height;
        int32_t mainW, mainH, mainPointerW, side, zone, crossPointerW;
        OverlayPosition main, mainPointer, cross, left, right;
    } cases[] = {
        {720, 576, 40, 374, 31, 81, 16, 12, {673, 101}, {677, 387}, {632, 6}, {635, 47}, {698, 26}},
        {640, 480, 35, 312, 26, 67, 13, 9, {599, 84}, {603, 339}, {567, 5}, {570, 39}, {622, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const IndicatorLayout l = ComputeIndicatorLayout(c.width, c.height);
        EXPECT_EQ(l.MainWidth, c.mainW);
        EXPECT_EQ(l.MainHeight, c.mainH);
        EXPECT_EQ(l.MainPointerWidth, c.mainPointerW);
        EXPECT_EQ(l.CrossSide, c.side);
        EXPECT_EQ(l.CrossZoneWidth, c.zone);
        EXPECT_EQ(l.CrossPointerWidth, c.crossPointerW);
        // Positions is zero-based while indicator numbers start at 1.
        const auto at = [&](int32_t n) { return l.Positions[static_cast<size_t>(n - 1)]; };
        for (int32_t n : {1, 2, 3, 4}) {
            EXPECT_EQ(at(n).Left, c.main.Left);
            EXPECT_EQ(at(n).Top, c.main.Top);
        }
        EXPECT_EQ(at(5).Left, c.mainPointer.Left);
        EXPECT_EQ(at(5).Top, c.mainPointer.Top);
        for (int32_t n : {6, 7, 10}) {
            EXPECT_EQ(at(n).Left, c.cross.Left);
            EXPECT_EQ(at(n).Top, c.cross.Top);
        }
        EXPECT_EQ(at(8).Left, c.left.Left);
        EXPECT_EQ(at(8).Top, c.left.Top);
        EXPECT_EQ(at(9).Left, c.right.Left);
        EXPECT_EQ(at(9).Top, c.right.Top);
    }
}

struct IndicatorFixture : ::testing::Test {
    Scanner scanner;
    void SetUp() override
    {
        scanner.scan.FrameWidth = 720;
        scanner.scan.FrameHeight = 576;
        scanner.video.VideoLive = true;
        SetScanAngleBand(scanner.acquire, kBandWide); // upper 0.9, lower 0.4, cross 0.6
    }
    // Takes the 1-based indicator number, as Enabled does.
    const ImageOverlay& Overlay(int32_t n) const { return scanner.overlay.Indicators.Overlay(n); }
    std::vector<int32_t> Enabled() const
    {
        std::vector<int32_t> on;
        for (int32_t n = 1; n <= kIndicatorCount; ++n)
            if (Overlay(n).Enabled)
                on.push_back(n);
        return on;
    }
};

TEST_F(IndicatorFixture, PicturesFollowTheLayoutRules)
{
    DrawAngleIndicators(scanner);
    const AngleIndicatorState& s = scanner.overlay.Indicators;
    ASSERT_TRUE(s.Built);
    // Picture 4 is the green-tinted main scale, sized by the layout's 40 x 374 for this frame.
    const IndicatorPicture& green = s.Picture(4);
    ASSERT_EQ(green.Width, 40);
    ASSERT_EQ(green.Height, 374);
    EXPECT_EQ(green.At(20, 120), 0x208020u); // base, green tint
    EXPECT_EQ(green.At(0, 10), 0x60C060u);   // lighter frame
    EXPECT_EQ(green.At(0, 0), 0u);           // black corners
    EXPECT_EQ(green.At(39, 373), 0u);
    // With 40 columns, 65 % to 75 % covers columns 26 to 30 on the middle row 187 (374 / 2);
    // column 25 stays base.
    EXPECT_EQ(green.At(26, 187), 0xC4C4C4u); // middle tick, 65 % .. 75 % of the width
    EXPECT_EQ(green.At(30, 187), 0xC4C4C4u);
    EXPECT_EQ(green.At(25, 187), 0x208020u);
    // Band zones: rows 75 .. 167 (0.5 x 374 x 0.4 = 74.8, 0.5 x 374 x 0.9 = 168.3) and their
    // mirror image 206 .. 298, columns 4 .. 35.
    EXPECT_EQ(green.At(4, 75), 0x60C060u);
    EXPECT_EQ(green.At(4, 74), 0x208020u);
    EXPECT_EQ(green.At(35, 167), 0x60C060u);
    EXPECT_EQ(green.At(35, 168), 0x208020u);
    // The lower zone mirrors the upper about the middle: row r maps to 373 - r, so 75..167 becomes
    // 206..298.
    EXPECT_EQ(green.At(10, 206), 0x60C060u);
    EXPECT_EQ(green.At(10, 298), 0x60C060u);
    EXPECT_EQ(green.At(10, 299), 0x208020u);
    EXPECT_EQ(s.Picture(1).At(20, 120), 0x202020u);
    EXPECT_EQ(s.Picture(2).At(20, 120), 0x802020u);
    EXPECT_EQ(s.Picture(3).At(20, 120), 0x202080u);

    const IndicatorPicture& cross = s.Picture(7);
    ASSERT_EQ(cross.Width, 81);
    ASSERT_EQ(cross.Height, 81);
    // The centre cross runs along column 40 and row 40, the middle of 81.
    EXPECT_EQ(cross.At(40, 10), 0xC4C4C4u); // the centre cross
    EXPECT_EQ(cross.At(30, 40), 0xC4C4C4u);
    EXPECT_EQ(cross.At(5, 40), 0x802020u);
    // Zones of 0.6 x 81 = 49 rows from row (1 - 0.6) x 0.5 x 81 = 16, 16 columns wide.
    EXPECT_EQ(cross.At(1, 16), 0xC06060u);
    // Row 64 is the last of the 49 zone rows starting at 16; row 15, just above, is base red.
    EXPECT_EQ(cross.At(16, 64), 0xC06060u);
    EXPECT_EQ(cross.At(79, 30), 0xC06060u);
    EXPECT_EQ(cross.At(8, 15), 0x802020u);

    // The two side pointers are 12 x 2 bars, matching the layout's CrossPointerWidth of 12.
    for (int32_t n : {8, 9}) {
        EXPECT_EQ(s.Picture(n).Width, 12);
        EXPECT_EQ(s.Picture(n).Height, 2);
        EXPECT_EQ(s.Picture(n).At(0, 0), 0x60FF60u);
    }
    // The main pointer picture takes MainPointerWidth, 31 at this frame size.
    EXPECT_EQ(s.Picture(5).Width, 31);
    EXPECT_EQ(s.Picture(5).At(30, 1), 0x808080u);
    // Frame analysis places the pointers by the scale heights.
    EXPECT_EQ(scanner.acquire.Indicators.main_pointer_height_px, 374);
    EXPECT_EQ(scanner.acquire.Indicators.cross_scale_height_px, 81);
}

TEST_F(IndicatorFixture, PlacingHidingAndFreeing)
{
    // Without live video, Draw builds nothing, so Place has nothing to install.
    scanner.video.VideoLive = false;
    DrawAngleIndicators(scanner); // only with a video source
    PlaceAngleIndicators(scanner);
    EXPECT_FALSE(scanner.overlay.Indicators.Built);
    EXPECT_FALSE(Overlay(1).Installed);

    scanner.video.VideoLive = true;
    DrawAngleIndicators(scanner);
    EXPECT_FALSE(Overlay(1).Installed); // built, not yet placed
    PlaceAngleIndicators(scanner);
    EXPECT_TRUE(Overlay(10).Installed);
    // Installed overlays are fully opaque but stay disabled until a session starts.
    EXPECT_EQ(Overlay(10).Alpha, 255);
    EXPECT_TRUE(Enabled().empty()); // no session yet

    scanner.acquire.ScanSessionActive = true;
    PlaceAngleIndicators(scanner);
    // Before any frame has been analysed, only the grey main scale 1 and the cross 6 show.
    EXPECT_EQ(Enabled(), (std::vector<int32_t>{1, 6}));

    // Moves overlay 8 to top 70; turning hidden graphics off runs placement again, which puts it
    // back at its layout top of 47.
    ShowIndicatorOverlay(scanner, 8, 70);
    EXPECT_EQ(Overlay(8).Top, 70);
    ToggleHideGraphics(scanner); // on
    EXPECT_TRUE(scanner.acquire.HideGraphics);
    EXPECT_TRUE(Enabled().empty());
    ToggleHideGraphics(scanner); // off: placed anew
    EXPECT_FALSE(scanner.acquire.HideGraphics);
    EXPECT_EQ(Enabled(), (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(Overlay(8).Top, 47);

    // A paused session disables every overlay on the next placement.
    scanner.acquire.ScanPaused = true;
    PlaceAngleIndicators(scanner);
    EXPECT_TRUE(Enabled().empty());

    // A band change redraws only while a session runs.
    const uint32_t wideZone = scanner.overlay.Indicators.Picture(4).At(4, 75);
    SetScanAngleBand(scanner.acquire, kBandNarrow);
    scanner.acquire.ScanSessionActive = false;
    OnScanAngleBandChanged(scanner);
    EXPECT_EQ(scanner.overlay.Indicators.Picture(4).At(4, 75), wideZone);
    scanner.acquire.ScanSessionActive = true;
    OnScanAngleBandChanged(scanner);
    EXPECT_NE(scanner.overlay.Indicators.Picture(4).At(4, 75), wideZone);
    EXPECT_TRUE(Overlay(4).Installed);

    FreeAngleIndicators(scanner);
    EXPECT_FALSE(scanner.overlay.Indicators.Built);
    EXPECT_FALSE(Overlay(1).Installed);
    ShowIndicatorOverlay(scanner, 1, std::nullopt); // nothing installed: nothing shows
    EXPECT_TRUE(Enabled().empty());
}

// Same counting player as in the alert tests, keeping the played bytes as a vector.
struct CountingPlayer : SoundPlayer {
    void PlayLooping(const std::vector<uint8_t>& wav) override
    {
        ++plays;
        bytes = wav;
    }
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
    std::vector<uint8_t> bytes;
};

TEST_F(IndicatorFixture, PresenterReceivesTheFrameEventsCalls)
{
    testing::TempFolder folder;
    scanner.acquire.DataFolder = folder.Path() + "/";
    std::filesystem::create_directories(folder.path() / "data");
    // The default sound file must exist so the alert started by the presenter has something to
    // play.
    std::ofstream(folder.path() / "data" / "snr0") << "RIFF";
    CountingPlayer player;
    AlertSound sound(scanner, player);
    IndicatorPresenter presenter(scanner, sound);
    DrawAngleIndicators(scanner);
    scanner.acquire.ScanSessionActive = true;
    scanner.acquire.SweepDirection = kSweepVertical;
    PlaceAngleIndicators(scanner);

    // In band: the green scale, the sound, the pointers where the formulas put them.
    scanner.acquire.LaserPlaneNormal = {0.1, 0.6, 0.8};
    const uint64_t overlays = scanner.revisions.overlays;
    UpdateAngleIndicators(scanner.acquire, 576, presenter);
    // In band the green scale 4 replaces 1, and the pointers 5, 8, 9 and indicator 10 show.
    EXPECT_EQ(Enabled(), (std::vector<int32_t>{4, 5, 8, 9, 10}));
    // Main top 101 plus 0.6 times 187 (half of the 374-row scale) rounded half up: 101 + 112 =
    // 213.
    EXPECT_EQ(Overlay(5).Top, 101 + RoundHalfUp(0.6 * 187)); // inside the band zone of the scale
    // Cross top 6 plus 41 minus 0.1 times 40.5 (half of 81) rounded: 6 + 41 - 4 = 43.
    EXPECT_EQ(Overlay(8).Top, 6 + 41 - RoundHalfUp(0.1 * 40.5));
    EXPECT_EQ(player.plays, 1);
    // The overlays revision rises so a view knows the overlays changed.
    EXPECT_GT(scanner.revisions.overlays, overlays);
    UpdateAngleIndicators(scanner.acquire, 576, presenter); // still in band: not restarted
    EXPECT_EQ(player.plays, 1);

    // With 0.95, beyond the wide band's upper 0.9, the red scale 2 shows and the alert stops once.
    scanner.acquire.LaserPlaneNormal = {0.0, 0.95, 0.31};
    UpdateAngleIndicators(scanner.acquire, 576, presenter);
    EXPECT_EQ(Enabled(), (std::vector<int32_t>{2, 5, 8, 9, 10}));
    EXPECT_EQ(player.stops, 1);

    FreeAngleIndicators(scanner);
    EXPECT_FALSE(scanner.overlay.Indicators.Built);
}

} // namespace
} // namespace orvan
