#pragma once
// The "Render", "Output" and "Point Size" lists of the Format page and the display check boxes
// the 3D view reads. "Surface" builds the surface first (pausing a running scan session after
// asking); "Depth Map" and "No Rendering" show the depth map picture instead of the 3D view.

#include <chrono>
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
// The points instead of the surface (a grid too large for one, an opened file).
void ShowPoints(Scanner& scanner);

// "Point Size": items "1" to "5".
void SelectPointSize(Scanner& scanner, int item);

void SetWireFrame(Scanner& scanner, bool checked);
void SetShowVolumeBox(Scanner& scanner, bool checked);

// There is a scan to show (a session was reset, a scan finished, a surface was built, a file
// opened): the intro globe gives way to it for good.
void EndIntro(Scanner& scanner);

// While a scan runs, the grid changes with every frame; the 3D view's points follow it at most
// this often, so the sweep shows a few times a second without rebuilding them per frame.
inline constexpr std::chrono::milliseconds kLivePointsInterval{250};

// Moves ModelViewState::PointsGrid up to the grid's revision: at once, except while a scan
// session runs unpaused, where kLivePointsInterval must have passed since the last move. True
// when it moved (the points are built anew).
bool FollowGrid(Scanner& scanner, std::chrono::steady_clock::time_point now);

// After "Finish Scan": the 3D view becomes the large view, the "Adjust" page shows, and the
// scan shows as its surface, textured when a texture was grabbed in
// the session (the grabbed picture), unless the user picked another "Render" item during the
// scan; a surface too large to build leaves the points.
void ShowFinishedScan(Scanner& scanner, Reporter& reporter, bool textureGrabbed);

} // namespace orvan
