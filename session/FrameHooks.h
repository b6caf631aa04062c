#pragma once
// The calls the frame event makes into the rest of the scanner: the motor, texture grab,
// histogram, auto isolation, depth map preview and 3D view, and (through IndicatorSignals) the
// indicator overlays and the alert sound. Every method does nothing by default; the scan
// workflow and orvan-cli override what they have.

#include <cstdint>

#include "acquire/FrameKernels.h"
#include "acquire/FrameView.h"
#include "acquire/IndicatorSignals.h"

namespace orvan {

class FrameHooks : public IndicatorSignals {
public:
    // Called for every successful frame; the motion code decides whether a step is due.
    virtual void StepOnFrame() {}
    // Called for every successful frame with its number; takes it only while a texture grab is
    // pending.
    virtual void GrabTextureFrame(const FrameView& /*frame*/, int64_t /*frameNumber*/) {}
    // True when the histogram of this frame will be drawn, so the frame pass counts the
    // pixels' R + G + B on its way.
    virtual bool WantsFrameSums() { return false; }
    // sums: the frame's R + G + B counts when the frame pass counted them, else null.
    virtual void DrawHistogram(const FrameView& /*frame*/, const SumCounts* /*sums*/) {}
    // The number of columns (or rows) the latest laser search rejected.
    virtual void AutoIsolationStep(int32_t /*rejectedCount*/) {}
    virtual void UpdateDepthMapPreview() {}
    // The 3D view should be redrawn.
    virtual void ViewDirty() {}
};

} // namespace orvan
