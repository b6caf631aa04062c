/*
 * Checks the video overlay's mouse handling and its list of shapes to draw: dragging out a scan
 * area, hot corner handles, Alt-click picking of marker lines, the hover label, laser dots and
 * when the context menu may open. Each test drives VideoMouseDown, VideoMouseMove and VideoMouseUp
 * (or PickOnVideoRelease) against one Scanner and a RecordingReporter. It then checks Scanner
 * fields, the reporter's status texts, or the list from VideoOverlayShapes. That list is compared
 * by index, so the tests depend on its drawing order. SetUp gives every test live video,
 * arrangement 2, a 640 by 480 frame and sweep direction 0.
 */
#include "session/VideoOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "session/MarkerPicking.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

// A plain left-button event; the empty braces leave every KeyModifiers flag false.
VideoMouseEvent Left(int32_t x, int32_t y)
{
    return {x, y, MouseButton::Left, {}};
}

// Left button with the third KeyModifiers flag set, the same flag the Click table below uses for
// Alt.
VideoMouseEvent AltLeft(int32_t x, int32_t y)
{
    return {x, y, MouseButton::Left, KeyModifiers{false, false, true}};
}

struct OverlayFixture : ::testing::Test {
    Scanner scanner;
    RecordingReporter reporter;
    // Live video is required: without it PressSelectArea does nothing and mouse moves leave the
    // hover label alone.
    void SetUp() override
    {
        scanner.video.VideoLive = true;
        scanner.video.ViewArrangement = 2;
        scanner.scan.FrameWidth = 640;
        scanner.scan.FrameHeight = 480;
        ChangeSweepDirection(scanner, 0);
    }
    // One intermediate move at the integer midpoint, e.g. (400,300) to (120,80) passes (260,190),
    // so the handlers see a real drag before the release.
    void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        VideoMouseDown(scanner, Left(x1, y1));
        VideoMouseMove(scanner, reporter, Left((x1 + x2) / 2, (y1 + y2) / 2));
        VideoMouseMove(scanner, reporter, Left(x2, y2));
        VideoMouseUp(scanner, reporter, Left(x2, y2));
    }
    // For each marker i, two Alt-left releases pick A at (x, 50) and B at (x + 2, 400), then
    // SetMarker stores that picked line as marker i.
    void MarkAll()
    {
        const int32_t xs[] = {100, 300, 500};
        for (int32_t i = 0; i < 3; ++i) {
            PickOnVideoRelease(scanner, reporter, AltLeft(xs[i], 50));
            PickOnVideoRelease(scanner, reporter, AltLeft(xs[i] + 2, 400));
            ASSERT_TRUE(SetMarker(scanner, reporter, i));
        }
    }
    // Rebuilds the shape list on every call, so the count reflects the scanner's state at that
    // moment.
    size_t Count(OverlayShapeKind kind, uint32_t colour) const
    {
        const auto shapes = VideoOverlayShapes(scanner);
        return static_cast<size_t>(std::count_if(shapes.begin(), shapes.end(), [&](const OverlayShape& s) {
            return s.Kind == kind && s.Colour == colour;
        }));
    }
};

TEST_F(OverlayFixture, SelectAreaDraggedBackwardsAndUnselected)
{
    PressSelectArea(scanner, reporter);
    EXPECT_TRUE(scanner.overlay.AreaSelectArmed);
    EXPECT_TRUE(scanner.overlay.SelectAreaBold);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Select Scan Region, Left Mouse Click Drag");

    Drag(400, 300, 120, 80); // bottom right to top left: kept as dragged
    const ScanArea& a = scanner.acquire.Area;
    EXPECT_EQ(a.X1, 400);
    EXPECT_EQ(a.Y1, 300);
    EXPECT_EQ(a.X2, 120);
    EXPECT_EQ(a.Y2, 80);
    EXPECT_TRUE(scanner.overlay.AreaSelected);
    EXPECT_FALSE(scanner.overlay.AreaSelectArmed);
    EXPECT_FALSE(scanner.overlay.AreaDragging);
    EXPECT_FALSE(scanner.overlay.SelectAreaBold);
    EXPECT_EQ(scanner.overlay.SelectAreaCaption, "Unselect Area");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Region Selected");
    EXPECT_EQ(reporter.LastStatus(StatusField::MousePosition), "X:120 Y:80");

    const auto shapes = VideoOverlayShapes(scanner);
    ASSERT_FALSE(shapes.empty());
    // The area outline is drawn first and keeps the corners in the order they were dragged.
    EXPECT_EQ(shapes[0], (OverlayShape{OverlayShapeKind::AreaOutline, 400, 300, 120, 80, 0, 1}));

    // A second press while an area is selected clears it; the cleared coordinates read as -1.
    PressSelectArea(scanner, reporter);
    EXPECT_TRUE(scanner.acquire.Area.None());
    EXPECT_EQ(scanner.acquire.Area.Y2, -1);
    EXPECT_FALSE(scanner.overlay.AreaSelected);
    EXPECT_EQ(scanner.overlay.SelectAreaCaption, "Select Area");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "");
}

