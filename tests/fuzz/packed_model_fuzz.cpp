// Feeds any bytes to the packed model reader (bounded unpacking, then the text reader), checks
// that a loaded model writes and reads back with its points, and that what unpacks packs and
// unpacks to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ReloadCheck.h"
#include "core/Reporter.h"
#include "scan/FilePackaging.h"
#include "session/ScanFileCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    orvan::Scanner scanner;
    orvan::SilentReporter quiet;
    if (orvan::OpenModelBytes(scanner, bytes, quiet))
        orvan::fuzz::CheckReloadKeepsPoints(scanner, -1);

    std::string plain, reason;
    if (orvan::UnpackBytes(bytes, size_t{1} << 20, plain, reason)) {
        // Repacked quickly: the check is about the stream, not the compression level.
        std::string back;
        const std::string packed = orvan::PackBytesAtLevel(plain, orvan::PackingEngine::Libdeflate, 1);
        if (!orvan::UnpackBytes(packed, plain.size(), back, reason) || back != plain)
            std::abort();
    }
    return 0;
}
