// Feeds any bytes to the plain model text reader; a loaded model must write and read back in
// either format with its points.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ReloadCheck.h"
#include "core/Reporter.h"
#include "scan/ScanText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvan::Scanner scanner;
    orvan::SilentReporter quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result =
        orvan::ReadScanText(scanner, text, orvan::ScanTextKind::Model, quiet, {"t", "m", "r"});
    if (result.outcome == orvan::ReadOutcome::Loaded)
        orvan::fuzz::CheckReloadKeepsPoints(scanner, result.points);
    return 0;
}
