/*
 * Sets up and runs a calibrated scan one frame at a time. PrepareCalibratedScan must come first:
 * it allocates the grid and copies the search settings into the shared AcquireState. Each
 * AnalyseCalibratedFrame call then fills the grid's profile cells through the laser search and
 * triangulates them against the scene. LaserOffImage separately repacks a laser-off picture's
 * colour planes into an image.
 */
#include "calib/CalibratedScan.h"

#include "acquire/FrameAnalysis.h"

namespace orvan {

bool PrepareCalibratedScan(ScanData& scan, AcquireState& state, const CalibratedScanSettings& settings,
                           int32_t width, int32_t height)
{
    // When allocation fails the state is left as it was, so a failed start never marks a session
    // active.
    if (!StartEmptyScan(scan, width, height))
        return false;
    state.SweepDirection = settings.sweep_direction;
    state.ScanMode = kScanModePre;
    state.IsolationLevel = settings.isolation_level;
    state.Area = settings.area;
    state.LineFinder = settings.line_finder;
    state.LaserColour = settings.laser_colour;
    state.GridReady = true;
    state.ScanSessionActive = true;
    state.ScanPaused = false;
    state.ProcessedFrameCount = 0;
    return true;
}

CalibratedFrameResult AnalyseCalibratedFrame(const FrameView& frame, ScanData& scan, AcquireState& state,
                                             const CalibratedScene& scene)
{
    // A mismatched frame returns a default result, not accepted and with zero points, and leaves
    // the frame counters untouched.
    if (!FrameFitsGrid(frame, scan) || !GridHoldsFrame(scan))
        return {};
    state.LastRejectedCount = CopyAndSearchLaserLine(frame, scan, state);
    ++state.ProcessedFrameCount;
    // Triangulation reads the profile cells the search just filled, so it must follow
    // CopyAndSearchLaserLine.
    CalibratedFrameResult result = TriangulateCalibratedFrame(scan, scene, state.SweepDirection, state.Area);
    state.LastFrameAccumulated = result.fit.accepted;
    return result;
}

Image LaserOffImage(const LaserOffPicture& picture)
{
    Image image(picture.width, picture.height);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            // The planes are row-major, so at width 640 pixel (3, 2) reads index 2 * 640 + 3 =
            // 1283.
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
            uint8_t* p = image.Pixel(x, y);
            p[0] = picture.B[i];
            p[1] = picture.G[i];
            p[2] = picture.R[i];
        }
    }
    return image;
}

} // namespace orvan