TEST_F(OverlayFixture, SelectAreaWithoutVideoOrAnUnarmedDragDoesNothing)
{
    scanner.video.VideoLive = false;
    // The page revision is kept to show that a press without live video marks nothing for redraw.
    const uint64_t page = scanner.revisions.page;
    PressSelectArea(scanner, reporter);
    EXPECT_FALSE(scanner.overlay.AreaSelectArmed);
    EXPECT_TRUE(reporter.status.empty());
    EXPECT_EQ(scanner.revisions.page, page);

    scanner.video.VideoLive = true;
    Drag(300, 300, 350, 350); // not armed: no area
    EXPECT_TRUE(scanner.acquire.Area.None());
    EXPECT_FALSE(scanner.overlay.AreaSelected);

    // Armed, but with the 3D view large a press starts no drag.
    PressSelectArea(scanner, reporter);
    // Arrangement 1 is the large 3D view, where the video takes no drags.
    scanner.video.ViewArrangement = 1;
    Drag(300, 300, 350, 350);
    EXPECT_TRUE(scanner.acquire.Area.None());
    EXPECT_TRUE(scanner.overlay.AreaSelectArmed);
}

TEST_F(OverlayFixture, HotCornersAreCheckedInOrderAndDragTheirCorner)
{
    // No area: the handles sit at (-1, -1) and light up, but a drag near them makes no area.
    VideoMouseMove(scanner, reporter, Left(2, 3));
    // With no area all four corners sit at (-1, -1), so (2, 3) is within reach of corner 1, the
    // first one checked.
    EXPECT_EQ(scanner.overlay.HotCorner, 1);
    VideoMouseDown(scanner, Left(2, 3));
    VideoMouseMove(scanner, reporter, Left(4, 5));
    VideoMouseUp(scanner, reporter, Left(4, 5));
    EXPECT_TRUE(scanner.acquire.Area.None());
    EXPECT_EQ(scanner.acquire.Area.X2, -1);

    PressSelectArea(scanner, reporter);
    Drag(100, 100, 110, 200); // corners 1 (100,100) and 4 (110,100) lie 10 px apart
    // (106, 104) is within 6 px of both corner 1 and corner 4: corner 1 comes first.
    VideoMouseMove(scanner, reporter, Left(106, 104));
    EXPECT_EQ(scanner.overlay.HotCorner, 1);
    // Reach is measured per axis: at (107, 104) x is 7 from corner 1, out of reach, while corner 4
    // is 3 and 4 away.
    VideoMouseMove(scanner, reporter, Left(107, 104));
    EXPECT_EQ(scanner.overlay.HotCorner, 4);
    VideoMouseMove(scanner, reporter, Left(104, 198));
    EXPECT_EQ(scanner.overlay.HotCorner, 2); // 2 (110,200) before 3 (100,200)
    VideoMouseMove(scanner, reporter, Left(300, 300));
    EXPECT_EQ(scanner.overlay.HotCorner, -1);

    // The hot corner's handle is white; the others grey.
    VideoMouseMove(scanner, reporter, Left(101, 201));
    // At (101, 201) only corner 3 (100, 200) is in reach; corner 2 (110, 200) is 9 away in x.
    ASSERT_EQ(scanner.overlay.HotCorner, 3);
    const auto shapes = VideoOverlayShapes(scanner);
    ASSERT_GE(shapes.size(), 5u);
    // Index 0 is the outline and indices 1 to 4 are the handles of corners 1 to 4, so corner 3's
    // handle sits at index 3.
    EXPECT_EQ(shapes[3], (OverlayShape{OverlayShapeKind::Dot, 100, 200, 100, 200, kHotHandleWhite, 6}));
    EXPECT_EQ(shapes[1].Colour, kHandleGrey);

    // Pressing and moving drags corner 3 (X1, Y2); the corner is found anew at every move,
    // so it follows only while each step stays within reach.
    VideoMouseDown(scanner, Left(101, 201));
    // Each step moves at most 4 px per axis, e.g. (101,201) to (97,204), so the corner stays
    // within the 6 px reach of the pointer.
    for (auto [x, y] : {std::pair{97, 204}, std::pair{93, 208}, std::pair{90, 212}})
        VideoMouseMove(scanner, reporter, Left(x, y));
    VideoMouseMove(scanner, reporter, Left(70, 240)); // too far in one step: left behind
    VideoMouseUp(scanner, reporter, Left(70, 240));
    EXPECT_EQ(scanner.acquire.Area.X1, 90);
    EXPECT_EQ(scanner.acquire.Area.Y2, 212);
    EXPECT_EQ(scanner.acquire.Area.X2, 110);
    EXPECT_EQ(scanner.acquire.Area.Y1, 100);
    EXPECT_FALSE(scanner.overlay.MouseButtonDown);
    // With the button up, moves only update the hot corner and change no coordinates.
    VideoMouseMove(scanner, reporter, Left(95, 235)); // released: the corner stays
    EXPECT_EQ(scanner.acquire.Area.X1, 90);
}

