#pragma once
// The region of the video selected for scanning, in video pixels.

#include <cstdint>

namespace orvan {

struct ScanArea {
    int32_t X1 = -1; // -1: no area selected, the whole frame is scanned
    int32_t Y1 = -1;
    int32_t X2 = -1;
    int32_t Y2 = -1;

    bool None() const { return X1 == -1; }
};

} // namespace orvan
