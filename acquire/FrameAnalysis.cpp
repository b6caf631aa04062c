#include "acquire/FrameAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "acquire/FrameKernels.h"
#include "acquire/LineFinder.h"
#include "calib/Triangulation.h"
#include "core/Rounding.h"

namespace orvan {

bool GridHoldsFrame(const ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    return scan.FrameWidth > 0 && scan.FrameHeight > 0 && g.columns >= scan.FrameWidth &&
           g.rows >= scan.FrameHeight && g.FrameSum.size() >= g.CellCount() &&
           g.ColumnProfile.size() >= static_cast<size_t>(scan.FrameWidth) &&
           g.RowProfile.size() >= static_cast<size_t>(scan.FrameHeight);
}

namespace {

constexpr int32_t kMaxFrameSum = 3 * 255;

void ClearProfiles(ScanData& scan, int32_t sweepDirection)
{
    ScanGrid& g = scan.grid;
    if (sweepDirection == kSweepVertical)
        std::fill_n(g.ColumnProfile.begin(), scan.FrameWidth, ProfileCell{0.0, 0});
    else
        std::fill_n(g.RowProfile.begin(), scan.FrameHeight, ProfileCell{0.0, 0});
}

// Column search: the sums of each column are gathered row by row in 32-bit partial sums
// (vectorisable, cache-friendly on the row-major planes) and flushed into 64-bit totals before
// they could overflow.
class ColumnSearch {
public:
    ColumnSearch(ScanData& scan, AcquireState& state)
        : scan_(scan), width_(scan.FrameWidth), height_(scan.FrameHeight), iso_(state.IsolationLevel),
          buffers_(state.search)
    {
        const auto n = static_cast<size_t>(width_);
        if (buffers_.S.size() != n) {
            buffers_.S.assign(n, 0);
            buffers_.W.assign(n, 0);
            buffers_.blockS.assign(n, 0);
            buffers_.blockW.assign(n, 0);
        } else {
            std::fill(buffers_.S.begin(), buffers_.S.end(), 0);
            std::fill(buffers_.W.begin(), buffers_.W.end(), 0);
            std::fill(buffers_.blockS.begin(), buffers_.blockS.end(), 0u);
            std::fill(buffers_.blockW.begin(), buffers_.blockW.end(), 0u);
        }
        // Rows per block so that a block's sum of y x FrameSum stays within 32 bits.
        const uint64_t perRow =
            static_cast<uint64_t>(kMaxFrameSum) * static_cast<uint64_t>(std::max(height_, 1));
        blockRows_ =
            static_cast<int32_t>(std::max<uint64_t>(1, std::numeric_limits<uint32_t>::max() / perRow));
    }

    void AddRow(int32_t y, const uint16_t* sum)
    {
        // The level may lie outside 0..765; clamped, "sum > level" keeps its meaning.
        const int32_t iso = std::clamp(iso_, -1, kMaxFrameSum);
        const auto weight = static_cast<uint32_t>(y);
        if (weight <= std::numeric_limits<uint16_t>::max())
            AddBrightRow(sum, width_, iso, weight, buffers_.blockS.data(), buffers_.blockW.data());
        else
            AddBrightRowReference(sum, width_, iso, weight, buffers_.blockS.data(), buffers_.blockW.data());
        EndRow();
    }

    // Copies frame row y (bgra) into the planes from cell i on and adds its bright sums.
    void CopyAndAddRow(int32_t y, const uint8_t* bgra, size_t i)
    {
        ScanGrid& g = scan_.grid;
        uint16_t* sum = g.FrameSum.data() + i;
        const int32_t iso = std::clamp(iso_, -1, kMaxFrameSum);
        const auto weight = static_cast<uint32_t>(y);
        if (weight <= std::numeric_limits<uint16_t>::max()) {
            CopyBrightRow(bgra, width_, g.FrameR.data() + i, g.FrameG.data() + i, g.FrameB.data() + i, sum,
                          iso, weight, buffers_.blockS.data(), buffers_.blockW.data());
            EndRow();
        } else {
            CopyFrameRow(bgra, width_, g.FrameR.data() + i, g.FrameG.data() + i, g.FrameB.data() + i, sum);
            AddRow(y, sum);
        }
    }