TEST_F(OverlayFixture, DrawingOrderAndWhatIsLeftOut)
{
    MarkAll();
    PickOnVideoRelease(scanner, reporter, AltLeft(20, 30));
    PickOnVideoRelease(scanner, reporter, AltLeft(40, 60));
    auto shapes = VideoOverlayShapes(scanner);
    // No area: no outline, the four handles at (-1, -1); the connected line with its handle,
    // the first point's handle, then each marker's line and two handles.
    ASSERT_EQ(shapes.size(), 4u + 3u + 9u);
    EXPECT_EQ(shapes[0], (OverlayShape{OverlayShapeKind::Dot, -1, -1, -1, -1, kHandleGrey, 6}));
    EXPECT_EQ(shapes[4], (OverlayShape{OverlayShapeKind::Line, 20, 30, 40, 60, kMarkerLineRed, 1}));
    // A picked point's handle is a square running 3 px either side of the point, here around (40,
    // 60).
    EXPECT_EQ(shapes[5], (OverlayShape{OverlayShapeKind::Handle, 37, 57, 43, 63, 0, 1}));
    EXPECT_EQ(shapes[6], (OverlayShape{OverlayShapeKind::Handle, 17, 27, 23, 33, 0, 1}));
    EXPECT_EQ(shapes[7], (OverlayShape{OverlayShapeKind::Line, 100, 50, 102, 400, kMarkerLineRed, 1}));
    // The last shape is marker 2's B handle around (502, 400).
    EXPECT_EQ(shapes[15], (OverlayShape{OverlayShapeKind::Handle, 499, 397, 505, 403, 0, 1}));

    scanner.video.ViewArrangement = 1; // 3D view large
    EXPECT_TRUE(VideoOverlayShapes(scanner).empty());
    scanner.video.ViewArrangement = 2;
    // Hiding graphics empties the list even with the video view shown.
    scanner.acquire.HideGraphics = true;
    EXPECT_TRUE(VideoOverlayShapes(scanner).empty());
}

