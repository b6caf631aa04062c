#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "acquire/LineFinder.h"
#include "core/Rounding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvan {

void UpdateColumnPeaksReference(const uint8_t* strength, int32_t width, uint16_t y, uint8_t* peak,
                                uint16_t* peakAt)
{
    for (int32_t x = 0; x < width; ++x) {
        if (strength[x] > peak[x]) {
            peak[x] = strength[x];
            peakAt[x] = y;
        }
    }
}

void UpdateColumnPeaks(const uint8_t* strength, int32_t width, uint16_t y, uint8_t* peak, uint16_t* peakAt)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i row = _mm_set1_epi16(static_cast<int16_t>(y));
    for (; x + 16 <= width; x += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(strength + x));
        auto* p = reinterpret_cast<__m128i*>(peak + x);
        const __m128i old = _mm_loadu_si128(p);
        const __m128i larger = _mm_max_epu8(s, old);
        const __m128i keep = _mm_cmpeq_epi8(larger, old); // all ones where the old peak stays
        _mm_storeu_si128(p, larger);
        auto* at = reinterpret_cast<__m128i*>(peakAt + x);
        const __m128i keepLo = _mm_unpacklo_epi8(keep, keep);
        const __m128i keepHi = _mm_unpackhi_epi8(keep, keep);
        const __m128i at0 = _mm_loadu_si128(at);
        const __m128i at1 = _mm_loadu_si128(at + 1);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(keepLo, at0), _mm_andnot_si128(keepLo, row)));
        _mm_storeu_si128(at + 1, _mm_or_si128(_mm_and_si128(keepHi, at1), _mm_andnot_si128(keepHi, row)));
    }
#endif
    UpdateColumnPeaksReference(strength + x, width - x, y, peak + x, peakAt + x);
}

void UpdateOutsidePeaksReference(const uint8_t* strength, int32_t width, uint16_t y, const uint16_t* first,
                                 const uint16_t* last, uint16_t* outside)
{
    for (int32_t x = 0; x < width; ++x) {
        if (y < first[x] || y > last[x])
            outside[x] = std::max<uint16_t>(outside[x], strength[x]);
    }
}

void UpdateOutsidePeaks(const uint8_t* strength, int32_t width, uint16_t y, const uint16_t* first,
                        const uint16_t* last, uint16_t* outside)
{
    int32_t x = 0;
#if defined(__SSE2__)
    // Rows and strengths stay below 32768, so signed 16-bit comparisons are exact.
    const __m128i row = _mm_set1_epi16(static_cast<int16_t>(y));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 8 <= width; x += 8) {
        const __m128i s =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(strength + x)), zero);
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last + x));
        const __m128i out = _mm_or_si128(_mm_cmpgt_epi16(f, row), _mm_cmpgt_epi16(row, l));
        auto* o = reinterpret_cast<__m128i*>(outside + x);
        _mm_storeu_si128(o, _mm_max_epi16(_mm_loadu_si128(o), _mm_and_si128(s, out)));
    }
#endif
    UpdateOutsidePeaksReference(strength + x, width - x, y, first + x, last + x, outside + x);
}

uint8_t LargestStrength(const uint8_t* strength, int32_t n)
{
    uint8_t largest = 0;
    int32_t x = 0;
#if defined(__SSE2__)
    __m128i m = _mm_setzero_si128();
    for (; x + 16 <= n; x += 16)
        m = _mm_max_epu8(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(strength + x)));
    alignas(16) uint8_t lanes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), m);
    for (uint8_t lane : lanes)
        largest = std::max(largest, lane);
#endif
    for (; x < n; ++x)
        largest = std::max(largest, strength[x]);
    return largest;
}

void BumpRowReference(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t width,
                      uint8_t* bump)
{
    for (int32_t x = 0; x < width; ++x)
        bump[x] = static_cast<uint8_t>(std::max(centre[x] - std::max(before[x], after[x]), 0));
}

void BumpRow(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t width, uint8_t* bump)
{
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const auto load = [x](const uint8_t* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bump + x),
                         _mm_subs_epu8(load(centre), _mm_max_epu8(load(before), load(after))));
    }
#endif
    BumpRowReference(centre + x, before + x, after + x, width - x, bump + x);
}

void UpdateBlockPeaks(const uint8_t* strength, int32_t width, uint8_t* blockPeak)
{
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        auto* p = reinterpret_cast<__m128i*>(blockPeak + x);
        _mm_storeu_si128(p, _mm_max_epu8(_mm_loadu_si128(p),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(strength + x))));
    }
