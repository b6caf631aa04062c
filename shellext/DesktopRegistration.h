#pragma once
// Registration of a library's file type with a freedesktop desktop, under the user's data folder
// ($XDG_DATA_HOME): a shared-mime-info package for the type, and the handler entry of the
// library (a thumbnailer entry, or a desktop entry for the property viewer).

#include <functional>
#include <string>
#include <vector>

#include "shellext/ExtensionSettings.h"

namespace orvan::shellext {

struct RegistrationPlace {
    std::string dataHome;    // the XDG data folder that receives the entries
    std::string handlerPath; // the program the handler entry runs (thumbnailer or viewer)
};

enum class RegistrationResult { Written, KeptExisting, Failed };

// Asked when the handler entry already exists; true overwrites it.
using OverwritePrompt = std::function<bool(const std::string& question)>;
inline constexpr const char* kOverwriteQuestion = "Extension already registered. Overwrite?";

// Every file Register writes for this library, in the order written.
std::vector<std::string> RegistrationFiles(const ExtensionSettings& settings, const std::string& dataHome);

RegistrationResult Register(const ExtensionSettings& settings, const RegistrationPlace& place,
                            const OverwritePrompt& prompt, std::string* error = nullptr);
// Removes exactly the files Register writes; true when none of them is left.
bool Unregister(const ExtensionSettings& settings, const std::string& dataHome);

// The contents Register writes (exposed for tests).
std::string MimePackageText(const ExtensionSettings& settings);
std::string HandlerEntryText(const ExtensionSettings& settings, const std::string& handlerPath);

} // namespace orvan::shellext
