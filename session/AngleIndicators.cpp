#include "session/AngleIndicators.h"

#include <algorithm>
#include <utility>

#include "core/Rounding.h"
#include "session/MarkerPicking.h"

namespace orvan {
namespace {

constexpr uint32_t Rgb(int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

constexpr int32_t kBaseLevel = 32;  // the dark base
constexpr int32_t kTintLevel = 128; // the tinted channel
constexpr int32_t kFrameLift = 64;  // the frame is this much lighter than the base
constexpr uint32_t kTickGrey = Rgb(196, 196, 196);
constexpr uint32_t kMainPointerGrey = Rgb(128, 128, 128);
constexpr uint32_t kCrossPointerGreen = Rgb(96, 255, 96);

enum class Tint { Grey, Red, Blue, Green };

struct Palette {
    uint32_t base;
    uint32_t frame;
};

Palette PaletteOf(Tint tint)
{
    const int32_t r = tint == Tint::Red ? kTintLevel : kBaseLevel;
    const int32_t g = tint == Tint::Green ? kTintLevel : kBaseLevel;
    const int32_t b = tint == Tint::Blue ? kTintLevel : kBaseLevel;
    return {Rgb(r, g, b), Rgb(r + kFrameLift, g + kFrameLift, b + kFrameLift)};
}

class Canvas {
public:
    Canvas(int32_t width, int32_t height, uint32_t fill)
    {
        picture_.Width = std::max(width, 0);
        picture_.Height = std::max(height, 0);
        picture_.Pixels.assign(static_cast<size_t>(picture_.Width) * static_cast<size_t>(picture_.Height),
                               fill);
    }
    void Set(int32_t x, int32_t y, uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < picture_.Width && y < picture_.Height)
            picture_.Pixels[static_cast<size_t>(y * picture_.Width + x)] = colour;
    }
    void HLine(int32_t x1, int32_t x2, int32_t y, uint32_t colour)
    {
        for (int32_t x = x1; x <= x2; ++x)
            Set(x, y, colour);
    }
    void VLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour)
    {
        for (int32_t y = y1; y <= y2; ++y)
            Set(x, y, colour);
    }
    // The outline of the rectangle with corners (x1, y1) and (x2, y2), both included.
    void Outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
    {
        HLine(x1, x2, y1, colour);
        HLine(x1, x2, y2, colour);
        VLine(x1, y1, y2, colour);
        VLine(x2, y1, y2, colour);
    }
    // A lighter one-pixel frame with black corner pixels.
    void Frame(uint32_t colour)
    {
        const int32_t r = picture_.Width - 1;
        const int32_t b = picture_.Height - 1;
        Outline(0, 0, r, b, colour);
        Set(0, 0, 0);
        Set(r, 0, 0);
        Set(0, b, 0);
        Set(r, b, 0);
    }
    int32_t Width() const { return picture_.Width; }
    int32_t Height() const { return picture_.Height; }
    IndicatorPicture Take() { return std::move(picture_); }

private:
    IndicatorPicture picture_;
};

IndicatorPicture MainScale(const IndicatorLayout& l, Tint tint, double upper, double lower)
{
    const Palette p = PaletteOf(tint);
    Canvas c(l.MainWidth, l.MainHeight, p.base);
    const int32_t w = c.Width();
    const int32_t h = c.Height();
    c.Frame(p.frame);
    for (double at : {0.02, 0.5, 0.98})
        c.HLine(RoundHalfUp(0.65 * w), RoundHalfUp(0.75 * w), RoundHalfUp(at * h), kTickGrey);
    for (double at : {0.26, 0.74})
        c.HLine(RoundHalfUp(0.70 * w), RoundHalfUp(0.75 * w), RoundHalfUp(at * h), kTickGrey);
    // The band: where the pointer stands while the main component is inside it, above the
    // middle for one sign of the depth component and mirrored below it for the other.
    const int32_t top = RoundHalfUp(0.5 * h * lower);
    const int32_t rows = RoundHalfUp(0.5 * h * upper) - top;
    if (rows > 0) {
        c.Outline(4, top, w - 5, top + rows - 1, p.frame);
        c.Outline(4, h - top - rows, w - 5, h - 1 - top, p.frame);
    }
    return c.Take();
}

IndicatorPicture CrossScale(const IndicatorLayout& l, Tint tint, double cross)
{
    const Palette p = PaletteOf(tint);
    Canvas c(l.CrossSide, l.CrossSide, p.base);
    const int32_t s = c.Width();
    c.Frame(p.frame);
    c.VLine(s / 2, RoundHalfUp(0.04 * s), RoundHalfUp(0.96 * s), kTickGrey);
    c.HLine(RoundHalfUp(0.25 * s), RoundHalfUp(0.75 * s), s / 2, kTickGrey);
    const int32_t top = RoundHalfUp((1.0 - cross) * 0.5 * s);
    const int32_t rows = RoundHalfUp(cross * s);
    const int32_t zone = l.CrossZoneWidth;
    if (rows > 0 && zone > 0) {
        c.Outline(1, top, zone, top + rows - 1, p.frame);
        c.Outline(s - 1 - zone, top, s - 2, top + rows - 1, p.frame);
    }
    return c.Take();
}

IndicatorPicture Bar(int32_t width, uint32_t colour)
{
    Canvas c(width, kPointerHeight_px, colour);
    return c.Take();
}

ImageOverlay* OverlayAt(Scanner& scanner, int32_t overlay)
{
    if (overlay < 1 || overlay > kIndicatorCount)
        return nullptr;
    return &scanner.overlay.Indicators.Overlays[static_cast<size_t>(overlay - 1)];
}

} // namespace

