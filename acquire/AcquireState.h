#pragma once
// What frame analysis reads and keeps between frames: the user's acquisition settings, the
// session and source flags, the laser plane of the latest frame and the search's own buffers.

#include <cstdint>
#include <string>
#include <vector>

#include "acquire/ScanArea.h"
#include "core/Vector3d.h"

namespace orvan {

// SweepDirection: one laser position per image column, or per image row.
inline constexpr int32_t kSweepVertical = 1;
inline constexpr int32_t kSweepHorizontal = 2;
// ScanMode: "Pre Scan" accumulates depths, "Main Scan" only analyses and shows.
inline constexpr int32_t kScanModePre = 1;
inline constexpr int32_t kScanModeMain = 2;
// ScanAngleBand.
inline constexpr int32_t kBandWide = 1;
inline constexpr int32_t kBandMid = 2;
inline constexpr int32_t kBandNarrow = 3;
// LineFinder: how a pixel's laser strength is read (LineFinder.h).
inline constexpr int32_t kFinderBrightness = 0;        // R + G + B, the line's centre of mass
inline constexpr int32_t kFinderLaserColour = 1;       // the laser colour against the other two
inline constexpr int32_t kFinderLaserMinusTexture = 2; // the same on the frame minus the laser-off picture
// LaserColour: the channel the laser lights.
inline constexpr int32_t kLaserRed = 0;
inline constexpr int32_t kLaserGreen = 1;
inline constexpr int32_t kLaserBlue = 2;

// Per-column (or per-row) sums of the laser search, sized once per frame size.
struct LaserSearchBuffers {
    std::vector<int64_t> S;       // sum of position x FrameSum over bright pixels
    std::vector<int64_t> W;       // 1 + sum of FrameSum over bright pixels
    std::vector<uint32_t> blockS; // partial sums over a block of rows, flushed into S
    std::vector<uint32_t> blockW;

    // The colour finders (PeakLineSearch): the laser strengths of the frame (of the latest row
    // for a row search), the largest of how much each pixel stands out of its column in each
    // block of rows and, per column, the strongest pixel, the extent of its peak and what stands
    // out most outside it.
    std::vector<uint8_t> score;
    std::vector<uint8_t> blockPeak;
    std::vector<uint8_t> peak;
    std::vector<uint16_t> peakAt;
    std::vector<uint16_t> runFirst;
    std::vector<uint16_t> runLast;
    std::vector<uint16_t> outside;
    std::vector<double> position; // per column (row): the fitted peak, valid where found is 1
    std::vector<uint8_t> found;
    std::vector<uint8_t> rejected; // 1 for each column (row) the latest colour search rejected
};

// The picture the latest texture grab took with the laser off, as colour planes of
// width x height pixels (row-major); empty until a grab completes.
struct LaserOffPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> R;
    std::vector<uint8_t> G;
    std::vector<uint8_t> B;

    bool Fits(int32_t w, int32_t h) const { return width == w && height == h && !R.empty(); }
};

// Heights of the indicator bitmaps that place the pointer overlays (set by the video display).
struct IndicatorGeometry {
    int32_t cross_scale_height_px = 0;  // Hs: the cross scale bitmap (overlays 8, 9)
    int32_t main_pointer_height_px = 0; // Hm: the main pointer bitmap (overlay 5)
};

struct AcquireState {
    // Settings. 0 means not chosen yet: no band passes, no direction or mode accumulates.
    // 0..255: a pixel is bright when its R+G+B is strictly above (the colour finders read it as
    // four times their strength, LineFinder.h)
    int32_t IsolationLevel = 0;
    int32_t SweepDirection = 0;
    int32_t ScanMode = 0;
    int32_t ScanAngleBand = 0;
    double BandUpperLimit = 0.0;
    double BandLowerLimit = 0.0;
    double BandCrossLimit = 0.0;
    ScanArea Area;
    int32_t LineFinder = kFinderBrightness;
    int32_t LaserColour = kLaserRed;

    // The laser plane of the latest frame: three points (image x, image y, depth) and its unit
    // normal, (0, 0, 1) when the frame gave no plane. A marker not found keeps its old point.
    TVector3d LaserPlanePoint1;
    TVector3d LaserPlanePoint2;
    TVector3d LaserPlanePoint3;
    TVector3d LaserPlaneNormal{0.0, 0.0, 1.0};

    // Session and source flags.
    bool GridReady = false;
    bool ScanSessionActive = false;
    bool ScanPaused = false;
    bool TextureGrabPending = false;
    bool HideGraphics = false;
    bool PlayerActive = false;
    std::string PlayerFileName;

    // The data folder (ends with "/"); the alert sound is "data/snr0" under it.
    std::string DataFolder;
    IndicatorGeometry Indicators;

    // Counters of the latest frames.
    int32_t ProcessedFrameCount = 0;
    int32_t LastRejectedCount = 0;     // columns or rows rejected by the latest search
    bool LastFrameAccumulated = false; // the latest frame added depths

    LaserSearchBuffers search;
    LaserOffPicture LaserOff;
};

// Sets ScanAngleBand and the three band limits: 1 "Wide Band", 2 "Mid Band", 3 "Narrow Band".
// Any other value keeps the limits at 0, so no plane passes.
void SetScanAngleBand(AcquireState& state, int32_t band);

} // namespace orvan
