/*
 * Turns mouse events on the video display into edits of scanner.acquire.Area and scanner.overlay,
 * and builds the shape list drawn over each frame. An area drag starts only after "Select Area"
 * arms it and the left button goes down in the video-large arrangement (ViewArrangement 2). Moves
 * then stretch the second corner, and the release ends the drag and marks the area selected. With
 * the button held and no drag, moves carry whichever corner is hot. VideoMouseMove bumps
 * revisions.overlays only when the area, hot corner or hover label changed.
 */
#include "session/VideoOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/Rounding.h"
#include "session/MarkerPicking.h"

namespace orvan {
namespace {

// Half the side of a marker handle square: a handle spans 7 px, from x-3 to x+3.
constexpr int32_t kHandleHalf_px = 3;
// Diameters of the corner handle dots and the laser dots, passed as the Dot shapes' PenWidth.
constexpr int32_t kCornerDot_px = 6;
constexpr int32_t kLaserDot_px = 2;

// Names of the A and B ends of the three marker lines, at 2*i and 2*i+1 for line i; the set used
// follows the sweep direction.
constexpr const char* kVerticalLabels[] = {"Marker Left 1A",   "Marker Left 1B",  "Marker Middle 2A",
                                           "Marker Middle 2B", "Marker Right 3A", "Marker Right 3B"};
constexpr const char* kHorizontalLabels[] = {"Marker Top 1A",    "Marker Top 1B",    "Marker Middle 2A",
                                             "Marker Middle 2B", "Marker Bottom 3A", "Marker Bottom 3B"};

bool VideoLarge(const Scanner& scanner)
{
    return scanner.video.ViewArrangement == 2;
}

// Corners 1..4 in hot corner order: (X1, Y1), (X2, Y2), (X1, Y2), (X2, Y1).
std::array<std::pair<int32_t, int32_t>, 4> Corners(const ScanArea& a)
{
    return {{{a.X1, a.Y1}, {a.X2, a.Y2}, {a.X1, a.Y2}, {a.X2, a.Y1}}};
}

// Corner numbers match Corners: 1 moves X1 and Y1, 2 moves X2 and Y2, 3 moves X1 and Y2, 4 moves
// X2 and Y1; any other number, such as -1 for no hot corner, leaves the area as it is.
void MoveCorner(ScanArea& a, int32_t corner, int32_t x, int32_t y)
{
    switch (corner) {
    case 1:
        a.X1 = x;
        a.Y1 = y;
        break;
    case 2:
        a.X2 = x;
        a.Y2 = y;
        break;
    case 3:
        a.X1 = x;
        a.Y2 = y;
        break;
    case 4:
        a.X2 = x;
        a.Y1 = y;
        break;
    default:
        break;
    }
}

bool SameArea(const ScanArea& a, const ScanArea& b)
{
    return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

// Index 0 reads the left flag, 1 the middle, and any higher index the right.
bool MarkerIsSet(const MarkerSet& markers, size_t index)
{
    return index == 0 ? markers.MarkerLeftSet
                      : (index == 1 ? markers.MarkerMiddleSet : markers.MarkerRightSet);
}

// True inside a square of half side reach, edges included; e.g. reach 3 and point (10, 20) match a
// mouse at x 7..13 and y 17..23.
bool Near(double px, double py, int32_t x, int32_t y, int32_t reach)
{
    return std::abs(x - px) <= reach && std::abs(y - py) <= reach;
}

// Text overlay 3 names the marker point under the mouse; of two near points the later wins.
void UpdateHoverLabel(Scanner& scanner, int32_t x, int32_t y)
{
    // The label is restyled and disabled on every call, so it stays hidden unless a set marker end
    // is within reach; size and place scale with the frame, e.g. a 1000 px wide frame gives 12 pt
    // text at x 800.
    TextOverlay& label = scanner.overlay.HoverLabel;
    const int32_t w = scanner.scan.FrameWidth;
    const int32_t h = scanner.scan.FrameHeight;
    label.Font = "Verdana";
    label.Bold = true;
    label.Transparent = true;
    label.Shadow = false;
    label.Size_pt = RoundHalfUp(0.012 * w);
    label.Colour = 0x66FF66;
    label.Right = 3000;
    label.Top = RoundHalfUp(0.01 * h);
    label.Left = RoundHalfUp(0.8 * w);
    label.Enabled = false;
    const auto& labels =
        scanner.acquire.SweepDirection == kSweepHorizontal ? kHorizontalLabels : kVerticalLabels;
    for (size_t i = 0; i < scanner.markers.MarkerLines.size(); ++i) {
        if (!MarkerIsSet(scanner.markers, i))
            continue;
        const TMarkerLine& m = scanner.markers.MarkerLines[i];
        if (Near(m.XA, m.YA, x, y, kMarkerLabelReach_px)) {
            label.Text = labels[2 * i];
            label.Enabled = true;
        }
        if (Near(m.XB, m.YB, x, y, kMarkerLabelReach_px)) {
            label.Text = labels[2 * i + 1];
            label.Enabled = true;
        }
    }
}

// Compares only the fields that can differ between calls; the fields set from constants are left
// out.
bool SameLabel(const TextOverlay& a, const TextOverlay& b)
{
    return a.Enabled == b.Enabled && a.Text == b.Text && a.Size_pt == b.Size_pt && a.Left == b.Left &&
           a.Top == b.Top;
}

// A square of side 2*kHandleHalf_px+1 around the rounded point, e.g. (10.5, 4.2) rounds to (11, 4)
// and gives (8, 1)-(14, 7).
void AddHandle(std::vector<OverlayShape>& shapes, double px, double py)
{
    const int32_t x = RoundHalfUp(px);
    const int32_t y = RoundHalfUp(py);
    shapes.push_back({OverlayShapeKind::Handle, x - kHandleHalf_px, y - kHandleHalf_px, x + kHandleHalf_px,
                      y + kHandleHalf_px, 0x000000, 1});
}

void AddLine(std::vector<OverlayShape>& shapes, double ax, double ay, double bx, double by)
{
    shapes.push_back({OverlayShapeKind::Line, RoundHalfUp(ax), RoundHalfUp(ay), RoundHalfUp(bx),
                      RoundHalfUp(by), kMarkerLineRed, 1});
}

// One dot per column and per row whose profile found the laser, at its rounded position; each loop
// stops at the shorter of the profile and the frame size, with a negative frame size counted as 0.
void AddLaserDots(std::vector<OverlayShape>& shapes, const ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    const auto dot = [&](int32_t x, int32_t y) {
        shapes.push_back({OverlayShapeKind::Dot, x, y, x, y, kLaserDotGreen, kLaserDot_px});
    };
    const size_t columns =
        std::min(g.ColumnProfile.size(), static_cast<size_t>(std::max(scan.FrameWidth, 0)));
    for (size_t x = 0; x < columns; ++x)
        if (g.ColumnProfile[x].LaserFound)
            dot(static_cast<int32_t>(x), RoundHalfUp(g.ColumnProfile[x].LaserPos));
    const size_t rows = std::min(g.RowProfile.size(), static_cast<size_t>(std::max(scan.FrameHeight, 0)));
    for (size_t y = 0; y < rows; ++y)
        if (g.RowProfile[y].LaserFound)
            dot(RoundHalfUp(g.RowProfile[y].LaserPos), static_cast<int32_t>(y));
}

} // namespace

// Works as a toggle: with an area selected it clears the area and the status and restores the
// "Select Area" caption; otherwise, only while a video source is active, it arms the next left
// drag and leaves the area untouched until the press.
void PressSelectArea(Scanner& scanner, Reporter& reporter)
{
    VideoOverlayState& o = scanner.overlay;
    if (o.AreaSelected) {
        scanner.acquire.Area = ScanArea{};
        reporter.ShowStatus(StatusField::AppStatus, "");
        o.AreaSelected = false;
        o.SelectAreaCaption = kSelectAreaCaption;
        ++scanner.revisions.overlays;
        ++scanner.revisions.page;
    } else if (VideoSourceActive(scanner)) {
        o.AreaSelectArmed = true;
        o.SelectAreaBold = true;
        reporter.ShowStatus(StatusField::AppStatus, "Select Scan Region, Left Mouse Click Drag");
        ++scanner.revisions.page;
    }
}

void VideoMouseDown(Scanner& scanner, const VideoMouseEvent& event)
{
    VideoOverlayState& o = scanner.overlay;
    const bool left = event.Button == MouseButton::Left;
    // The area collapses to the press point, so the first move gives it its size.
    if (left && VideoLarge(scanner) && o.AreaSelectArmed) {
        scanner.acquire.Area = ScanArea{event.X, event.Y, event.X, event.Y};
        o.AreaDragging = true;
        ++scanner.revisions.overlays;
    }
    if (left)
        o.MouseButtonDown = true;
    o.LastPressX = event.X;
    o.LastPressY = event.Y;
    // Recomputed at each press; VideoMouseMove and VideoMouseUp clear it, so it holds only until
    // the mouse next moves or is released.
    o.ContextMenuAutoPopup = VideoContextMenuAllowed(scanner, event);
}

bool VideoContextMenuAllowed(const Scanner& scanner, const VideoMouseEvent& event)
{
    return !(event.Keys.Alt && event.Button == MouseButton::Right && VideoLarge(scanner));
}

void VideoMouseMove(Scanner& scanner, Reporter& reporter, const VideoMouseEvent& event)
{
    VideoOverlayState& o = scanner.overlay;
    ScanArea& area = scanner.acquire.Area;
    // Snapshots of what the overlay shows, compared at the end to decide whether the overlays
    // revision changes.
    const ScanArea areaBefore = area;
    const int32_t hotBefore = o.HotCorner;
    const TextOverlay labelBefore = o.HoverLabel;

    o.ContextMenuAutoPopup = false;
    // During a new-area drag only the second corner follows the mouse; the first stays at the
    // press point.
    if (o.AreaDragging && o.AreaSelectArmed) {
        area.X2 = event.X;
        area.Y2 = event.Y;
    }
    reporter.ShowStatus(StatusField::MousePosition,
                        "X:" + std::to_string(event.X) + " Y:" + std::to_string(event.Y));

    // Recomputed from scratch on each move: the first of corners 1..4 within kHotCornerReach_px in
    // both x and y wins, else -1; during a drag corner 2 sits under the mouse, so it usually turns
    // hot.
    o.HotCorner = -1;
    const auto corners = Corners(area);
    for (int32_t c = 0; c < 4; ++c) {
        if (std::abs(event.X - corners[static_cast<size_t>(c)].first) <= kHotCornerReach_px &&
            std::abs(event.Y - corners[static_cast<size_t>(c)].second) <= kHotCornerReach_px) {
            o.HotCorner = c + 1;
            break;
        }
    }
    // Without an area the four handles sit at (-1, -1); dragging one would make a stray area
    // in the top left corner that no button shows, so only an existing area's corners move.
    if (o.MouseButtonDown && !o.AreaDragging && !area.None())
        MoveCorner(area, o.HotCorner, event.X, event.Y);

    // The hover label is refreshed only while a video source is active; otherwise it keeps its
    // last state.
    if (VideoSourceActive(scanner))
        UpdateHoverLabel(scanner, event.X, event.Y);

    // A move that changes nothing visible leaves revisions.overlays alone.
    if (!SameArea(area, areaBefore) || o.HotCorner != hotBefore || !SameLabel(o.HoverLabel, labelBefore))
        ++scanner.revisions.overlays;
}

void VideoMouseUp(Scanner& scanner, Reporter& reporter, const VideoMouseEvent& event)
{
    VideoOverlayState& o = scanner.overlay;
    o.ContextMenuAutoPopup = false;
    // A left release ends an area drag only while the button is still armed; the button then turns
    // to "Unselect Area" and the area counts as selected.
    if (event.Button == MouseButton::Left && o.AreaDragging && o.AreaSelectArmed) {
        o.AreaSelectArmed = false;
        o.SelectAreaCaption = kUnselectAreaCaption;
        o.SelectAreaBold = false;
        reporter.ShowStatus(StatusField::AppStatus, "Region Selected");
        o.AreaDragging = false;
        o.AreaSelected = true;
        ++scanner.revisions.page;
        ++scanner.revisions.overlays;
    }
    // The button flag clears on any release, so later moves carry no corner.
    o.MouseButtonDown = false;
    PickOnVideoRelease(scanner, reporter, event);
}

std::vector<OverlayShape> VideoOverlayShapes(const Scanner& scanner)
{
    std::vector<OverlayShape> shapes;
    // Nothing is drawn unless the video view is large (ViewArrangement 2) and graphics are shown.
    if (!VideoLarge(scanner) || scanner.acquire.HideGraphics)
        return shapes;
    const VideoOverlayState& o = scanner.overlay;
    const ScanArea& area = scanner.acquire.Area;
    if (!area.None())
        shapes.push_back({OverlayShapeKind::AreaOutline, area.X1, area.Y1, area.X2, area.Y2, 0, 1});

    // The handles show even without an area: all four then sit at (-1, -1).
    const auto corners = Corners(area);
    for (int32_t c = 0; c < 4; ++c) {
        // The hot corner is drawn white except during a new-area drag, when the corner under the
        // mouse would light up.
        const bool hot = o.HotCorner == c + 1 && !o.AreaDragging;
        const auto [x, y] = corners[static_cast<size_t>(c)];
        shapes.push_back(
            {OverlayShapeKind::Dot, x, y, x, y, hot ? kHotHandleWhite : kHandleGrey, kCornerDot_px});
    }

    // Marker picking in progress: a connected pair draws its line and the second handle, and a
    // selected first point gets its own handle.
    const MarkerPage& page = scanner.markerPage;
    if (page.LineConnected) {
        AddLine(shapes, page.PickX[0], page.PickY[0], page.PickX[1], page.PickY[1]);
        AddHandle(shapes, page.PickX[1], page.PickY[1]);
    }
    if (page.FirstPointSelected)
        AddHandle(shapes, page.PickX[0], page.PickY[0]);

    for (size_t i = 0; i < scanner.markers.MarkerLines.size(); ++i) {
        if (!MarkerIsSet(scanner.markers, i))
            continue;
        const TMarkerLine& m = scanner.markers.MarkerLines[i];
        AddLine(shapes, m.XA, m.YA, m.XB, m.YB);
        AddHandle(shapes, m.XA, m.YA);
        AddHandle(shapes, m.XB, m.YB);
    }

    // Laser dots show only while the scan is paused with a grid ready.
    if (scanner.acquire.GridReady && scanner.acquire.ScanPaused)
        AddLaserDots(shapes, scanner.scan);
    return shapes;
}

} // namespace orvan
