/*
 * Builds the brightness histogram of a frame and turns it into the overlay picture and labels.
 * Pixels are binned by R + G + B, either counted here from the frame or supplied by the caller,
 * then mapped to 256 intensity bins. PlotHistogram draws those counts as a picture, and
 * PlaceHistogramOverlay sizes the overlays to the frame. Histogram::Draw runs these three steps
 * for each frame, or hides the overlays. Each visible change bumps the scanner's overlay revision.
 */
#include "session/Histogram.h"

#include <algorithm>
#include <cstring>

#include "core/Rounding.h"

namespace orvan {
namespace {

// The intensity bin of every R + G + B.
const std::array<uint8_t, kSumBins> kBinOfSum = [] {
    std::array<uint8_t, kSumBins> bins{};
    for (int32_t s = 0; s < kSumBins; ++s)
        bins[static_cast<size_t>(s)] = static_cast<uint8_t>(RoundHalfUp(s * (1.0 / 3.0)));
    return bins;
}();

} // namespace

void IntensitiesOfSums(const SumCounts& sums, IntensityCounts& counts)
{
    counts.fill(0);
    for (size_t s = 0; s < sums.size(); ++s)
        counts[kBinOfSum[s]] += static_cast<int32_t>(sums[s]);
}

void CountIntensities(const FrameView& frame, IntensityCounts& counts)
{
    // R + G + B of two pixels at a time in the two halves of a 64-bit word.
    constexpr uint64_t kLowBytes = 0x000000ff000000ffULL;
    SumCountTables tables;
    auto& [t0, t1, t2, t3] = tables.tables;
    const auto pairSums = [](const uint8_t* p) {
        // memcpy reads eight bytes, two 4-byte pixels, without needing the row pointer to be
        // aligned.
        uint64_t v = 0;
        std::memcpy(&v, p, sizeof v);
        // Masking keeps one byte per 32-bit half. Adding the three shifted copies sums the first
        // three bytes of each pixel, and a sum of at most 765 cannot carry into the other half.
        return (v & kLowBytes) + ((v >> 8) & kLowBytes) + ((v >> 16) & kLowBytes);
    };
    for (int32_t y = 0; y < frame.height; ++y) {
        // Rows are split into runs of at most SumCountTables::kMaxRun pixels, and MakeRoom is told
        // each run's length before that run is counted.
        for (int32_t from = 0; from < frame.width; from += SumCountTables::kMaxRun) {
            const int32_t to = std::min(frame.width, from + SumCountTables::kMaxRun);
            tables.MakeRoom(to - from);
            const uint8_t* p = frame.Row(y) + 4 * static_cast<size_t>(from);
            int32_t x = from;
            for (; x + 4 <= to; x += 4, p += 16) {
                const uint64_t a = pairSums(p);
                const uint64_t b = pairSums(p + 8);
                // Four pixels per step go into four separate tables. Total adds them together, so
                // which table a pixel lands in does not change the result.
                ++t0[a & 0xffff];
                ++t1[a >> 32];
                ++t2[b & 0xffff];
                ++t3[b >> 32];
            }
            // The one to three pixels left after the groups of four are summed directly into the
            // first table.
            for (; x < to; ++x, p += 4)
                ++t0[p[0] + p[1] + p[2]];
        }
    }
    SumCounts sums;
    tables.Total(sums);
    IntensitiesOfSums(sums, counts);
}

void CountIntensitiesReference(const FrameView& frame, IntensityCounts& counts)
{
    counts.fill(0);
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.Row(y) + 4 * x;
            ++counts[static_cast<size_t>(RoundHalfUp((p[0] + p[1] + p[2]) / 3.0))];
        }
    }
}