    // Evaluates every column; returns the number of rejected columns.
    int32_t Finish()
    {
        Flush();
        ScanGrid& g = scan_.grid;
        int32_t rejected = 0;
        for (int32_t x = 0; x < width_; ++x) {
            const int64_t s = buffers_.S[static_cast<size_t>(x)];
            if (s < 1)
                continue;
            const double c =
                static_cast<double>(s) / static_cast<double>(1 + buffers_.W[static_cast<size_t>(x)]);
            const int32_t r = RoundHalfUp(c);
            if (r >= 0 && r < height_ && g.FrameSum[g.Index(x, r)] > iso_) {
                const size_t i = g.Index(x, r);
                g.FrameR[i] = 0;
                g.FrameG[i] = 255;
                g.FrameB[i] = 0;
                g.ColumnProfile[static_cast<size_t>(x)] = ProfileCell{c, 1};
            } else {
                ++rejected;
            }
        }
        return rejected;
    }

private:
    void EndRow()
    {
        if (++rowsInBlock_ == blockRows_)
            Flush();
    }

    void Flush()
    {
        for (int32_t x = 0; x < width_; ++x) {
            const auto i = static_cast<size_t>(x);
            buffers_.S[i] += buffers_.blockS[i];
            buffers_.W[i] += buffers_.blockW[i];
            buffers_.blockS[i] = 0;
            buffers_.blockW[i] = 0;
        }
        rowsInBlock_ = 0;
    }

