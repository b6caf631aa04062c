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

// A laser channel at or above this is clipped: the line's core may read as white there. A
// compressed webcam frame rings at the edges of a clipped core, down to 236 on the photos seen.
constexpr int32_t kSaturatedLevel = 230;
// The longest clipped core bridged between the two sides of one line.
constexpr int32_t kMaxClippedCore = 12;

// The strengths across one column (row) and the laser channel of the frame beside them.
struct Profile {
    const uint8_t* strength; // position 0's strength
    size_t strengthStride;   // strength cells between positions
    const uint8_t* laser;    // position 0 in the frame's laser channel
    size_t stride;           // plane cells between positions
    int32_t length;
    int32_t base = 0; // the surface's own strength under the line (see OnSurface)

    int32_t At(int32_t i) const { return strength[static_cast<size_t>(i) * strengthStride]; }
    // The strength over the surface's own.
    int32_t Over(int32_t i) const { return std::max(At(i) - base, 0); }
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
        if (2 * p.Over(i) > top) {
            end = i;
            i += step;
            continue;
        }
        int32_t j = i;
        while (p.Inside(j) && (j - i) * step < kMaxClippedCore && 2 * p.Over(j) <= top && p.Clipped(j))
            j += step;
        if (j == i || !p.Inside(j) || 2 * p.Over(j) <= top)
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
    int32_t upperFirst; // the pixels above half the top (a bridged clipped core included)
    int32_t upperLast;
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
        const int32_t s = p.Over(i);
        int32_t w = 4 * s - top;
        if (i >= first && i <= last && 2 * s <= top)
            w = 3 * top;
        if (w > 0) {
            weights += w;
            moments += int64_t{w} * i;
        }
    }
    const double position = weights > 0 ? static_cast<double>(moments) / static_cast<double>(weights) : at;
    return {from, to, position, first, last};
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

// Whether the peak stands out of the surface around it as a laser line does, rather than being
// the strongest spot of a coloured texture. A warm surface (wood, beige tape, skin, orange
// peel, red-brown rubber) has a colour excess of its own of 10 to 100 that varies with its grain
// and its light; its strongest pixel in a column passes any fixed threshold a faint line passes,
// and the grain runs on across the columns as a line does. So the peak is measured against the
// same surface beside it: on either side, kBackgroundSamples strengths every other pixel,
// starting kSurfaceReach from its strongest pixel (past a line's half width), give a level (their
// median) and a spread (their mean absolute deviation from it). The peak's centre and extent are
// those of its strength above the lower level (on a warm surface of strength 70, half a top of
// 125 would take in the whole surface); a peak wider than the first samples' reach has its
// surface read again kWideGap past its pixels. The peak must rise above the higher of the two levels
// by more than the threshold and by kNoiseFactor times the larger spread, and its pixels above
// half its height over the surface may span at most kMaxLineWidth.
//
// On the textured lit test pictures (wood grain, beige tape, skin, orange peel, dark rubber,
// Bayer colour noise, JPEG at qualities 60 to 85; 14000 positions) "Laser Colour" with the fixed
// threshold alone put 60 % of its positions more than 3 px off the line, and only 43 % of the
// columns (rows) holding the line got a position within 1 px (median error 1.28 px). With this
// rule 0.60 % false, 86.7 % within 1 px, median 0.22 px. Against the lower of the two side
// levels instead: 2.4 % false for 87.4 % within 1 px. The spread's factor changed little there
// (2: 0.59 %, 3: 0.58 %, 4: 0.56 % false); 3 still passes the line's own halo on a real photo (a
// halo falling from 55 to 27 over the samples, a spread of 9 against a rise of 30). A dark red
// dot lit by a halo on that photo spans 30 px above half its height; the widest real line seen,
// a clipped white core with both flanks, 21 px.
constexpr int32_t kSurfaceReach = 4;
constexpr int32_t kWideGap = 3;
constexpr int32_t kBackgroundSamples = 6;
constexpr int32_t kNoiseFactor = 3;
constexpr int32_t kMaxLineWidth = 24;

struct SideLevel {
    int32_t level = 0;
    int32_t spread = 0;
    bool any = false; // false past the profile's end
};

// Orders a pair by min and max, which compile without branches (the samples are noise).
void Order(int32_t& a, int32_t& b)
{
    const int32_t lo = std::min(a, b);
    b = std::max(a, b);
    a = lo;
}

// The level and spread of the samples from position `from` on in `step` (+1 or -1); zero when
// the profile ends there.
SideLevel Beside(const Profile& p, int32_t from, int32_t step)
{
    int32_t v[kBackgroundSamples];
    int32_t n = 0;
    for (int32_t i = from; n < kBackgroundSamples && p.Inside(i); i += 2 * step)
        v[n++] = p.At(i);
    if (n == 0)
        return {};
    if (n == kBackgroundSamples) {
        // The optimal sorting network of six.
        Order(v[1], v[2]), Order(v[4], v[5]), Order(v[0], v[2]), Order(v[3], v[5]);
        Order(v[0], v[1]), Order(v[3], v[4]), Order(v[1], v[4]), Order(v[0], v[3]);
        Order(v[2], v[5]), Order(v[1], v[3]), Order(v[2], v[4]), Order(v[2], v[3]);
    } else {
        std::sort(v, v + n); // near the profile's ends only
    }
    const int32_t median = (v[(n - 1) / 2] + v[n / 2]) / 2;
    int32_t deviation = 0;
    for (int32_t k = 0; k < n; ++k)
        deviation += std::abs(v[k] - median);
    return {median, deviation / n, true};
}

