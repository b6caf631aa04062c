#pragma once
// What "Open Scan" (and a file named on the command line) does around the file read: the state
// before the read, and the follow-up after it. The window runs the dialog and stops the video;
// the read itself is LoadScanOrModel (ScanFileCommands.h).

#include <string>

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

inline constexpr const char* kOpenScanTitle = "Open Scan";
inline constexpr const char* kOpenScanFilter = "ORVAN 3D Files (osc,omd)|*.osc;*.omd";
inline constexpr const char* kOpenScanFailed = "Opening ORVAN 3D File Failed";

// "ORVAN 3D Scanner, ALPHA Version  " followed by the file name.
std::string CaptionWithFile(const std::string& path);

// Before the read: no model loaded, the 3D view not drawn, the "Adjust" page hidden, the
// surface freed.
void PrepareScanOpen(Scanner& scanner);

// After a successful read: the model texture rebuilt from the grid, the "Render" choice adjusted (Depth Map and No Rendering show the
// points; Surface builds it), the 3D view made the large view, the grid ready, the clip limits
// reset, "Apply" and the "Adjust" page back, the patch distance range set from the frame width,
// the intro gone and the 3D view at its start position.
void FinishScanOpen(Scanner& scanner, Reporter& reporter);

// The end of every open, also a failed one: the 3D view is drawn again.
void EndScanOpen(Scanner& scanner);

// "Open Scan" after its dialog chose path: refuses a path that is neither kind (any letter case
// other than all lower or all upper), reads the file, and runs the steps above. On failure the
// reason goes to the status line and false comes back: a refused name shows kOpenScanFailed, a
// failed read the reader's own box (the scan in memory stays the one before).
bool OpenScanPath(Scanner& scanner, const std::string& path, Reporter& reporter);

} // namespace orvan
