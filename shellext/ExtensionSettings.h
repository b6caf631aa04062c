#pragma once
// The four desktop integration libraries and what each registers.

#include <array>
#include <string>

namespace orvan::shellext {

enum class ExtensionKind { PropertySheet, Thumbnail };

struct ExtensionSettings {
    const char* library;       // base name: the file is "lib" + library + ".so"
    const char* classId;       // identifies every entry the library writes
    const char* fileType;      // "oscfile" or "omdfile"
    const char* extension;     // the file name extension it serves, without the dot
    const char* description;
    const char* extensionName;
    ExtensionKind kind;
};

// In the order the scanner's purge unloads them.
inline constexpr std::array<ExtensionSettings, 4> kExtensions = {{
    {"oscThumbExt", "{14AF60D4-C611-4709-B3BE-4EF0B376A13D}", "oscfile", "osc", "ORVAN osc File Thumbnail",
     "oscFileThumbnailExt", ExtensionKind::Thumbnail},
    {"omdPropSheet", "{A14BD8EF-4205-4450-B64D-B30322E88A4A}", "omdfile", "omd",
     "ORVAN omd File Property Sheet", "SxShellPropSheetExt1", ExtensionKind::PropertySheet},
    {"oscPropSheet", "{06350AC2-0F54-4F13-87D5-0221B03FA14B}", "oscfile", "osc",
     "ORVAN osc File Proporty Sheet", "SxShellPropSheetExt1", ExtensionKind::PropertySheet},
    {"omdThumbExt", "{1E13D3F5-DED5-4D45-99CA-B845E09D33BE}", "omdfile", "omd", "ORVAN omd File Thumbnail",
     "omdFileThumbnail", ExtensionKind::Thumbnail},
}};

// The platform's file name of a library: "lib" + name + ".so".
inline std::string LibraryFileName(const ExtensionSettings& settings)
{
    return std::string("lib") + settings.library + ".so";
}

// The MIME type of the file type: "application/x-orvan-osc".
inline std::string MimeTypeOf(const ExtensionSettings& settings)
{
    return std::string("application/x-orvan-") + settings.extension;
}

} // namespace orvan::shellext