#endif
    for (; x < width; ++x)
        blockPeak[x] = std::max(blockPeak[x], strength[x]);
}

namespace {

// A laser channel at or above this is clipped: the line's core may read as white there.
constexpr int32_t kSaturatedLevel = 250;
// The longest clipped core bridged between the two sides of one line.
constexpr int32_t kMaxClippedCore = 12;

// The strengths across one column (row) and the laser channel of the frame beside them.
struct Profile {
    const uint8_t* strength; // position 0's strength
    size_t strengthStride;   // strength cells between positions
    const uint8_t* laser;    // position 0 in the frame's laser channel
    size_t stride;           // plane cells between positions
    int32_t length;

    int32_t At(int32_t i) const { return strength[static_cast<size_t>(i) * strengthStride]; }
    bool Clipped(int32_t i) const { return laser[static_cast<size_t>(i) * stride] >= kSaturatedLevel; }
    bool Inside(int32_t i) const { return i >= 0 && i < length; }
};

// The last position of the peak at `from` walking in `step` (+1 or -1): the peak goes on while
// the strength stays above half its top. A clipped core reads as a dip between the line's two
// flanks (white where every channel clipped); it is crossed when the strength rises above
// half again right after it.
int32_t PeakEnd(const Profile& p, int32_t from, int32_t step, int32_t top)
{
    int32_t end = from;
    for (int32_t i = from + step; p.Inside(i);) {
        if (2 * p.At(i) > top) {
            end = i;
            i += step;
            continue;
        }
        int32_t j = i;
        while (p.Inside(j) && (j - i) * step < kMaxClippedCore && 2 * p.At(j) <= top && p.Clipped(j))
            j += step;
        if (j == i || !p.Inside(j) || 2 * p.At(j) <= top)
            break;
        end = j;
        i = j + step;
    }
    return end;
}

struct PeakFit {
    int32_t first; // the pixels that carry the peak, its flanks included
    int32_t last;
    double position;
};

// Sub-pixel centre of the peak whose strongest pixel is at `at`.
//
// The centre is the centroid of (strength - top / 4) over the pixels above half the top,
// widened by one pixel on each side. Against the other usual estimators, on 1500 simulated
// profiles per case (Gaussian lines of sigma 0.8, 1.2 and 1.8 px, tops 40, 80 and 200, noise
// sigma 2), median / 98th percentile error in px:
//   this centroid         0.013..0.058 / 0.04..0.20
//   centroid above half   0.012..0.065 / 0.04..0.22
//   7-pixel centroid      0.014..0.088 / 0.05..0.29
//   3-point Gaussian fit  0.008..0.114 / 0.03..0.44
//   3-point parabola      0.021..0.119 / 0.07..0.46
// It is the steadiest over widths and strengths, and unlike the fits it takes a clipped flat
// top in its stride. The pixels of a bridged clipped core count as the top.
PeakFit FitPeak(const Profile& p, int32_t at, int32_t top)
{
    const int32_t first = PeakEnd(p, at, -1, top);
    const int32_t last = PeakEnd(p, at, +1, top);
    const int32_t from = std::max(first - 1, 0);
    const int32_t to = std::min(last + 1, p.length - 1);
    int64_t weights = 0;
    int64_t moments = 0;
    for (int32_t i = from; i <= to; ++i) {
        const int32_t s = p.At(i);
        int32_t w = 4 * s - top;
        if (i >= first && i <= last && 2 * s <= top)
            w = 3 * top;
        if (w > 0) {
            weights += w;
            moments += int64_t{w} * i;
        }
    }
    const double position = weights > 0 ? static_cast<double>(moments) / static_cast<double>(weights) : at;
    return {from, to, position};
}

// How far a pixel stands out of the profile: its strength above the larger of the two pixels
// kBumpReach away (positions clamped to the profile). A line 3 to 5 px wide stands out by nearly
// its full strength; a broad bright surface does not stand out at all, however much colour its
// light gives it (a warm room light gives a white sheet a red excess of about 15).
constexpr int32_t kBumpReach = 3;

int32_t Bump(const Profile& p, int32_t i)
{
    return std::max(
        p.At(i) - std::max(p.At(std::max(i - kBumpReach, 0)), p.At(std::min(i + kBumpReach, p.length - 1))),
        0);
}

// The largest bump of positions from..to-1 of a profile whose strengths are at hand: the
// positions whose reach stays inside it by the row kernel, the clamped ends one by one.
int32_t LargestBumpBetween(const Profile& p, int32_t from, int32_t to)
{
    const int32_t lo = std::max(from, kBumpReach);
    const int32_t hi = std::min(to, p.length - kBumpReach);
    int32_t top = 0;
    for (int32_t i = from; i < std::min(to, lo); ++i)
        top = std::max(top, Bump(p, i));
    for (int32_t i = std::max(from, hi); i < to; ++i)
        top = std::max(top, Bump(p, i));
    if (hi > lo)
        top = std::max<int32_t>(top, LargestBump(p.strength + lo, p.strength + lo - kBumpReach,
                                                 p.strength + lo + kBumpReach, hi - lo));
    return top;
}

// Outside the first peak's pixels, a second peak standing out by half the first one's top, and
// by more than the threshold, makes the column ambiguous (a reflection, or the line on two
// surfaces). On simulated 200-pixel columns at colour noise sigma 3 to 4, a faint top of 40 to
// 60 and half the column on a surface with a red excess of 16 to 25, the plain rule (any pixel
// outside above 60 % of the top) rejects 2 to 87 % of clean single lines; standing out by half
// the top rejects at most 0.2 % of them, while catching 98.5 % or more of columns holding a
// second line at 80 % of the first (60 % catches only 78 to 93 %, 40 % rejects up to 5.5 % of
// clean lines).
bool SecondPeak(int32_t outsideBump, int32_t top, int32_t threshold)
{
    return outsideBump > threshold && 2 * outsideBump > top;
}

// A found position is kept only where the line goes on: at least kLineNeighbours of the
// columns (rows) up to kLineReach away on either side hold a position within kLineStep px per
// column of it (or all of them, in a frame narrower than that). A laser line is continuous
// across columns; a peak of colour noise where no line is seen stands alone. On the lit-room
// scenes "Laser Colour" put a position in 77 % of the columns where no line is visible (each
// one a gross depth error); with this rule 1.8 % (JPEG-like frames: 38 % before, 3.6 % after),
// while the share of visible columns found within 0.5 px went from 99.09 % to 98.99 % and none
// is left more than 2 px off. Two of two neighbours at 2 px per column: 1.4 % but 98.57 %;
// two of four at 4 px: 2.4 % and 98.99 %.
constexpr int32_t kLineReach = 3;
constexpr int32_t kLineNeighbours = 3;
constexpr double kLineStep = 4.0;

bool OnALine(const std::vector<uint8_t>& found, const std::vector<double>& position, int32_t i)
{
    const auto n = static_cast<int32_t>(found.size());
    int32_t neighbours = 0;
    int32_t agreeing = 0;
    for (int32_t k = -kLineReach; k <= kLineReach; ++k) {
        const int32_t j = i + k;
        if (k == 0 || j < 0 || j >= n)
            continue;
        ++neighbours;
        if (found[static_cast<size_t>(j)] &&
            std::fabs(position[static_cast<size_t>(j)] - position[static_cast<size_t>(i)]) <=
                kLineStep * std::abs(k))
            ++agreeing;
    }
    return agreeing >= std::min(kLineNeighbours, neighbours);
}

template <typename T> void Reset(std::vector<T>& v, size_t n, T value)
{
    if (v.size() != n)
        v.assign(n, value);
    else
        std::fill(v.begin(), v.end(), value);
}

// Rows per block of the column search's block maxima.
constexpr int32_t kBlockRows = 16;
const uint8_t* LaserPlane(const ScanGrid& g, int32_t colour)
{
    if (colour == kLaserGreen)
        return g.FrameG.data();
    if (colour == kLaserBlue)
        return g.FrameB.data();
    return g.FrameR.data();
}

void Mark(ScanGrid& g, size_t i)
{
    g.FrameR[i] = 0;
    g.FrameG[i] = 255;
    g.FrameB[i] = 0;
}

} // namespace