void PlotHistogram(const IntensityCounts& counts, Image& picture)
{
    // The drawing steps (curve pixel white, every pixel below a non-black one grey 128 from the
    // top down, the remaining black grey 32, border grey 64, corners black) leave each column
    // as: grey 32 above its curve pixel, white at it, grey 128 below it. Without any count there
    // is no curve and everything is background. The picture is written row by row.
    constexpr int32_t last = kHistogramSide - 1;
    std::array<int32_t, kHistogramSide> curve;
    curve.fill(kHistogramSide); // below the picture: background only
    const int32_t highest = *std::max_element(counts.begin(), counts.end());
    if (highest > 0) {
        for (size_t x = 0; x < curve.size(); ++x)
            curve[x] = std::clamp(RoundHalfUp(last - counts[x] * double{last} / highest), 0, last);
    }
    if (picture.width != kHistogramSide || picture.height != kHistogramSide)
        picture = Image(kHistogramSide, kHistogramSide);
    // Multiplying by 0x010101 puts the grey value into the blue, green and red bytes, and alpha is
    // set fully opaque.
    const auto bgra = [](uint32_t grey) { return grey * 0x010101u | 0xff000000u; }; // blue, green, red, alpha
    std::array<uint32_t, kHistogramSide> row;
    for (int32_t y = 0; y <= last; ++y) {
        if (y == 0 || y == last) {
            row.fill(bgra(64));           // top, bottom
            row[0] = row[last] = bgra(0); // corners
        } else {
            for (size_t x = 0; x < row.size(); ++x)
                row[x] = bgra(y < curve[x] ? 32 : y == curve[x] ? 255 : 128);
            row[0] = row[last] = bgra(64); // left, right
        }
        // Each row is 256 pixels of 4 bytes, so it is copied to offset y * 1024 bytes.
        std::memcpy(&picture.bgra[static_cast<size_t>(y) * kHistogramSide * 4], row.data(), sizeof row);
    }
}

void PlaceHistogramOverlay(int32_t frameWidth, int32_t frameHeight, HistogramOverlay& overlay)
{
    HistogramImageOverlay& image = overlay.image;
    // The image height is fixed at 128 whatever the frame. For a 640 x 480 frame: width 192, left
    // 6, top 480 - 133 = 347.
    image.width = RoundHalfUp(0.3 * frameWidth);
    image.height = RoundHalfUp(0.5 * kHistogramSide);
    image.left = RoundHalfUp(0.01 * frameWidth);
    image.top = frameHeight - RoundHalfUp(1.04 * image.height);
    image.transparent = false;
    image.alpha_blending = true;
    image.alpha = kHistogramAlpha;
    image.enabled = true;

    const int32_t size = RoundHalfUp(0.008 * frameWidth);
    // For 640 x 480: size 5 and top 480 - 133 - 10 = 337. The labels therefore sit above the
    // image's top of 347.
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
    // The "255" label ends near the image's right edge: 6 + 192 - 8 = 190 for a 640-wide frame.
    high.left = RoundHalfUp(0.01 * frameWidth) + RoundHalfUp(0.3 * frameWidth) - RoundHalfUp(1.5 * size);
    high.right = kHistogramLabelRightEdge;
}

bool Histogram::Shown() const
{
    const VideoState& video = scanner_.video;
    const bool sourceActive = video.VideoLive || scanner_.acquire.PlayerActive;
    return video.controls.HistogramChecked && sourceActive && !video.LowResolution;
}

void Histogram::Draw(const FrameView& frame, const SumCounts* sums)
{
    if (!Shown()) {
        Hide();
        // On its own, low resolution also writes the status message, so the user learns why the
        // histogram is missing.
        if (scanner_.video.LowResolution)
            reporter_.ShowStatus(StatusField::AppMessage, kHistogramNeedsResolution);
        return;
    }
    // Caller-supplied sums skip the per-pixel pass over the frame.
    if (sums)
        IntensitiesOfSums(*sums, counts);
    else
        CountIntensities(frame, counts);
    PlotHistogram(counts, overlay.picture);
    PlaceHistogramOverlay(scanner_.scan.FrameWidth, scanner_.scan.FrameHeight, overlay);
    ++scanner_.revisions.overlays;
}

void Histogram::Hide()
{
    // Already hidden overlays return early, so repeated hidden frames do not bump the overlay
    // revision.
    if (!overlay.image.enabled && !overlay.labels[0].enabled && !overlay.labels[1].enabled)
        return;
    overlay.image.enabled = false;
    overlay.labels[0].enabled = false;
    overlay.labels[1].enabled = false;
    ++scanner_.revisions.overlays;
}

} // namespace orvan