TEST_F(OverlayFixture, LaserDotsOnlyWhileThePausedSessionHasAGrid)
{
    // Profile values are rounded to pixels: column 10's 100.5 becomes the dot (10, 101), and row
    // 7's 33.49 becomes (33, 7); cells with a 0 flag are skipped.
    ASSERT_TRUE(AllocateScanGrid(scanner.scan, 640 + GridMargin, 480 + GridMargin));
    auto& g = scanner.scan.grid;
    g.ColumnProfile[10] = ProfileCell{100.5, 1};
    g.ColumnProfile[11] = ProfileCell{101.2, 0}; // not found this frame
    g.RowProfile[7] = ProfileCell{33.49, 1};
    scanner.acquire.GridReady = true;
    scanner.acquire.ScanSessionActive = true;
    // Laser dots need the session to be paused as well as a ready grid.
    EXPECT_EQ(Count(OverlayShapeKind::Dot, kLaserDotGreen), 0u); // running

    scanner.acquire.ScanPaused = true;
    const auto shapes = VideoOverlayShapes(scanner);
    std::vector<OverlayShape> dots;
    std::copy_if(shapes.begin(), shapes.end(), std::back_inserter(dots),
                 [](const OverlayShape& s) { return s.Colour == kLaserDotGreen; });
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0], (OverlayShape{OverlayShapeKind::Dot, 10, 101, 10, 101, kLaserDotGreen, 2}));
    EXPECT_EQ(dots[1], (OverlayShape{OverlayShapeKind::Dot, 33, 7, 33, 7, kLaserDotGreen, 2}));

    scanner.acquire.GridReady = false;
    EXPECT_EQ(Count(OverlayShapeKind::Dot, kLaserDotGreen), 0u);
}

TEST_F(OverlayFixture, HoverLabelNamesTheLaterOfTwoNearMarkerPoints)
{
    MarkAll(); // A points at (100|300|500, 50), B at (102|302|502, 400)
    VideoMouseMove(scanner, reporter, Left(600, 200));
    const TextOverlay& label = scanner.overlay.HoverLabel;
    EXPECT_FALSE(label.Enabled);
    EXPECT_EQ(label.Font, "Verdana");
    EXPECT_EQ(label.Size_pt, 8); // 0.012 x 640 = 7.68
    EXPECT_EQ(label.Left, 512);
    EXPECT_EQ(label.Top, 5);
    EXPECT_EQ(label.Colour, 0x66FF66u);

    // (303, 53) is 3 px from marker 1's A at (300, 50) on each axis, so the label names it.
    VideoMouseMove(scanner, reporter, Left(303, 53));
    EXPECT_TRUE(label.Enabled);
    EXPECT_EQ(label.Text, "Marker Middle 2A");
    VideoMouseMove(scanner, reporter, Left(304, 53)); // 4 px away
    EXPECT_FALSE(label.Enabled);

    // Marker 0's B moved next to marker 1's A: within 3 px of both, the later (2A) wins.
    scanner.markers.MarkerLines[0].XB = 299;
    scanner.markers.MarkerLines[0].YB = 48;
    VideoMouseMove(scanner, reporter, Left(300, 50));
    EXPECT_EQ(label.Text, "Marker Middle 2A");
    // Point B of the same marker on top of A: B comes later.
    scanner.markers.MarkerLines[2].XB = 501;
    scanner.markers.MarkerLines[2].YB = 51;
    // Marker names follow the sweep direction; after this change the third marker is called
    // Bottom.
    ChangeSweepDirection(scanner, 1);
    VideoMouseMove(scanner, reporter, Left(500, 50));
    EXPECT_EQ(label.Text, "Marker Bottom 3B");

    // No video source: the label is left as it was.
    scanner.video.VideoLive = false;
    VideoMouseMove(scanner, reporter, Left(10, 10));
    EXPECT_TRUE(label.Enabled);
}

