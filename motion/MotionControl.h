#pragma once
// The handlers of the "External Control" page and the Run/Stop logic. All run on the
// user-interface thread.

#include <cstdint>

#include "core/Reporter.h"
#include "motion/MotionState.h"

namespace orvan {

// Fills the page from the settings after the general settings file was read. The step rate
// label shows the stored delay itself here (later moves show 1000 - position), and the direction
// is toggled once, so every start begins with the direction opposite to the stored one.
void InitMotionPage(MotionState& motion);

void SelectMotionInterface(MotionState& motion, int32_t index); // InterfaceKind := index + 1
void SelectControlMode(MotionState& motion, int32_t index);     // ControlMode := index + 1
// "Detect": only with "USB Interface" selected; the status label then reads "Found " or
// "Not Found ".
void PressDetect(MotionState& motion, Reporter& reporter);
// The three sliders; positions outside a slider's range are clamped to it.
void MoveStepRateSlider(MotionState& motion, int32_t position);
void MoveTrainSizeSlider(MotionState& motion, int32_t position);
void MoveSettleTimeSlider(MotionState& motion, int32_t position);
void ToggleDirection(MotionState& motion);
// "Start Position" / "Stop Position": both record StepPosition in PositionMark.
void MarkStartPosition(MotionState& motion);
void MarkStopPosition(MotionState& motion);
void SetSyncToScanStart(MotionState& motion, bool checked);
// The hidden "Motor 1" button: MotorNumber 1 <-> 2.
void ToggleMotorNumber(MotionState& motion);

// "Run": detects the device when the ports are not ready, then stops a running motor, starts
// the motion thread in continuous mode, or runs one train here in any other mode.
void ToggleMotorRun(MotionState& motion, Reporter& reporter);

} // namespace orvan