PeakLineSearch::PeakLineSearch(ScanData& scan, AcquireState& state)
    : scan_(scan), state_(state), buffers_(state.search), width_(scan.FrameWidth), height_(scan.FrameHeight),
      vertical_(state.SweepDirection == kSweepVertical),
      threshold_(ColourFinderThreshold(state.IsolationLevel)),
      off_(state.LineFinder == kFinderLaserMinusTexture && state.LaserOff.Fits(width_, height_)
               ? &state.LaserOff
               : nullptr)
{
    const auto w = static_cast<size_t>(width_);
    // Columns keep the whole frame's strengths: their peaks are fitted once every row is in.
    buffers_.score.resize(w * (vertical_ ? static_cast<size_t>(height_) : 1));
    if (vertical_) {
        const auto blocks = static_cast<size_t>((height_ + kBlockRows - 1) / kBlockRows);
        Reset<uint8_t>(buffers_.blockPeak, blocks * w, 0);
        Reset<uint8_t>(buffers_.peak, w, 0);
        Reset<uint16_t>(buffers_.peakAt, w, 0);
        Reset<uint8_t>(buffers_.rejected, w, 0);
    } else {
        Reset<uint8_t>(buffers_.rejected, static_cast<size_t>(height_), 0);
    }
    const auto n = static_cast<size_t>(vertical_ ? width_ : height_);
    Reset<uint8_t>(buffers_.found, n, 0);
    buffers_.position.resize(n);
}