TEST_F(OverlayFixture, ContextMenuAndPickingThroughTheMouseHandlers)
{
    // An Alt right press does not arm the automatic popup; a plain right press does, and any later
    // move disarms it.
    VideoMouseEvent altRight{60, 70, MouseButton::Right, KeyModifiers{false, false, true}};
    VideoMouseDown(scanner, altRight);
    EXPECT_FALSE(scanner.overlay.ContextMenuAutoPopup);
    VideoMouseDown(scanner, {60, 70, MouseButton::Right, {}});
    EXPECT_TRUE(scanner.overlay.ContextMenuAutoPopup);
    VideoMouseMove(scanner, reporter, Left(61, 71));
    EXPECT_FALSE(scanner.overlay.ContextMenuAutoPopup);

    // A pick made on release must bump the overlays revision so the new point gets drawn.
    const uint64_t overlays = scanner.revisions.overlays;
    VideoMouseDown(scanner, AltLeft(60, 70));
    VideoMouseUp(scanner, reporter, AltLeft(60, 70));
    EXPECT_TRUE(scanner.markerPage.FirstPointSelected);
    EXPECT_GT(scanner.revisions.overlays, overlays);
    // Releasing Alt-right drops the first point that was just picked.
    VideoMouseUp(scanner, reporter, altRight);
    EXPECT_FALSE(scanner.markerPage.FirstPointSelected);
}

} // namespace
} // namespace orvan

namespace orvan {
namespace {

// A click (press, then release) on the video, as the mouse handlers see it.
struct Click {
    // Which button is pressed and released.
    MouseButton button;
    // When set, the third KeyModifiers flag is set, as in AltLeft.
    bool alt;
};

struct PickCase {
    const char* name;
    int32_t arrangement;
    std::vector<Click> clicks;
    bool lastMenuAllowed; // the context menu may open on the last click
    bool firstPoint;
    bool connected;
    size_t redLines; // lines drawn for the picked line (no marker is set)
};

// Each case plays its clicks from an empty marker page and checks the menu answer for the last
// click, the picked line's state and how many red lines are drawn.
TEST_F(OverlayFixture, AltRightClickCancelsThePickedLineAndKeepsTheMenuShut)
{
    const MouseButton L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;
    const PickCase cases[] = {
        {"plain right click opens the menu", 2, {{R, false}}, true, false, false, 0},
        {"alt left picks the first point", 2, {{L, true}}, true, true, false, 0},
        {"two alt lefts connect the line", 2, {{L, true}, {L, true}}, true, true, true, 1},
        {"alt right after a connected line cancels it", 2, {{L, true}, {L, true}, {R, true}}, false,
         false, false, 0},
        {"alt right after the first point cancels it", 2, {{L, true}, {R, true}}, false, false, false, 0},
        {"alt right with nothing picked leaves nothing", 2, {{R, true}}, false, false, false, 0},
        {"right click without alt keeps the line", 2, {{L, true}, {L, true}, {R, false}}, true, true,
         true, 1},
        {"alt middle connects like a left", 2, {{L, true}, {M, true}}, true, true, true, 1},
        {"picking after a cancel starts again", 2, {{L, true}, {L, true}, {R, true}, {L, true}}, true,
         true, false, 0},
        {"3D view large: alt right is an ordinary menu click", 1, {{R, true}}, true, false, false, 0},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with nothing picked, so results from earlier cases cannot leak in.
        scanner.markerPage = MarkerPage{};
        scanner.video.ViewArrangement = c.arrangement;
        // x moves 50 px per click and y is twice x, so successive picks land on distinct points.
        int32_t x = 100;
        bool menu = true;
        for (const Click& click : c.clicks) {
            const VideoMouseEvent e{x, 2 * x, click.button, KeyModifiers{false, false, click.alt}};
            VideoMouseDown(scanner, e);
            menu = VideoContextMenuAllowed(scanner, e);
            // The press must already have set the automatic popup to the same answer the menu
            // check gives.
            EXPECT_EQ(scanner.overlay.ContextMenuAutoPopup, menu);
            VideoMouseUp(scanner, reporter, e);
            x += 50;
        }
        EXPECT_EQ(menu, c.lastMenuAllowed);
        EXPECT_EQ(scanner.markerPage.FirstPointSelected, c.firstPoint);
        EXPECT_EQ(scanner.markerPage.LineConnected, c.connected);
        // Arrangement 1 draws no shapes at all, so the view is put back to 2 before red lines are
        // counted.
        scanner.video.ViewArrangement = 2;
        EXPECT_EQ(Count(OverlayShapeKind::Line, kMarkerLineRed), c.redLines);
    }
}

} // namespace
} // namespace orvan
