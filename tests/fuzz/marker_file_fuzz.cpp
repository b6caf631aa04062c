// Feeds any bytes to the marker file reader. A text that reads holds only finite values and is
// applied whole; what is written from it reads back and writes the same text again. A text that
// does not read changes nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calib/MarkerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    orvan::MarkerSet markers;
    markers.MarkerLines[1].ZB = 42.0;
    int32_t sweep = 7;
    std::string error;
    if (!orvan::ReadMarkerText(text, sweep, markers, error)) {
        if (error.empty() || sweep != 7 || markers.MarkerLines[1].ZB != 42.0 || markers.MarkerLeftSet)
            std::abort();
        return 0;
    }
    if (!markers.AllSet())
        std::abort();
    for (const orvan::TMarkerLine& m : markers.MarkerLines)
        for (double v : {m.XA, m.YA, m.ZA, m.XB, m.YB, m.ZB})
            if (!std::isfinite(v))
                std::abort();
    const std::string written = orvan::MarkerFileText(sweep, markers);
    orvan::MarkerSet again;
    int32_t againSweep = 0;
    if (!orvan::ReadMarkerText(written, againSweep, again, error) || againSweep != sweep ||
        orvan::MarkerFileText(againSweep, again) != written)
        std::abort();
    return 0;
}
