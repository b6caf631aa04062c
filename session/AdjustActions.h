#pragma once
// The "Apply" and "Undo" buttons beside the Adjust page and the switching of its tabs. They act
// by the active tab, its check boxes and whether a surface exists; the GUI only wires them.

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

inline const std::string kNothingSelectedText = "Nothing Selected";

// "Apply": Patch/Smooth rebuild the surface, Soften softens the normals, Edit clips, Texture
// re-applies the texture flips and position, and "Undo" is enabled; a Smooth or Soften tab with
// no box checked shows "Nothing Selected" in the message field and leaves "Undo" off. What
// changed the model marks it as edited. Ends by requesting a redraw.
void AdjustApply(Scanner& scanner, Reporter& reporter);
// "Undo": disables itself, then undoes the last patch, smoothing, soften pass or clip of the
// active tab (when a surface exists). Ends by requesting a redraw.
void AdjustUndo(Scanner& scanner, Reporter& reporter);
// Another file or scan: "Undo" off and the patch copy dropped, so that nothing of the last
// model can be brought back over the new one.
void ForgetAdjustUndo(Scanner& scanner);
// Tab switch: redraw, "Undo" disabled, and the tab's prime (depths for Smooth, normals for
// Soften when a surface exists).
void SelectAdjustTab(Scanner& scanner, AdjustTab tab);

} // namespace orvan
