#include "acquire/AcquireState.h"

namespace orvan {

void SetScanAngleBand(AcquireState& state, int32_t band)
{
    struct Limits {
        double upper, lower, cross;
    };
    static constexpr Limits kBands[] = {{0.9, 0.4, 0.6}, {0.85, 0.55, 0.45}, {0.85, 0.65, 0.25}};
    state.ScanAngleBand = band;
    if (band < kBandWide || band > kBandNarrow) {
        state.BandUpperLimit = state.BandLowerLimit = state.BandCrossLimit = 0.0;
        return;
    }
    const Limits& l = kBands[band - 1];
    state.BandUpperLimit = l.upper;
    state.BandLowerLimit = l.lower;
    state.BandCrossLimit = l.cross;
}

} // namespace orvan
