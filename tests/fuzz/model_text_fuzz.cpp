// Feeds any bytes to the plain model text reader; a loaded model must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Reporter.h"
#include "scan/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvan::Scanner scanner;
    orvan::SilentReporter quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (orvan::ReadModelTextFrom(scanner, text, quiet)) {
        orvan::Scanner again;
        if (!orvan::ReadModelTextFrom(again, orvan::FormatModelText(scanner), quiet))
            std::abort();
    }
    return 0;
}
