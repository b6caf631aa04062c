#include "session/SurfaceCommands.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingReporter.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan {
namespace {

using testing::Cell;
using testing::MakeScanner;
using testing::RecordingReporter;
using testing::SetPoint;

struct ClipCase {
    const char* name;
    ClipSide side; // the limit changed from its reset value (Reset: none)
    int32_t limit;
    int32_t x, y;
    double z;
    bool kept;
};

TEST(ApplyClip, KeepsOnlyPointsStrictlyInsideTheBox)
{
    const int32_t w = 720, h = 120;
    const ClipCase cases[] = {
        {"reset limits keep an ordinary point", ClipSide::Reset, 0, 300, 50, 10, true},
        {"column 0 is on the left limit", ClipSide::Reset, 0, 0, 50, 10, false},
        {"row 0 is never examined", ClipSide::Reset, 0, 0, 0, 5000, true},
        {"last row and column are kept", ClipSide::Reset, 0, w - 1, h - 1, 0, true},
        {"depth rounding to FrameWidth", ClipSide::Reset, 0, 300, 50, 719.5, false},
        {"depth just below", ClipSide::Reset, 0, 300, 50, 719.49, true},
        {"depth -FrameWidth", ClipSide::Reset, 0, 300, 50, -720, false},
        {"depth -720.7 rounds toward zero to -720", ClipSide::Reset, 0, 300, 50, -720.7, false},
        {"depth -719.9 rounds toward zero to -719", ClipSide::Reset, 0, 300, 50, -719.9, true},
        {"Top 100 removes row 100", ClipSide::Top, 100, 300, 100, 0, false},
        {"Top 100 keeps row 101", ClipSide::Top, 100, 300, 101, 0, true},
        {"Bottom 110 removes row 110", ClipSide::Bottom, 110, 300, 110, 0, false},
        {"Bottom 110 keeps row 109", ClipSide::Bottom, 110, 300, 109, 0, true},
        {"Front 50 removes depth 49.5", ClipSide::Front, 50, 300, 50, 49.5, false},
        {"Front 50 keeps depth 49.49", ClipSide::Front, 50, 300, 50, 49.49, true},
        {"Back -20 removes depth -20", ClipSide::Back, -20, 300, 50, -20, false},
        {"Back -20 keeps depth -19.5", ClipSide::Back, -20, 300, 50, -19.5, true},
        {"Left 10 removes column 10", ClipSide::Left, 10, 10, 50, 0, false},
        {"Right 400 keeps column 399", ClipSide::Right, 400, 399, 50, 0, true},
        {"Right 400 removes column 400", ClipSide::Right, 400, 400, 50, 0, false},
    };
    for (const auto& c : cases) {
        Scanner s = MakeScanner(w, h);
        if (int32_t* limit = ClipLimitOfSide(s.surfaceEdit.Clip, c.side))
            *limit = c.limit;
        SetPoint(s.scan, c.x, c.y, c.z);
        const size_t i = Cell(s.scan, c.x, c.y);
        s.scan.grid.X[i] = c.x + 0.375;
        s.scan.grid.Y[i] = c.y - 0.25;
        s.scan.grid.TexR[i] = 200;
        s.scan.grid.FilledAlongY[i] = 1;
        RecordingReporter r;
        ApplyClip(s, r);
        EXPECT_EQ(s.scan.grid.X[i] != NoValue, c.kept) << c.name;
        EXPECT_EQ(s.scan.grid.Z[i] != NoValue, c.kept) << c.name;
        EXPECT_EQ(s.scan.grid.TexR[i], 200) << c.name; // colours and flags stay
        EXPECT_EQ(s.scan.grid.FilledAlongY[i], 1) << c.name;
        EXPECT_TRUE(s.view.ViewDirty);

        // Undo brings the point back exactly, sub-pixel coordinates included.
        UndoClip(s, r);
        EXPECT_EQ(s.scan.grid.X[i], c.x + 0.375) << c.name;
        EXPECT_EQ(s.scan.grid.Y[i], c.y - 0.25) << c.name;
        EXPECT_EQ(s.scan.grid.Z[i], c.z) << c.name;
    }
}

TEST(ApplyClip, RebuildsTheSurfaceOnlyInSurfaceMode)
{
    for (int32_t mode : {2, kRenderModeSurface}) {
        Scanner s = MakeScanner(100, 80);
        s.view.RenderMode = mode;
        for (int32_t y = 10; y < 20; ++y)
            for (int32_t x = 10; x < 20; ++x)
                SetPoint(s.scan, x, y, 1);
        s.surfaceEdit.Clip.ColMax = 15;
        RecordingReporter r;
        ApplyClip(s, r);
        EXPECT_EQ(r.begins, mode == kRenderModeSurface ? 1 : 0);
        if (mode == kRenderModeSurface) {
            EXPECT_EQ(s.surfaceEdit.TriangleCount, 4 * 9 * 2); // columns 10..13 keep a quad
        }
    }
}

TEST(ClipSide, SelectionSetsRangeAndPosition)
{
    const int32_t w = 720, h = 576;
    ClipLimits limits = ResetClipLimits(w, h);
    limits.RowMin = 12;
    limits.ColMax = 600;
    ClipSlider slider;
    const struct {
        ClipSide side;
        int32_t min, max, position;
    } steps[] = {
        {ClipSide::Top, 0, h, 12},
        {ClipSide::Bottom, 0, h, h},
        {ClipSide::Back, -w, w, -w},
        {ClipSide::Front, -w, w, w},
        {ClipSide::Left, -w, w, 0},   // the minimum stays -FrameWidth once Back or Front was chosen
        {ClipSide::Right, -w, w, 600},
        {ClipSide::Top, -w, h, 12},
    };
    for (const auto& st : steps) {
        SelectClipSide(limits, slider, st.side, w, h);
        EXPECT_EQ(slider.Min, st.min) << static_cast<int>(st.side);
        EXPECT_EQ(slider.Max, st.max) << static_cast<int>(st.side);
        EXPECT_EQ(slider.Position, st.position) << static_cast<int>(st.side);
    }
    EXPECT_EQ(SetClipPosition(limits, slider, 40), "Clip 40");
    EXPECT_EQ(limits.RowMin, 40);
    SelectClipSide(limits, slider, ClipSide::Reset, w, h);
    EXPECT_EQ(limits.RowMin, 0);
    EXPECT_EQ(limits.ColMax, w);
    EXPECT_EQ(limits.ZMin, -w);
    EXPECT_EQ(slider.Position, 40); // the slider is left alone
    EXPECT_EQ(SetClipPosition(limits, slider, 7), "Clip 7"); // Reset edits no limit
    EXPECT_EQ(limits.RowMin, 0);
}

} // namespace
} // namespace orvan
