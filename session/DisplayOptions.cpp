/*
 * Each menu action changes the Scanner's display flags and increments revisions.page, so every
 * change counts as a new page revision. ToggleMinimizeProcessingLoad also sets acquire, settings,
 * view and model page state, and stops the alert sound.
 */
#include "session/DisplayOptions.h"

#include "session/AlertSound.h"
#include "session/AngleIndicators.h"
#include "session/Scanner.h"

namespace orvan {

void TogglePictureInPicture(Scanner& scanner)
{
    DisplayOptions& d = scanner.display;
    d.PipHidden = !d.PipHidden;
    // The small panel is the video in arrangement 1 (the 3D view stays large and drawn) and
    // the 3D view in arrangement 2.
    if (scanner.video.ViewArrangement == 1)
        d.ModelViewVisible = true;
    else if (scanner.video.ViewArrangement == 2)
        d.ModelViewVisible = !d.PipHidden;
    ++scanner.revisions.page;
}

bool SwitchViewPanels(Scanner& scanner, bool altHeld)
{
    if (altHeld)
        return false;
    int32_t& arrangement = scanner.video.ViewArrangement;
    // Arrangements other than 1 and 2 stay as they are, yet the revisions still advance and true
    // is returned.
    if (arrangement == 1) {
        arrangement = 2;
        // In arrangement 2 the 3D view is the small panel, so it is not drawn while that panel is
        // hidden.
        if (scanner.display.PipHidden)
            scanner.display.ModelViewVisible = false;
    } else if (arrangement == 2) {
        arrangement = 1;
        scanner.display.ModelViewVisible = true;
    }
    ++scanner.revisions.page;
    // Only this action among these toggles also advances the overlays revision.
    ++scanner.revisions.overlays;
    return true;
}

void ToggleActualVideoSize(Scanner& scanner)
{
    scanner.display.ActualVideoSize = !scanner.display.ActualVideoSize;
    ++scanner.revisions.page;
}

void ToggleOrbitGuide(Scanner& scanner)
{
    scanner.display.OrbitGuideHidden = !scanner.display.OrbitGuideHidden;
    ++scanner.revisions.page;
}

void ToggleMinimizeDrawRate(Scanner& scanner)
{
    scanner.display.MinimizeDrawRate = !scanner.display.MinimizeDrawRate;
    ++scanner.revisions.page;
}

void ToggleMinimizeProcessingLoad(Scanner& scanner, AlertSound& sound)
{
    DisplayOptions& d = scanner.display;
    // It is incremented before the branch so that unchecking counts as a change too.
    ++scanner.revisions.page;
    if (d.MinimizeProcessingLoad) {
        d.MinimizeProcessingLoad = false;
        return;
    }
    d.MinimizeProcessingLoad = true;
    d.OrbitGuideHidden = true;
    // ToggleHideGraphics flips the flag, so it is called only while graphics are still shown.
    if (!scanner.acquire.HideGraphics)
        ToggleHideGraphics(scanner);
    sound.Stop();
    scanner.settings.SoundsMuted = true;
    d.MinimizeDrawRate = true;
    scanner.view.RenderMode = kRenderModeNone;
    scanner.modelPages.DepthImageVisible = false;
    d.ActualVideoSize = true;
    // Marks the 3D view for redrawing under the new render mode.
    scanner.view.ViewDirty = true;
}

} // namespace orvan
