#pragma once
// The picking state of the "Set Line Markers" page: the points picked on the video for the next
// marker line. The button captions, the Z edit texts and the sweep direction item the page
// shows live in MarkerSet (calib/MarkerLines.h), where the marker file loader also sets them.

#include <array>

namespace orvan {

inline constexpr const char* kUsingCalibratorCaption = "Using Calibrator";
inline constexpr const char* kSweepDirectionItems[] = {"Vertical", "Horizontal"};
// Labels of the six Z edits, in edit order: marker 0 A and B, marker 1 A and B, marker 2 A and B.
inline constexpr const char* kZEditLabels[] = {"Z 1A", "Z 1B", "Z 2A", "Z 2B", "Z 3A", "Z 3B"};
// The "Configure" tab, where the markers are set.
inline constexpr int kConfigurePage = 3;

struct MarkerPage {
    // The first and the second picked point (video pixels of the mouse release).
    std::array<double, 2> PickX{};
    std::array<double, 2> PickY{};
    bool FirstPointSelected = false;
    bool LineConnected = false; // the line waits for a marker button
};

} // namespace orvan
