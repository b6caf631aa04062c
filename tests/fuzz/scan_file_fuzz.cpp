// Feeds any bytes to the scan file reader: it must refuse or load without crashing, and a
// loaded scan must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Reporter.h"
#include "scan/ScanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvan::Scanner scanner;
    orvan::SilentReporter quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (orvan::LoadScanText(scanner, text, quiet)) {
        orvan::Scanner again;
        if (!orvan::LoadScanText(again, orvan::FormatScanFile(scanner), quiet))
            std::abort();
    }
    return 0;
}
