#pragma once
// "Purge Components": unregisters the four desktop integration libraries.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Reporter.h"

namespace orvan {

// Loads a library by file name and calls one of its entry points.
class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Loads fileName (the program folder first, then the system's search order), calls its
    // DllUnregisterServer and unloads it. Nothing when the library or the entry point is missing.
    virtual std::optional<int32_t> CallUnregisterServer(const std::string& fileName) = 0;
};

// The libraries' file names, in the order they are purged.
inline constexpr std::array<const char*, 4> kShellExtensionFiles = {
    "liboscThumbExt.so", "libomdPropSheet.so", "liboscPropSheet.so", "libomdThumbExt.so"};

// True only when the library was found, has the entry point and it returned zero.
bool UnregisterShellExtension(LibraryLoader& loader, const std::string& fileName);

// Tries every library; one failure box per failing file, "Uninstalled Utility Components"
// only when all four succeed. Returns true when all succeeded.
bool PurgeComponents(LibraryLoader& loader, Reporter& reporter);

} // namespace orvan
