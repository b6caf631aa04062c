#pragma once
// One step train: a fixed number of step commands, each after a pause, then a settle time.

#include <cstdint>
#include <optional>
#include <stop_token>

#include "motion/Clock.h"
#include "motion/MotionDevice.h"
#include "motion/MotionSettings.h"

namespace orvan {

// The step command: a strobed write of 0x02 + d to port A, strobing line A.1 low with the
// longest pulse. d (line A.0) is 1 for "Direction 1" and 0 for "Direction 2".
MotionCommand StepCommand(bool direction1);

// Runs one train on the calling thread: TrainSize commands (none when it is 0 or less), each
// after StepDelayMs, then SettleTimeMs. The direction and the number of steps are taken when the
// train begins; StepDelayMs and SettleTimeMs are read when they are needed, so the user-interface
// thread may change them while the train runs. StepPosition moves by one, in the train's
// direction, for each command that reached the device; a command that did not clears PortsReady
// (the train goes on, counting nothing). A stop request ends the train at once (program exit,
// never the Stop button). A train of the motion thread passes its run's generation: once
// RunGeneration has moved on (Stop, then Run again), it ends before its next step and skips its
// settle time, so the old run never steps beside the new one.
void RunStepTrain(MotionSettings& motion, MotionDevice& device, Clock& clock, std::stop_token stop = {},
                  std::optional<uint32_t> generation = std::nullopt);

} // namespace orvan
