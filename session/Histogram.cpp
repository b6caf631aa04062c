#include "session/Histogram.h"

#include <algorithm>
#include <cstring>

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

} // namespace

void CountIntensities(const FrameView& frame, IntensityCounts& counts)
{
    // R + G + B of two pixels at a time in the two halves of a 64-bit word, counted in four
    // tables taken in turn, so that neighbouring pixels of the same brightness do not wait on
    // each other's increment.
    constexpr uint64_t kLowBytes = 0x000000ff000000ffULL;
    std::array<std::array<uint32_t, kSumBins>, 4> sums{};
    const auto pairSums = [](const uint8_t* p) {
        uint64_t v = 0;
        std::memcpy(&v, p, sizeof v);
        return (v & kLowBytes) + ((v >> 8) & kLowBytes) + ((v >> 16) & kLowBytes);
    };
    for (int32_t y = 0; y < frame.height; ++y) {
        const uint8_t* p = frame.Row(y);
        int32_t x = 0;
        for (; x + 4 <= frame.width; x += 4, p += 16) {
            const uint64_t a = pairSums(p);
            const uint64_t b = pairSums(p + 8);
            ++sums[0][a & 0xffff];
            ++sums[1][a >> 32];
            ++sums[2][b & 0xffff];
            ++sums[3][b >> 32];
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
    // The drawing steps (curve pixel white, every pixel below a non-black one grey 128 from the
    // top down, the remaining black grey 32, border grey 64, corners black) leave each column
    // as: grey 32 above its curve pixel, white at it, grey 128 below it. Without any count there
    // is no curve and everything is background.
    constexpr int32_t last = kHistogramSide - 1;
    std::array<uint8_t, kHistogramSide * kHistogramSide> grey;
    grey.fill(32);
    const int32_t highest = *std::max_element(counts.begin(), counts.end());
    if (highest > 0) {
        for (int32_t x = 0; x <= last; ++x) {
            const int32_t curve = std::clamp(
                RoundHalfUp(last - counts[static_cast<size_t>(x)] * double{last} / highest), 0, last);
            grey[static_cast<size_t>(curve * kHistogramSide + x)] = 255;
            for (int32_t y = curve + 1; y <= last; ++y)
                grey[static_cast<size_t>(y * kHistogramSide + x)] = 128;
        }
    }
    for (int32_t i = 0; i <= last; ++i) {
        grey[static_cast<size_t>(i)] = 64;                         // top
        grey[static_cast<size_t>(last * kHistogramSide + i)] = 64; // bottom
        grey[static_cast<size_t>(i * kHistogramSide)] = 64;        // left
        grey[static_cast<size_t>(i * kHistogramSide + last)] = 64; // right
    }
    for (const size_t corner :
         {size_t{0}, size_t{last}, size_t{last * kHistogramSide}, size_t{last * kHistogramSide + last}})
        grey[corner] = 0;

    if (picture.width != kHistogramSide || picture.height != kHistogramSide)
        picture = Image(kHistogramSide, kHistogramSide);
    for (size_t i = 0; i < grey.size(); ++i) {
        const uint32_t pixel = grey[i] * 0x010101u | 0xff000000u; // blue, green, red, alpha
        std::memcpy(&picture.bgra[4 * i], &pixel, sizeof pixel);
    }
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