    ScanData& scan_;
    int32_t width_;
    int32_t height_;
    int32_t iso_;
    LaserSearchBuffers& buffers_;
    int32_t blockRows_ = 1;
    int32_t rowsInBlock_ = 0;
};

// Row search of row y from its moments over the bright pixels; true when the row is rejected.
bool AcceptRow(ScanData& scan, int32_t y, int32_t iso, int64_t s, int64_t weight)
{
    ScanGrid& g = scan.grid;
    const uint16_t* sum = g.FrameSum.data() + g.Index(0, y);
    const int32_t width = scan.FrameWidth;
    const int64_t w = 1 + weight; // the weight sum starts at 1
    if (s < 1)
        return false;
    const double c = static_cast<double>(s) / static_cast<double>(w);
    const int32_t r = RoundHalfUp(c);
    if (r >= 0 && r < width && sum[r] > iso) {
        const size_t i = g.Index(r, y);
        g.FrameR[i] = 0;
        g.FrameG[i] = 255;
        g.FrameB[i] = 0;
        g.RowProfile[static_cast<size_t>(y)] = ProfileCell{c, 1};
        return false;
    }
    return true;
}

// Row search of one row y of the FrameSum plane; true when the row is rejected.
bool SearchRow(ScanData& scan, int32_t y, int32_t iso)
{
    int64_t s = 0;
    int64_t weight = 0;
    RowMoments(scan.grid.FrameSum.data() + scan.grid.Index(0, y), scan.FrameWidth,
               std::clamp(iso, -1, kMaxFrameSum), s, weight);
    return AcceptRow(scan, y, iso, s, weight);
}

std::string AlertSoundPath(const std::string& dataFolder)
{
    std::string path = dataFolder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "data/snr0";
}

void ShowNeutralIndicators(const AcquireState& state, IndicatorSignals& hooks)
{
    hooks.StopAlertSound();
    for (int32_t overlay : {4, 2, 3, 5, 7, 8, 9, 10})
        hooks.HideOverlay(overlay);
    for (int32_t overlay : {1, 6}) {
        if (state.HideGraphics)
            hooks.HideOverlay(overlay);
        else
            hooks.ShowOverlay(overlay, std::nullopt);
    }
}

// Shows `overlay` of a group after hiding the group's others; shows nothing while hidden.
void ShowInGroup(const AcquireState& state, IndicatorSignals& hooks, int32_t overlay,
                 std::initializer_list<int32_t> others)
{
    for (int32_t other : others)
        hooks.HideOverlay(other);
    if (!state.HideGraphics)
        hooks.ShowOverlay(overlay, std::nullopt);
}

} // namespace

bool FrameFitsGrid(const FrameView& frame, const ScanData& scan)
{
    return frame.Valid() && frame.width == scan.FrameWidth && frame.height == scan.FrameHeight;
}

void CopyFrameColours(const FrameView& frame, ScanData& scan, int32_t sweepDirection)
{
    if (!FrameFitsGrid(frame, scan) || !GridHoldsFrame(scan))
        return;
    ScanGrid& g = scan.grid;
    for (int32_t y = 0; y < scan.FrameHeight; ++y) {
        const size_t i = g.Index(0, y);
        CopyFrameRow(frame.Row(y), scan.FrameWidth, g.FrameR.data() + i, g.FrameG.data() + i,
                     g.FrameB.data() + i, g.FrameSum.data() + i);
    }
    ClearProfiles(scan, sweepDirection);
}

int32_t SearchLaserLine(ScanData& scan, AcquireState& state)
{
    if (!GridHoldsFrame(scan))
        return 0;
    ScanGrid& g = scan.grid;
    if (state.LineFinder != kFinderBrightness) {
        PeakLineSearch search(scan, state);
        for (int32_t y = 0; y < scan.FrameHeight; ++y)
            search.AddRow(y);
        return search.Finish();
    }
    if (state.SweepDirection == kSweepVertical) {
        ColumnSearch search(scan, state);
        for (int32_t y = 0; y < scan.FrameHeight; ++y)
            search.AddRow(y, g.FrameSum.data() + g.Index(0, y));
        return search.Finish();
    }
    int32_t rejected = 0;
    for (int32_t y = 0; y < scan.FrameHeight; ++y)
        rejected += SearchRow(scan, y, state.IsolationLevel) ? 1 : 0;
    return rejected;
}

int32_t CopyAndSearchLaserLine(const FrameView& frame, ScanData& scan, AcquireState& state, SumCounts* sums)
{
    if (!FrameFitsGrid(frame, scan) || !GridHoldsFrame(scan))
        return 0;
    ScanGrid& g = scan.grid;
    ClearProfiles(scan, state.SweepDirection);
    const int32_t width = scan.FrameWidth;
    std::optional<SumCountTables> tables;
    if (sums)
        tables.emplace();
    // Counts row y's sums, fetching the next frame row meanwhile.
    const auto countRow = [&](int32_t y, size_t i) {
        if (tables)
            CountSumRow(g.FrameSum.data() + i, width, *tables,
                        y + 1 < scan.FrameHeight ? frame.Row(y + 1) : nullptr);
    };
    int32_t rejected = 0;
    if (state.LineFinder != kFinderBrightness) {
        PeakLineSearch search(scan, state);
        for (int32_t y = 0; y < scan.FrameHeight; ++y) {
            search.CopyAndAddRow(y, frame.Row(y));
            countRow(y, g.Index(0, y));
        }
        rejected = search.Finish();
    } else if (state.SweepDirection == kSweepVertical) {
        ColumnSearch search(scan, state);
        for (int32_t y = 0; y < scan.FrameHeight; ++y) {
            const size_t i = g.Index(0, y);
            search.CopyAndAddRow(y, frame.Row(y), i);
            countRow(y, i);
        }
        rejected = search.Finish();
    } else {
        // A row's marking touches only that row, which is complete when it is searched.
        const int32_t iso = std::clamp(state.IsolationLevel, -1, kMaxFrameSum);
        for (int32_t y = 0; y < scan.FrameHeight; ++y) {
            const size_t i = g.Index(0, y);
            int64_t s = 0;
            int64_t weight = 0;
            CopyRowMoments(frame.Row(y), width, g.FrameR.data() + i, g.FrameG.data() + i, g.FrameB.data() + i,
                           g.FrameSum.data() + i, iso, s, weight);
            countRow(y, i);
            rejected += AcceptRow(scan, y, state.IsolationLevel, s, weight) ? 1 : 0;
        }
    }
    if (tables)
        tables->Total(*sums);
    return rejected;
}

bool EstimateLaserPlane(const ScanData& scan, const MarkerSet& markers, AcquireState& state)
{
    const bool vertical = state.SweepDirection == kSweepVertical;
    const Plane<ProfileCell>& profiles = vertical ? scan.grid.ColumnProfile : scan.grid.RowProfile;
    const int32_t count =
        std::min(vertical ? scan.FrameWidth : scan.FrameHeight, static_cast<int32_t>(profiles.size()));
    // 64-bit so that the neighbours of a marker at the integer limits cannot overflow.
    auto found = [&](int64_t m) {
        return m >= 0 && m < count && profiles[static_cast<size_t>(m)].LaserFound != 0;
    };
    auto pos = [&](int64_t m) { return profiles[static_cast<size_t>(m)].LaserPos; };

    TVector3d* points[kMarkerCount] = {&state.LaserPlanePoint1, &state.LaserPlanePoint2,
                                       &state.LaserPlanePoint3};
    bool all = true;
    for (int32_t i = 0; i < kMarkerCount; ++i) {
        const TMarkerLine& line = markers.MarkerLines[static_cast<size_t>(i)];
        TVector3d& p = *points[i];
        p.Z = line.ZA;
        const int64_t m = RoundHalfUp(vertical ? line.XA : line.YA);
        const bool markerFound = found(m) && found(m + 1) && found(m - 1);
        const double measured = markerFound ? (pos(m + 1) + pos(m) + pos(m - 1)) / 3 : 0.0;
        if (vertical) {
            p.X = line.XA;
            if (markerFound)
                p.Y = measured;
        } else {
            p.Y = line.YA;
            if (markerFound)
                p.X = measured;
        }
        all = all && markerFound;
    }
    return all;
}

bool NormalInBand(const AcquireState& state, const TVector3d& n)
{
    double main = 0.0;
    double cross = 0.0;
    if (state.SweepDirection == kSweepVertical) {
        main = std::fabs(n.Y);
        cross = std::fabs(n.X);
    } else if (state.SweepDirection == kSweepHorizontal) {
        main = std::fabs(n.X);
        cross = std::fabs(n.Y);
    } else {
        return false;
    }
    return main < state.BandUpperLimit && main > state.BandLowerLimit && cross < state.BandCrossLimit;
}

bool AccumulateFrameDepths(ScanData& scan, const MarkerSet& markers, AcquireState& st,
                           IndicatorSignals& hooks)
{
    if (!EstimateLaserPlane(scan, markers, st)) {
        st.LaserPlaneNormal = {0.0, 0.0, 1.0};
        ShowNeutralIndicators(st, hooks);
        return false;
    }
    const TVector3d n = PlaneNormalFromPoints(st.LaserPlanePoint1, st.LaserPlanePoint2, st.LaserPlanePoint3);
    const double length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
    if (!(length > 0.0) || !std::isfinite(length)) {
        // Two markers met at one point: the three points span no plane.
        st.LaserPlaneNormal = {0.0, 0.0, 1.0};
        ShowNeutralIndicators(st, hooks);
        return false;
    }
    st.LaserPlaneNormal = {n.X / length, n.Y / length, n.Z / length};
    UpdateAngleIndicators(st, scan.FrameHeight, hooks);
    if (!NormalInBand(st, st.LaserPlaneNormal))
        return false;
    if (st.SweepDirection == kSweepVertical) {
        for (int32_t x = 0; x < scan.FrameWidth; ++x)
            AccumulateColumnDepths(scan, st.LaserPlanePoint1, st.LaserPlanePoint2, st.LaserPlanePoint3, x,
                                   st.Area);
    } else {
        for (int32_t y = 0; y < scan.FrameHeight; ++y)
            AccumulateRowDepths(scan, st.LaserPlanePoint1, st.LaserPlanePoint2, st.LaserPlanePoint3, y,
                                st.Area);
    }
    return true;
}

void UpdateAngleIndicators(const AcquireState& state, int32_t frameHeight, IndicatorSignals& hooks)
{
    const TVector3d& n = state.LaserPlaneNormal;
    const bool vertical = state.SweepDirection == kSweepVertical;
    const double a = std::fabs(vertical ? n.Y : n.X);
    const double bSigned = vertical ? n.X : n.Y;
    const double b = std::fabs(bSigned);

    if (a > state.BandUpperLimit) {
        ShowInGroup(state, hooks, 2, {1, 3, 4});
        hooks.StopAlertSound();
    } else if (a < state.BandLowerLimit) {
        ShowInGroup(state, hooks, 3, {1, 2, 4});
        hooks.StopAlertSound();
    } else {
        ShowInGroup(state, hooks, 4, {1, 2, 3});
        hooks.StartAlertSound(AlertSoundPath(state.DataFolder));
    }
    if (b > state.BandCrossLimit) {
        ShowInGroup(state, hooks, 7, {6, 10});
        hooks.StopAlertSound();
    } else {
        ShowInGroup(state, hooks, 10, {6, 7});
    }
    if (state.HideGraphics)
        return;

    const double hs = state.Indicators.cross_scale_height_px;
    const int32_t base = RoundHalfUp(0.01 * frameHeight) + RoundHalfUp(0.5 * hs);
    const int32_t offset = RoundHalfUp(b * 0.5 * hs);
    hooks.ShowOverlay(8, bSigned >= 0 ? base - offset : base + offset);
    hooks.ShowOverlay(9, bSigned >= 0 ? base + offset : base - offset);

    const double hm = state.Indicators.main_pointer_height_px;
    const int32_t top = RoundHalfUp((frameHeight - hm) * 0.5 + a * 0.5 * hm);
    hooks.ShowOverlay(5, n.Z >= 0 ? top : frameHeight - top);
}

} // namespace orvan