IndicatorLayout ComputeIndicatorLayout(int32_t frameWidth, int32_t frameHeight)
{
    IndicatorLayout l;
    l.MainWidth = RoundHalfUp(0.055 * frameWidth);
    l.MainHeight = RoundHalfUp(0.65 * frameHeight);
    l.MainPointerWidth = l.MainWidth - 9;
    l.CrossSide = RoundHalfUp((frameHeight - l.MainHeight) * 0.5 * 0.8);
    l.CrossZoneWidth = RoundHalfUp((l.CrossSide - 1) * 0.2);
    l.CrossPointerWidth = l.CrossZoneWidth - 4;

    const int32_t margin = RoundHalfUp(0.01 * frameWidth); // from the right edge of the frame
    const int32_t mainLeft = frameWidth - margin - l.MainWidth;
    const int32_t mainTop = RoundHalfUp((frameHeight - l.MainHeight) * 0.5);
    const int32_t crossLeft = frameWidth - margin - l.CrossSide;
    const int32_t crossTop = RoundHalfUp(0.01 * frameHeight);
    auto& at = l.Positions;
    for (int32_t n : {1, 2, 3, 4})
        at[static_cast<size_t>(n - 1)] = {mainLeft, mainTop};
    at[4] = {mainLeft + (l.MainWidth - l.MainPointerWidth) / 2, RoundHalfUp((frameHeight - 2) * 0.5) + 100};
    for (int32_t n : {6, 7, 10})
        at[static_cast<size_t>(n - 1)] = {crossLeft, crossTop};
    // Each cross pointer sits two pixels inside its zone.
    at[7] = {crossLeft + 1 + 2, crossTop + RoundHalfUp(0.5 * l.CrossSide)};
    at[8] = {crossLeft + l.CrossSide - 1 - l.CrossZoneWidth + 2, crossTop + 20};
    return l;
}

