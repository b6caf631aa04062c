#include "session/Histogram.h"

#include <algorithm>

#include "core/Rounding.h"

namespace orvan {
namespace {

constexpr int32_t kSumBins = 3 * 255 + 1;

// The intensity bin of every R + G + B.
const std::array<uint8_t, kSumBins> kBinOfSum = [] {
    std::array<uint8_t, kSumBins> bins{};
    for (int32_t s = 0; s < kSumBins; ++s)
        bins[static_cast<size_t>(s)] = static_cast<uint8_t>(RoundHalfUp(s * (1.0 / 3.0)));
    return bins;
}();

void SetGrey(uint8_t* px, uint8_t grey)
{
    px[0] = px[1] = px[2] = grey;
}

bool IsBlack(const uint8_t* px)
{
    return px[0] == 0 && px[1] == 0 && px[2] == 0;
}

} // namespace

void CountIntensities(const FrameView& frame, IntensityCounts& counts)
{
    // Four tables of R + G + B taken in turn, so that neighbouring pixels of the same brightness
    // do not wait on each other's increment.
    std::array<std::array<uint32_t, kSumBins>, 4> sums{};
    for (int32_t y = 0; y < frame.height; ++y) {
        const uint8_t* p = frame.Row(y);
        int32_t x = 0;
        for (; x + 4 <= frame.width; x += 4, p += 16) {
            ++sums[0][p[0] + p[1] + p[2]];
            ++sums[1][p[4] + p[5] + p[6]];
            ++sums[2][p[8] + p[9] + p[10]];
            ++sums[3][p[12] + p[13] + p[14]];
        }
        for (; x < frame.width; ++x, p += 4)
            ++sums[0][p[0] + p[1] + p[2]];
    }
    counts.fill(0);
    for (int32_t s = 0; s < kSumBins; ++s) {
        const size_t i = static_cast<size_t>(s);
        counts[kBinOfSum[i]] += static_cast<int32_t>(sums[0][i] + sums[1][i] + sums[2][i] + sums[3][i]);
    }
}

void PlotHistogram(const IntensityCounts& counts, Image& picture)
{
    if (picture.width != kHistogramSide || picture.height != kHistogramSide)
        picture = Image(kHistogramSide, kHistogramSide, 0, 0, 0);
    else
        for (size_t i = 0; i < picture.bgra.size(); i += 4)
            SetGrey(&picture.bgra[i], 0);
    const int32_t last = kHistogramSide - 1;
    const int32_t highest = *std::max_element(counts.begin(), counts.end());
    if (highest > 0) {
        for (int32_t i = 0; i < kHistogramSide; ++i) {
            const int32_t row = RoundHalfUp(last - counts[static_cast<size_t>(i)] * double{last} / highest);
            SetGrey(picture.Pixel(i, std::clamp(row, 0, last)), 255);
        }
    }
    // Top to bottom, so the grey runs down from the curve to the bottom edge.
    for (int32_t y = 1; y <= last; ++y)
        for (int32_t x = 0; x <= last; ++x)
            if (!IsBlack(picture.Pixel(x, y - 1)))
                SetGrey(picture.Pixel(x, y), 128);
    for (int32_t y = 0; y <= last; ++y) {
        for (int32_t x = 0; x <= last; ++x) {
            uint8_t* px = picture.Pixel(x, y);
            if (x == 0 || y == 0 || x == last || y == last)
                SetGrey(px, 64);
            else if (IsBlack(px))
                SetGrey(px, 32);
        }
    }
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
        SetGrey(picture.Pixel(x, y), 0);
}

void PlaceHistogramOverlay(int32_t frameWidth, int32_t frameHeight, HistogramOverlay& overlay)
{
    HistogramImageOverlay& image = overlay.image;
    image.width = RoundHalfUp(0.3 * frameWidth);
    image.height = RoundHalfUp(0.5 * kHistogramSide);
    image.left = RoundHalfUp(0.01 * frameWidth);
    image.top = frameHeight - RoundHalfUp(1.04 * image.height);
    image.transparent = false;
    image.alpha_blending = true;
    image.alpha = kHistogramAlpha;
    image.enabled = true;

    const int32_t size = RoundHalfUp(0.008 * frameWidth);
    const int32_t top = frameHeight - RoundHalfUp(0.52 * kHistogramSide) - 2 * size;
    HistogramLabel& low = overlay.labels[0];
    HistogramLabel& high = overlay.labels[1];
    for (HistogramLabel* label : {&low, &high}) {
        *label = HistogramLabel{};
        label->size = size;
        label->top = top;
        label->enabled = true;
    }
    low.text = "0";
    low.left = RoundHalfUp(0.008 * frameWidth);
    high.text = "255";
    high.left = RoundHalfUp(0.01 * frameWidth) + RoundHalfUp(0.3 * frameWidth) - RoundHalfUp(1.5 * size);
    high.right = kHistogramLabelRightEdge;
}

void Histogram::Draw(const FrameView& frame)
{
    const VideoState& video = scanner_.video;
    const bool sourceActive = video.VideoLive || scanner_.acquire.PlayerActive;
    if (!video.controls.HistogramChecked || !sourceActive || video.LowResolution) {
        Hide();
        if (video.LowResolution)
            reporter_.ShowStatus(StatusField::AppMessage, kHistogramNeedsResolution);
        return;
    }
    CountIntensities(frame, counts);
    PlotHistogram(counts, overlay.picture);
    PlaceHistogramOverlay(scanner_.scan.FrameWidth, scanner_.scan.FrameHeight, overlay);
    ++scanner_.revisions.overlays;
}

void Histogram::Hide()
{
    if (!overlay.image.enabled && !overlay.labels[0].enabled && !overlay.labels[1].enabled)
        return;
    overlay.image.enabled = false;
    overlay.labels[0].enabled = false;
    overlay.labels[1].enabled = false;
    ++scanner_.revisions.overlays;
}

} // namespace orvan