bool StandsOut(const PeakFit& fit, const SideLevel& before, const SideLevel& after, int32_t top,
               int32_t threshold)
{
    if (fit.upperLast - fit.upperFirst + 1 > kMaxLineWidth)
        return false;
    const int32_t contrast = top - std::max(before.level, after.level);
    return contrast > threshold && contrast >= kNoiseFactor * std::max(before.spread, after.spread);
}

// The peak at `at` fitted over the surface it lies on; false when it does not stand out of it.
bool FitLine(Profile p, int32_t at, int32_t top, int32_t threshold, PeakFit& fit)
{
    const SideLevel before = Beside(p, at - kSurfaceReach, -1);
    const SideLevel after = Beside(p, at + kSurfaceReach, +1);
    if (before.any && after.any)
        p.base = std::min(before.level, after.level);
    else
        p.base = before.any ? before.level : after.level;
    if (top <= p.base)
        return false;
    fit = FitPeak(p, at, top - p.base);
    if (fit.upperLast - fit.upperFirst >= 2 * kSurfaceReach - 1) {
        // A wide peak (a clipped core and its flanks) reaches past the first samples: the
        // surface is read past its pixels instead.
        return StandsOut(fit, Beside(p, fit.upperFirst - kWideGap, -1),
                         Beside(p, fit.upperLast + kWideGap, +1), top, threshold);
    }
    return StandsOut(fit, before, after, top, threshold);
}

// The strongest pixel within kBumpReach of position i, walking uphill from it.
int32_t ClimbToTop(const Profile& p, int32_t i)
{
    for (int32_t k = 0; k < kBumpReach; ++k) {
        const int32_t up = p.Inside(i - 1) && p.At(i - 1) > p.At(i) ? i - 1 : i;
        const int32_t next = p.Inside(i + 1) && p.At(i + 1) > p.At(up) ? i + 1 : up;
        if (next == i)
            break;
        i = next;
    }
    return i;
}

// The first position of from..to-1 whose bump is `bump`, or -1.
int32_t BumpAt(const Profile& p, int32_t from, int32_t to, int32_t bump)
{
    for (int32_t i = from; i < to; ++i)
        if (Bump(p, i) == bump)
            return i;
    return -1;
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
    auto at = static_cast<int32_t>(
        static_cast<const uint8_t*>(std::memchr(strength, top, static_cast<size_t>(width_))) - strength);
    const Profile profile{strength, 1, LaserPlane(g, state_.LaserColour) + g.Index(0, y), 1, width_};
    PeakFit fit{};
    if (!FitLine(profile, at, top, threshold_, fit)) {
        // The strongest pixel is the texture's: the line, if any, is where the row stands out most.
        const int32_t bump = LargestBumpBetween(profile, 0, width_);
        if (bump <= threshold_)
            return;
        at = ClimbToTop(profile, BumpAt(profile, 0, width_, bump));
        top = profile.At(at);
        if (!FitLine(profile, at, top, threshold_, fit))
            return;
    }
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
        int32_t top = buffers_.peak[x];
        if (top <= threshold_) {
            // Every block holds the "peak": nothing lies outside it.
            buffers_.runFirst[x] = 0;
            buffers_.runLast[x] = static_cast<uint16_t>(blocks);
            continue;
        }
        const Profile p{buffers_.score.data() + x, w, laser + x, static_cast<size_t>(g.columns), height_};
        PeakFit fit{};
        bool stands = FitLine(p, buffers_.peakAt[x], top, threshold_, fit);
        if (!stands) {
            // The strongest pixel is the texture's: the line, if any, is where the column stands
            // out most, in the block of the largest bump.
            int32_t bump = 0;
            int32_t block = 0;
            for (int32_t k = 0; k < blocks; ++k) {
                const int32_t b = buffers_.blockPeak[static_cast<size_t>(k) * w + x];
                if (b > bump) {
                    bump = b;
                    block = k;
                }
            }
            const int32_t from = block * kBlockRows;
            const int32_t at =
                bump > threshold_ ? BumpAt(p, from, std::min(from + kBlockRows, height_), bump) : -1;
            if (at >= 0) {
                const int32_t peakAt = ClimbToTop(p, at);
                top = p.At(peakAt);
                stands = FitLine(p, peakAt, top, threshold_, fit);
            }
        }
        if (!stands) {
            // No line here: as below the threshold.
            buffers_.peak[x] = 0;
            buffers_.runFirst[x] = 0;
            buffers_.runLast[x] = static_cast<uint16_t>(blocks);
            continue;
        }
        buffers_.peak[x] = static_cast<uint8_t>(top);
        any = true;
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
