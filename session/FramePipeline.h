#pragma once
// The frame event: every delivered frame goes through the motor step, texture grab and
// histogram hooks, then one pass of colour copy and laser search, the session work (auto
// isolation, accumulation in a running "Pre Scan" session), the depth map preview and the view
// redraw, the ".wmv" status text and the frame count, in that order.

#include <cstdint>

#include "acquire/FrameAnalysis.h"
#include "core/Reporter.h"
#include "session/FrameHooks.h"
#include "session/Scanner.h"

namespace orvan {

enum class FrameOutcome {
    Handled,      // the frame went through every step
    NotSucceeded, // the capture reported failure: ignored, not counted
    SizeMismatch, // not FrameWidth x FrameHeight (or an empty view): ignored, not counted
};

FrameOutcome AnalyseFrame(Scanner& scanner, const FrameView& frame, int32_t frameNumber, bool success,
                          Reporter& reporter, FrameHooks& hooks);

// The laser search over the frame planes already filled (when GridReady and no texture grab is
// pending) and the session work of the frame.
void FindLaserLine(Scanner& scanner, FrameHooks& hooks);

// Analysis runs on this frame: grid ready, no texture grab pending, planes allocated.
bool SearchAllowed(const Scanner& scanner);

} // namespace orvan
