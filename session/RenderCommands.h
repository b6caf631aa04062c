#pragma once
// The "Render", "Output" and "Point Size" lists of the Format page and the display check boxes
// the 3D view reads. "Surface" builds the surface first (pausing a running scan session after
// asking); "Depth Map" and "No Rendering" show the depth map picture instead of the 3D view.

#include <functional>

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

inline const std::string kSurfaceTooLargeText =
    "Surface Data Exceeds Maximum 32bit Memory Size. Attempt to Clip Model to Reduce Size";
inline const std::string kPauseScanningText = "This will Pause Scanning. Continue?";

// The "Render" items by index: "Depth Map", "Points", "Surface", "No Rendering".
// pauseScan pauses the running scan session (the start button then offers "Resume Scan"); it
// runs only when the user agrees to pause. Returns the item the list shows afterwards: the
// chosen one, or the previous one when "Surface" was refused.
int SelectRenderMode(Scanner& scanner, int item, Reporter& reporter, const std::function<void()>& pauseScan);

// "Output": "Base Color", "Live Color", "Texture", "Texture + Live Scan Line".
void SelectOutputMode(Scanner& scanner, int item);

// "Point Size": items "1" to "5".
void SelectPointSize(Scanner& scanner, int item);

void SetWireFrame(Scanner& scanner, bool checked);
void SetShowVolumeBox(Scanner& scanner, bool checked);

} // namespace orvan
