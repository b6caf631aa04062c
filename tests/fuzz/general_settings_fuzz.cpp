// Feeds any bytes to the general settings reader; what reads whole must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Reporter.h"
#include "session/SettingsCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvan::Scanner scanner;
    orvan::SilentReporter quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (orvan::ReadGeneralSettingsText(scanner, text, quiet)) {
        orvan::Scanner again;
        if (!orvan::ReadGeneralSettingsText(again, orvan::FormatGeneralSettings(scanner), quiet))
            std::abort();
    }
    return 0;
}
