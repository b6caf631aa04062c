#pragma once
// "Export Scan" after its dialog: a name whose extension no writer takes (an upper-case ".OBJ"
// among them) is refused with a box that says so, instead of writing nothing in silence.

#include <string>

#include "core/Reporter.h"
#include "session/ScannerExport.h"

namespace orvan {

inline constexpr const char* kNoExportFormat =
    "Not Exported: choose one of .obj .stl .dxf .wrl .xyz .raw .ply .dae .rib (lower case) for ";

// The status line after a finished export: the writer's completion text and the file,
// "OBJ File Export Completed: /home/me/scans/model.obj".
std::string ExportCompletedText(const std::string& completion, const std::string& path);

// Writes path by its extension, with the 3D view not drawn meanwhile and without the waits after
// the write. A finished write shows ExportCompletedText in the application status field; a
// cancelled or failed one does not.
ExportOutcome ExportScanPath(Scanner& scanner, const std::string& path, ExportEnvironment& env,
                             Reporter& reporter);

} // namespace orvan
