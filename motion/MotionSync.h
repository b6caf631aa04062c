#pragma once
// The hooks by which camera scan sessions and the frame handler drive the motor.

#include "core/Reporter.h"
#include "motion/MotionState.h"

namespace orvan {

// First step of a session's Reset: with "Sync to Scan Start" on, "USB Interface" and the ports
// not ready, detects the device. False (after a warning) means the reset must stop.
bool MotionPreCheck(MotionState& motion, Reporter& reporter);
// A camera scan starts or resumes / pauses: only with "Sync to Scan Start" on.
void SyncMotionOnStart(MotionState& motion, Reporter& reporter);
void SyncMotionOnPause(MotionState& motion, Reporter& reporter);
// A camera scan session finishes, whatever "Sync to Scan Start" says. In continuous mode this
// toggles the motor: a running one stops, an idle one starts.
void SyncMotionOnFinish(MotionState& motion, Reporter& reporter);
// Before each delivered camera frame is analysed: one train in step-wise mode while synchronised.
void StepOnFrame(MotionState& motion);

} // namespace orvan