void PeakLineSearch::AddRow(int32_t y)
{
    ScanGrid& g = scan_.grid;
    const size_t i = g.Index(0, y);
    uint8_t* strength = StrengthRow(y);
    if (off_) {
        const size_t o = static_cast<size_t>(y) * static_cast<size_t>(width_);
        TextureDifferenceRow(g.FrameR.data() + i, g.FrameG.data() + i, g.FrameB.data() + i,
                             off_->R.data() + o, off_->G.data() + o, off_->B.data() + o, width_,
                             state_.LaserColour, strength);
    } else {
        ColourExcessRow(g.FrameR.data() + i, g.FrameG.data() + i, g.FrameB.data() + i, width_,
                        state_.LaserColour, strength);
    }
    if (!vertical_) {
        EvaluateRow(y, LargestStrength(strength, width_));
        return;
    }
    UpdateColumnPeaks(strength, width_, static_cast<uint16_t>(y), buffers_.peak.data(),
                      buffers_.peakAt.data());
    if (y >= kBumpReach)
        AddBumpRow(y - kBumpReach, y);
}

void PeakLineSearch::CopyAndAddRow(int32_t y, const uint8_t* bgra)
{
    ScanGrid& g = scan_.grid;
    const size_t i = g.Index(0, y);
    LaserOffRow off;
    if (off_) {
        const size_t o = static_cast<size_t>(y) * static_cast<size_t>(width_);
        off = {off_->R.data() + o, off_->G.data() + o, off_->B.data() + o};
    }
    ColumnPeaks peaks;
    if (vertical_) {
        peaks = {buffers_.peak.data(), buffers_.peakAt.data(), static_cast<uint16_t>(y)};
        if (y >= kBumpReach) {
            // Row y is what the bumps of row y - kBumpReach reach below.
            const int32_t r = y - kBumpReach;
            peaks.bumpCentre = StrengthRow(r);
            peaks.bumpBefore = StrengthRow(std::max(r - kBumpReach, 0));
            peaks.blockPeak = BlockPeakRow(r);
        }
    }
    const uint8_t top =
        CopyStrengthRow(bgra, width_, g.FrameR.data() + i, g.FrameG.data() + i, g.FrameB.data() + i,
                        g.FrameSum.data() + i, off, state_.LaserColour, StrengthRow(y), peaks);
    if (!vertical_)
        EvaluateRow(y, top);
}

uint8_t* PeakLineSearch::BlockPeakRow(int32_t r)
{
    return buffers_.blockPeak.data() + static_cast<size_t>(r / kBlockRows) * static_cast<size_t>(width_);
}

uint8_t* PeakLineSearch::StrengthRow(int32_t y)
{
    const int32_t row = vertical_ ? y : 0;
    return buffers_.score.data() + static_cast<size_t>(row) * static_cast<size_t>(width_);
}

void PeakLineSearch::AddBumpRow(int32_t r, int32_t after)
{
    UpdateBlockBumps(StrengthRow(r), StrengthRow(std::max(r - kBumpReach, 0)), StrengthRow(after), width_,
                     BlockPeakRow(r));
}

int32_t PeakLineSearch::Finish()
{
    if (vertical_) {
        for (int32_t r = std::max(height_ - kBumpReach, 0); r < height_; ++r)
            AddBumpRow(r, height_ - 1);
        EvaluateColumns();
    }
    AcceptPositionsOnALine();
    return rejected_;
}

