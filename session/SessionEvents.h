#pragma once
// What the scanner's commands ask of the parts of the program that show them, beyond the state
// those parts read (see SessionRevisions): the one interface the window implements, and the
// scan workflow for the calls it answers itself. It includes what a frame's sweep angle shows and
// sounds (IndicatorSignals). Every method does nothing by default.

#include <cstdint>

#include "acquire/IndicatorSignals.h"

namespace orvan {

class SessionEvents : public IndicatorSignals {
public:
    // A video source started (or its size changed): build the indicator pictures for it.
    virtual void DrawAngleIndicators() {}
    // The video source stopped: free them.
    virtual void FreeAngleIndicators() {}
    // The frame size changed: the clip box covers the whole frame again.
    virtual void ResetClipLimits() {}
    // "Render" switched to "Points".
    virtual void RenderPoints() {}
    // The surface tools' line buffer holds this many entries; 0 frees it.
    virtual void ResizeLineWork(int32_t /*entries*/) {}
    // A file scan's frame stepping ends.
    virtual void StopFrameStepping() {}
    // The window's panels are laid out again (the video size changed).
    virtual void Relayout() {}
    // After "Reset": give memory back to the system and let pending window events run.
    virtual void TrimWorkingSet() {}
    // A file scan finished: "Save Scan" (the window asks where).
    virtual void SaveScan() {}
};

} // namespace orvan
