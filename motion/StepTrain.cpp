#include "motion/StepTrain.h"

namespace orvan {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// A train of a continuous run that is no longer the current one: Stop then Run started another.
bool Superseded(const MotionSettings& motion, std::optional<uint32_t> generation)
{
    return generation && motion.RunGeneration.load(relaxed) != *generation;
}

} // namespace

MotionCommand StepCommand(bool direction1)
{
    MotionCommand command{};
    command[0] = 0x0B;                                         // strobed write
    command[1] = static_cast<uint8_t>(0x02 + (direction1 ? 1 : 0)); // data for port A
    command[2] = 0x00;                                         // port A
    command[3] = 0x01;                                         // strobe line A.1, low-going
    command[4] = 0xFF;                                         // strobe length
    return command;
}

void RunStepTrain(MotionSettings& motion, MotionDevice& device, Clock& clock, std::stop_token stop,
                  std::optional<uint32_t> generation)
{
    motion.MotorSelect.store(1, relaxed);
    const bool direction1 = motion.Direction1.load(relaxed);
    const int32_t steps = motion.TrainSize.load(relaxed);
    // A buffer of this train's own: a train on another thread never writes into it.
    const MotionCommand command = StepCommand(direction1);
    for (int32_t i = 0; i < steps; ++i) {
        if (!clock.SleepFor(std::chrono::milliseconds(motion.StepDelayMs.load(relaxed)), stop))
            return;
        // Checked after the pause, right before the write: the new run's thread may be stepping.
        if (Superseded(motion, generation))
            return;
        if (device.WriteDevice(motion.DeviceNumber.load(relaxed), command)) {
            // The step the motor made, in the direction the command told it.
            motion.StepPosition.fetch_add(direction1 ? 1 : -1, relaxed);
        } else {
            // The device is gone (unplugged, say): the next Run detects it again and sets it up.
            motion.PortsReady.store(false, relaxed);
        }
    }
    if (!Superseded(motion, generation))
        clock.SleepFor(std::chrono::milliseconds(motion.SettleTimeMs.load(relaxed)), stop);
}

} // namespace orvan