void PeakLineSearch::EvaluateRow(int32_t y, int32_t top)
{
    if (top <= threshold_)
        return;
    const ScanGrid& g = scan_.grid;
    const uint8_t* strength = buffers_.score.data();
    const auto at = static_cast<int32_t>(
        static_cast<const uint8_t*>(std::memchr(strength, top, static_cast<size_t>(width_))) - strength);
    const Profile profile{strength, 1, LaserPlane(g, state_.LaserColour) + g.Index(0, y), 1, width_};
    const PeakFit fit = FitPeak(profile, at, top);
    const int32_t outside = std::max(LargestBumpBetween(profile, 0, fit.first),
                                     LargestBumpBetween(profile, fit.last + 1, width_));
    if (SecondPeak(outside, top, threshold_)) {
        buffers_.rejected[static_cast<size_t>(y)] = 1;
        ++rejected_;
        return;
    }
    buffers_.position[static_cast<size_t>(y)] = fit.position;
    buffers_.found[static_cast<size_t>(y)] = 1;
}

// Every column's peak is fitted from the strength plane; the bumps outside it are read from the
// block maxima of the blocks it does not touch and from the pixels of the (at most two) blocks
// it shares with the peak.
void PeakLineSearch::EvaluateColumns()
{
    ScanGrid& g = scan_.grid;
    const auto w = static_cast<size_t>(width_);
    buffers_.runFirst.resize(w);
    buffers_.runLast.resize(w);
    Reset<uint16_t>(buffers_.outside, w, 0);
    const uint8_t* laser = LaserPlane(g, state_.LaserColour);
    const int32_t blocks = (height_ + kBlockRows - 1) / kBlockRows;
    bool any = false;
    for (size_t x = 0; x < w; ++x) {
        const int32_t top = buffers_.peak[x];
        if (top <= threshold_) {
            // Every block holds the "peak": nothing lies outside it.
            buffers_.runFirst[x] = 0;
            buffers_.runLast[x] = static_cast<uint16_t>(blocks);
            continue;
        }
        any = true;
        const Profile p{buffers_.score.data() + x, w, laser + x, static_cast<size_t>(g.columns), height_};
        const PeakFit fit = FitPeak(p, buffers_.peakAt[x], top);
        buffers_.position[x] = fit.position;
        // Blocks first..last touch the peak; runFirst and runLast hold them for now.
        buffers_.runFirst[x] = static_cast<uint16_t>(fit.first / kBlockRows);
        buffers_.runLast[x] = static_cast<uint16_t>(fit.last / kBlockRows);
        // The pixels of those blocks outside the peak.
        const auto clamped = [&](int32_t i) { return p.At(std::clamp(i, 0, height_ - 1)); };
        const auto bump = [&](int32_t i) {
            return std::max(p.At(i) - std::max(clamped(i - kBumpReach), clamped(i + kBumpReach)), 0);
        };
        int32_t outside = 0;
        for (int32_t i = buffers_.runFirst[x] * kBlockRows; i < fit.first; ++i)
            outside = std::max(outside, bump(i));
        for (int32_t i = fit.last + 1; i < std::min(height_, (buffers_.runLast[x] + 1) * kBlockRows); ++i)
            outside = std::max(outside, bump(i));
        buffers_.outside[x] = static_cast<uint16_t>(outside);
    }
    if (!any)
        return;
    for (int32_t k = 0; k < blocks; ++k)
        UpdateOutsidePeaks(buffers_.blockPeak.data() + static_cast<size_t>(k) * w, width_,
                           static_cast<uint16_t>(k), buffers_.runFirst.data(), buffers_.runLast.data(),
                           buffers_.outside.data());
    for (size_t x = 0; x < w; ++x) {
        const int32_t top = buffers_.peak[x];
        if (top <= threshold_)
            continue;
        if (SecondPeak(buffers_.outside[x], top, threshold_)) {
            buffers_.rejected[x] = 1;
            ++rejected_;
            continue;
        }
        buffers_.found[x] = 1;
    }
}

void PeakLineSearch::AcceptPositionsOnALine()
{
    ScanGrid& g = scan_.grid;
    const auto n = static_cast<int32_t>(buffers_.found.size());
    for (int32_t i = 0; i < n; ++i) {
        if (!buffers_.found[static_cast<size_t>(i)] || !OnALine(buffers_.found, buffers_.position, i))
            continue;
        const double p = buffers_.position[static_cast<size_t>(i)];
        if (vertical_) {
            Mark(g, g.Index(i, RoundHalfUp(p)));
            g.ColumnProfile[static_cast<size_t>(i)] = ProfileCell{p, 1};
        } else {
            Mark(g, g.Index(RoundHalfUp(p), i));
            g.RowProfile[static_cast<size_t>(i)] = ProfileCell{p, 1};
        }
    }
}

} // namespace orvan
