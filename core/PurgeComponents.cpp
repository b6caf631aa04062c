#include "core/PurgeComponents.h"

namespace orvan {

bool UnregisterShellExtension(LibraryLoader& loader, const std::string& fileName)
{
    const auto result = loader.CallUnregisterServer(fileName);
    return result && *result == 0;
}

bool PurgeComponents(LibraryLoader& loader, Reporter& reporter)
{
    bool allOk = true;
    for (const char* file : kShellExtensionFiles) {
        if (!UnregisterShellExtension(loader, file)) {
            reporter.Tell(MessageKind::Plain, std::string(file) + " Uninstall of Utility Components Failed");
            allOk = false;
        }
    }
    if (allOk)
        reporter.Tell(MessageKind::Plain, "Uninstalled Utility Components");
    return allOk;
}

} // namespace orvan