void DrawAngleIndicators(Scanner& scanner)
{
    if (!VideoSourceActive(scanner))
        return;
    FreeAngleIndicators(scanner);
    const AcquireState& a = scanner.acquire;
    const IndicatorLayout l = ComputeIndicatorLayout(scanner.scan.FrameWidth, scanner.scan.FrameHeight);
    AngleIndicatorState& s = scanner.overlay.Indicators;
    const double upper = a.BandUpperLimit;
    const double lower = a.BandLowerLimit;
    s.Pictures = {MainScale(l, Tint::Grey, upper, lower),       MainScale(l, Tint::Red, upper, lower),
                  MainScale(l, Tint::Blue, upper, lower),       MainScale(l, Tint::Green, upper, lower),
                  Bar(l.MainPointerWidth, kMainPointerGrey),    CrossScale(l, Tint::Grey, a.BandCrossLimit),
                  CrossScale(l, Tint::Red, a.BandCrossLimit),   Bar(l.CrossPointerWidth, kCrossPointerGreen),
                  Bar(l.CrossPointerWidth, kCrossPointerGreen), CrossScale(l, Tint::Green, a.BandCrossLimit)};
    s.Built = true;
    // The pointers travel along the scales: frame analysis places them by the scale heights.
    scanner.acquire.Indicators.main_pointer_height_px = l.MainHeight;
    scanner.acquire.Indicators.cross_scale_height_px = l.CrossSide;
    ++scanner.revisions.overlays;
}

void PlaceAngleIndicators(Scanner& scanner)
{
    AngleIndicatorState& s = scanner.overlay.Indicators;
    if (!s.Built)
        return;
    const AcquireState& a = scanner.acquire;
    const IndicatorLayout l = ComputeIndicatorLayout(scanner.scan.FrameWidth, scanner.scan.FrameHeight);
    const bool showNeutral = a.ScanSessionActive && !a.ScanPaused && !a.HideGraphics;
    for (int32_t n = 1; n <= kIndicatorCount; ++n) {
        ImageOverlay& o = s.Overlays[static_cast<size_t>(n - 1)];
        o.Installed = true;
        o.Alpha = 255;
        o.Left = l.Positions[static_cast<size_t>(n - 1)].Left;
        o.Top = l.Positions[static_cast<size_t>(n - 1)].Top;
        o.Enabled = (n == 1 || n == 6) && showNeutral;
    }
    ++scanner.revisions.overlays;
}

void FreeAngleIndicators(Scanner& scanner)
{
    AngleIndicatorState& s = scanner.overlay.Indicators;
    if (!s.Built &&
        std::none_of(s.Overlays.begin(), s.Overlays.end(), [](const ImageOverlay& o) { return o.Installed; }))
        return;
    s = AngleIndicatorState{};
    ++scanner.revisions.overlays;
}

void OnScanAngleBandChanged(Scanner& scanner)
{
    if (!scanner.acquire.ScanSessionActive)
        return;
    DrawAngleIndicators(scanner);
    PlaceAngleIndicators(scanner);
}

void ShowIndicatorOverlay(Scanner& scanner, int32_t overlay, std::optional<int32_t> top_px)
{
    ImageOverlay* o = OverlayAt(scanner, overlay);
    if (!o || !o->Installed)
        return;
    const int32_t top = top_px.value_or(o->Top);
    if (o->Enabled && o->Top == top)
        return;
    o->Enabled = true;
    o->Top = top;
    ++scanner.revisions.overlays;
}

void HideIndicatorOverlay(Scanner& scanner, int32_t overlay)
{
    ImageOverlay* o = OverlayAt(scanner, overlay);
    if (!o || !o->Enabled)
        return;
    o->Enabled = false;
    ++scanner.revisions.overlays;
}

void ToggleHideGraphics(Scanner& scanner)
{
    if (scanner.acquire.HideGraphics) {
        scanner.acquire.HideGraphics = false;
        PlaceAngleIndicators(scanner);
    } else {
        scanner.acquire.HideGraphics = true;
        for (int32_t n = 1; n <= kIndicatorCount; ++n)
            HideIndicatorOverlay(scanner, n);
    }
    ++scanner.revisions.page;
    ++scanner.revisions.overlays; // the vector drawing comes and goes with it
}

} // namespace orvan
