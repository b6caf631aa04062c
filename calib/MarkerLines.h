#pragma once
// The three calibration marker lines and what the "Set Line Markers" controls show about them.
// Marker 0 is Left (Top in a "Horizontal" sweep), 1 Middle, 2 Right (Bottom).

#include <array>
#include <cstdint>
#include <string>

namespace orvan {

// One marker line: two picked image points A and B with the depth typed for each.
// The field order is also the order of the values in a marker configuration file.
struct TMarkerLine {
    double XA = 0.0; // image x of point A (video pixels)
    double YA = 0.0; // image y of point A
    double ZA = 0.0; // depth of point A
    double XB = 0.0;
    double YB = 0.0;
    double ZB = 0.0;
};

inline constexpr int32_t kMarkerCount = 3;

// Item index of the "Sweep Direction" list: 0 "Vertical", 1 "Horizontal", -1 none selected.
inline constexpr int32_t kSweepItemNone = -1;

struct MarkerSet {
    std::array<TMarkerLine, kMarkerCount> MarkerLines{};
    bool MarkerLeftSet = false;
    bool MarkerMiddleSet = false;
    bool MarkerRightSet = false;

    // Shown by the GUI: the captions of the three marker buttons, the texts of the six Z edits
    // ("Z 1A", "Z 1B", "Z 2A", "Z 2B", "Z 3A", "Z 3B") and the selected sweep direction item.
    std::array<std::string, kMarkerCount> ButtonCaptions{"Marker Left", "Marker Middle", "Marker Right"};
    std::array<std::string, 2 * kMarkerCount> ZEditTexts{"0", "0", "0", "0", "0", "0"};
    int32_t SweepDirectionItem = kSweepItemNone;

    bool AllSet() const { return MarkerLeftSet && MarkerMiddleSet && MarkerRightSet; }
};

} // namespace orvan
